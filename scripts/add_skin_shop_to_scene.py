#!/usr/bin/env python3
"""Writes the skin shop, its detail popup, the two skin banners and the menu row's shop
button into assets/scenes/Game.json, and the shop's tile template into assets/Templates.
Run again after changing the layout below; it replaces what it wrote before."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENE = ROOT / "assets/scenes/Game.json"
TILE = ROOT / "assets/Templates/SkinTile.json"

WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}


def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), (1, 1))


def image(sprite=None, color=None, raycast=True, **fields):
    f = dict(fields)
    if sprite:
        f["sprite"] = sprite
    if color:
        f["color"] = color
    if not raycast:
        f["raycastTarget"] = False
    return {"type": "Engine.Image", "fields": f}


def text(value, size, alignment="MiddleCenter", color=WHITE, **fields):
    f = {"text": value, "fontSize": size, "color": color, "alignment": alignment, "raycastTarget": False}
    f.update(fields)
    return {"type": "Engine.Text", "fields": f}


def translated(key):
    return {"type": "TranslationText", "fields": {"Key": key}}


def obj(name, rect_transform, components=(), children=(), active=True):
    o = {"name": name, "rectTransform": rect_transform, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def button(name, rect_transform, colour, target, method, label):
    return obj(name, rect_transform, [
        image("Sprites/rounded_box", colour, type="Sliced", border={"left": 12, "bottom": 12, "right": 12, "top": 12}),
        {"type": "Engine.Button", "events": {"onClick": [{"ref": target, "method": method}]}},
        {"type": "NoisyButton", "fields": {"clip": "Sounds/button"}}], [label])


def diamond_label(value, size):
    return obj("Label", stretch(), [text(value, size, spriteSheet="Sprites/diamond", spriteSheetColumns=1, spriteSheetRows=1)])


def character(name, rect_transform):
    return obj(name, rect_transform, [
        {"type": "Platform.SkeletonFigure", "fields": {"skeletonData": "Skins/Character/skeleton", "initialSkin": "plain"}},
        {"type": "Kestro.Skyrondel.SkinSkeletonAnimationHelper", "fields": {
            "animationDelay": {"start": 0.1, "end": 0.2}, "activeOnCreation": True,
            "skins": "Skins/Character/skins", "animations": "Skins/Character/animations"}}])


def tile_template():
    return obj("SkinTile", {"sizeDelta": [60, 60]}, [
        image("Sprites/skin_tile"),
        {"type": "ColorCopy"},
        {"type": "Engine.AudioSource", "fields": {"clip": "Sounds/purchase"}},
        {"type": "SfxController"},
        {"type": "Kestro.Skyrondel.UI.Skins.SkinViewer", "fields": {
            "SkinPreview": {"ref": "SkinTile/Preview"}, "CostContainer": {"ref": "SkinTile/Cost"},
            "Lock": {"ref": "SkinTile/Lock"}}}], [
        obj("Preview", rect((0.5, 0.5), pos=(0, 5), size=(40, 40)), [image(raycast=False, preserveAspect=True)]),
        obj("Cost", rect((0, 0), (1, 0), pos=(0, 9), size=(0, 18), pivot=(0.5, 0.5)), [], [
            obj("Label", stretch(), [text("", 14, spriteSheet="Sprites/diamond", spriteSheetColumns=1, spriteSheetRows=1)])]),
        obj("Lock", rect((1, 1), pos=(-12, -12), size=(22, 22)), [image("Sprites/padlock", raycast=False, preserveAspect=True)]),
    ])


SHOP = "PopupCanvas/SkinShop"
POPUP = "PopupCanvas/SkinShopPopup"


def shop():
    panel = obj("Panel", rect((0.5, 0.5), pos=(0, 20), size=(320, 340)), [image("Sprites/skin_popup")], [
        obj("Title", rect((0, 1), (1, 1), pos=(0, -28), size=(0, 48), pivot=(0.5, 0.5)), [text("Skins", 30), translated("skin_shop")]),
        obj("Scroll", rect((0.5, 1), pos=(0, -75), size=(255, 130), pivot=(0.5, 1)), [
            {"type": "Engine.ScrollRect", "fields": {"content": {"ref": SHOP + "/Panel/Scroll/Viewport/Content"},
                                                     "viewport": {"ref": SHOP + "/Panel/Scroll/Viewport"},
                                                     "horizontal": False, "vertical": True}}], [
            obj("Viewport", rect((0, 0), (1, 1), pivot=(0.5, 1)), [
                image(color={"r": 1, "g": 1, "b": 1, "a": 0.04}),
                {"type": "Engine.RectMask2D"},
                {"type": "Kestro.Skyrondel.UI.Skins.SkinScrollView"}], [
                obj("Content", rect((0, 1), (1, 1), pivot=(0.5, 1)), [
                    {"type": "Engine.GridLayoutGroup", "fields": {"cellSize": {"x": 60, "y": 60}, "spacing": {"x": 5, "y": 5},
                                                                  "constraint": "FixedColumnCount", "constraintCount": 4}},
                    {"type": "Engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
                    {"type": "Kestro.Skyrondel.Utility.UI.LayoutUpdater"}])])]),
        button("AdButton", rect((0.5, 0), pos=(0, 52), size=(190, 56)), {"r": 0.22, "g": 0.45, "b": 0.8, "a": 1},
               SHOP, "ShowAd", diamond_label("+20 <sprite=0>", 26)),
        button("CloseButton", rect((1, 1), pos=(-8, -8), size=(44, 44), pivot=(1, 1)), {"r": 0.75, "g": 0.27, "b": 0.27, "a": 1},
               SHOP, "Close", obj("Label", stretch(), [text("X", 24)])),
    ])
    return obj("SkinShop", stretch(), [
        {"type": "Kestro.Skyrondel.UI.Skins.SkinShop", "fields": {
            "adButton": {"ref": SHOP + "/Panel/AdButton"}, "closeButton": {"ref": SHOP + "/Panel/CloseButton"},
            "skinContainer": {"ref": SHOP + "/Panel/Scroll/Viewport/Content"}, "skinTemplate": "Templates/SkinTile"}}], [
        obj("Backdrop", stretch(), [image(color={"r": 0, "g": 0, "b": 0, "a": 0.55})]),
        panel,
    ])


def popup_blocker():
    return obj("SkinPopupBlocker", stretch(), [image(color={"r": 0, "g": 0, "b": 0, "a": 0.35})], active=False)


def popup():
    body = obj("Body", stretch(), [{"type": "Kestro.Skyrondel.Utility.UI.LayoutUpdater", "fields": {"validationMode": "ValidateByCall"}}], [
        obj("Picture", rect((0.5, 1), pos=(0, -105), size=(84, 84)), [image(raycast=False, preserveAspect=True)]),
        obj("Title", rect((0, 1), (1, 1), pos=(0, -28), size=(-60, 40)), [text("", 22)]),
        obj("Condition", rect((0, 1), (1, 1), pos=(0, -212), size=(-30, 30)), [text("", 18, wrap=True)]),
        obj("AbilityInfo", rect((0, 1), (1, 1), pos=(0, -172), size=(-30, 44)), [text("", 20, wrap=True)]),
        button("BuyButton", rect((0.5, 0), pos=(0, 48), size=(170, 56)), {"r": 0.2, "g": 0.62, "b": 0.36, "a": 1},
               POPUP, "Confirm", diamond_label("", 28)),
        button("AdButton", rect((0.5, 0), pos=(0, 48), size=(190, 56)), {"r": 0.22, "g": 0.45, "b": 0.8, "a": 1},
               SHOP, "ShowAd", diamond_label("+20 <sprite=0>", 26)),
        button("CloseButton", rect((1, 1), pos=(-8, -8), size=(44, 44), pivot=(1, 1)), {"r": 0.75, "g": 0.27, "b": 0.27, "a": 1},
               POPUP, "Decline", obj("Label", stretch(), [text("X", 24)])),
    ])
    return obj("SkinShopPopup", rect((0.5, 0.5), pos=(0, 20), size=(300, 320)), [
        image("Sprites/skin_popup"),
        {"type": "Kestro.Skyrondel.UI.Skins.SkinShopPopup", "fields": {"clickBlock": {"ref": "PopupCanvas/SkinPopupBlocker"}}}], [body])


def buy_banner():
    return obj("SkinBuyBanner", rect((0, 0.84), size=(360, 110), pivot=(1, 0.5)), [
        image("Sprites/skin_banner_left"),
        {"type": "Kestro.Skyrondel.UI.Notifications.SkinBuyNotification", "fields": {"appearSfx": "Sounds/banner_appear"}}], [
        character("Character", rect((0, 0.5), pos=(62, -6), size=(80, 94))),
        obj("Text", rect((0.3, 0.1), (0.92, 0.9)), [text("A new skin is yours to buy!", 22, wrap=True), translated("skin_affordable")]),
    ])


def unlock_banner():
    return obj("SkinUnlockBanner", rect((1, 0.84), size=(360, 110), pivot=(0, 0.5)), [
        image("Sprites/skin_banner_right"),
        {"type": "Kestro.Skyrondel.UI.Notifications.SkinUnlockNotification", "fields": {
            "appearSfx": "Sounds/banner_appear", "lockBody": {"ref": "PopupCanvas/SkinUnlockBanner/Holder/Padlock"},
            "chains": {"ref": "PopupCanvas/SkinUnlockBanner/Holder/Chains"}}}], [
        obj("Text", rect((0.08, 0.1), (0.7, 0.9)), [text("New skin unlocked!", 22, wrap=True), translated("skin_unlocked")]),
        obj("Holder", rect((1, 0.5), pos=(-62, 0), size=(88, 88)), [], [
            character("Character", rect((0.5, 0.5), pos=(0, -6), size=(80, 94))),
            obj("Chains", rect((0.5, 0.5), size=(84, 84)), [image("Sprites/chains", raycast=False)]),
            obj("Padlock", rect((0.5, 0.5), pos=(0, -15), size=(40, 40)), [
                image("Sprites/padlock", raycast=False, preserveAspect=True),
                {"type": "Engine.Rigidbody2D", "fields": {"bodyType": "Static", "mass": 5, "freezeRotation": False}}]),
        ]),
    ])


def shop_button():
    return obj("SkinShopButton", rect((0, 0.5), pos=(220, 0), size=(56, 56), pivot=(0.5, 0.5)), [
        image("Sprites/circle", {"r": 0.22, "g": 0.24, "b": 0.34, "a": 0.7}),
        {"type": "Kestro.Skyrondel.UI.SkinShopButton"},
        {"type": "NoisyButton", "fields": {"clip": "Sounds/button"}}], [
        obj("Icon", rect((0.5, 0.5), size=(42, 42)), [image(raycast=False, preserveAspect=True),
                                                     {"type": "Kestro.Skyrondel.UI.Skins.CurrentSkinDisplay"}])])


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def replace_children(parent, made, before=None):
    names = {m["name"] for m in made}
    children = [c for c in parent.get("children", []) if c["name"] not in names]
    at = len(children)
    if before:
        at = next(i for i, c in enumerate(children) if c["name"] == before)
    parent["children"] = children[:at] + made + children[at:]


def main():
    scene = json.loads(SCENE.read_text())
    roots = scene["objects"]
    popup_canvas = next(r for r in roots if r["name"] == "PopupCanvas")
    replace_children(popup_canvas, [buy_banner(), unlock_banner(), shop(), popup_blocker(), popup()])
    hud = next(r for r in roots if r["name"] == "HudCanvas")
    row = find(hud, "MainMenuButtonContainer")
    replace_children(row, [shop_button()], before="Placeholder")
    find(row, "Placeholder")["rectTransform"]["anchoredPosition"] = [284, 0]
    row["rectTransform"]["sizeDelta"] = [312, 56]
    row["rectTransform"]["anchoredPosition"] = [32, 110]
    # The no-internet banner slides in with the sound of the others.
    find(popup_canvas, "NoInternetBanner")["components"][1].setdefault("fields", {})["appearSfx"] = "Sounds/banner_appear"
    SCENE.write_text(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")
    TILE.write_text(json.dumps(tile_template(), indent=2) + "\n")


if __name__ == "__main__":
    main()
