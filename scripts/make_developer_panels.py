#!/usr/bin/env python3
"""Writes assets/Templates/DeveloperPanels.json: the developer panels and their controls,
which development builds add to the game scene. Run from the repository root."""
import json

ROOT = "DeveloperPanels"
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
PANEL = {"r": 0.08, "g": 0.09, "b": 0.14, "a": 0.94}
BUTTON = {"r": 0.25, "g": 0.35, "b": 0.6, "a": 1}
FIELD = {"r": 0.2, "g": 0.22, "b": 0.3, "a": 1}


def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def box(x, y, w, h):
    """A box by its centre from the parent's top-left corner, y downwards."""
    return rect((0, 1), (0, 1), (x, -y), (w, h))


def label(name, text, size, layout, align="MiddleCenter"):
    return {"name": name, "rectTransform": layout, "components": [
        {"type": "Engine.Text", "fields": {"text": text, "fontSize": size, "color": WHITE, "alignment": align,
                                           "wrap": False, "raycastTarget": False}}]}


def button(name, text, layout, ref, method):
    return {"name": name, "rectTransform": layout, "components": [
        {"type": "Engine.Image", "fields": {"color": BUTTON}},
        {"type": "Engine.Button", "events": {"onClick": [{"ref": ref, "method": method}]}}],
        "children": [label("Label", text, 14, rect((0, 0), (1, 1)))]}


def row(name, path, width, slider_min=0, slider_max=1, whole=False):
    """A label, a slider and a text field; the label comes first, as the row looks it up."""
    return {"name": name, "rectTransform": rect((0, 1), (0, 1), (0, 0), (width, 26)), "components": [
        {"type": "Kestro.Skyrondel.UI.ColorPallets.ValueProvider"}], "children": [
        label("Label", "", 12, rect((0, 0), (0.4, 1)), "MiddleLeft"),
        {"name": "Slider", "rectTransform": rect((0.4, 0.3), (0.7, 0.7)), "components": [
            {"type": "Engine.Image", "fields": {"color": FIELD}},
            {"type": "Engine.Slider", "fields": {"fillRect": {"ref": path + "/Slider/Fill"}, "minValue": slider_min,
                                                 "maxValue": slider_max, "wholeNumbers": whole}}],
         "children": [{"name": "Fill", "rectTransform": rect((0, 0), (1, 1)), "components": [
             {"type": "Engine.Image", "fields": {"color": BUTTON, "raycastTarget": False}}]}]},
        {"name": "Input", "rectTransform": rect((0.72, 0), (1, 1)), "components": [
            {"type": "Engine.Image", "fields": {"color": FIELD}},
            {"type": "Engine.InputField", "fields": {"textComponent": {"ref": path + "/Input/Text"}}}],
         "children": [label("Text", "", 12, rect((0, 0), (1, 1)), "MiddleLeft")]}]}


def panel(name, component, children):
    return {"name": name, "rectTransform": rect((0, 0), (1, 1), (0, 0), (-20, -120)), "components": [
        {"type": "Engine.Image", "fields": {"color": PANEL}}] + component, "children": children}


def palette_editor():
    path = ROOT + "/ColorPalletEditor"
    rows = []
    for k, (name, top) in enumerate(zip("RGBHSV", range(6))):
        r = row("Row" + name, path + "/Row" + name, 400, 0, 255 if k < 3 else 1, k < 3)
        r["rectTransform"] = box(260, 140 + 34 * top, 400, 26)
        rows.append(r)
    slots = []
    for index in range(8):
        names = ["Top", "Bottom", "a1", "a2", "a3", "b1", "b2", "b3"]
        slot = button("Slot" + names[index], names[index], box(44 + 58 * index, 80, 52, 30), path + "/Slot" + names[index],
                      "Select")
        slot["components"].append({"type": "Kestro.Skyrondel.UI.ColorPallets.ColorSlotButton", "fields": {"index": index}})
        slots.append(slot)
    preview = {"name": "Preview", "rectTransform": box(260, 380, 120, 60), "components": [{"type": "Engine.Image"}]}
    controls = [button("Previous", "<", box(60, 30, 80, 36), path, "Previous"),
                label("Title", "Palettes", 18, box(260, 30, 200, 36)),
                button("Next", ">", box(460, 30, 80, 36), path, "Next"),
                button("Export", "Export", box(120, 460, 140, 40), path, "Export"),
                button("Close", "Close", box(400, 460, 140, 40), ROOT + "/Menu", "CloseAll")]
    return panel("ColorPalletEditor", [{"type": "Kestro.Skyrondel.UI.ColorPallets.ColorPalletEditor",
                                        "fields": {"colorPreview": {"ref": path + "/Preview"}}}],
                 controls + slots + rows + [preview])


def variable_editor(name, component, title):
    path = ROOT + "/" + name
    rows = {"name": "Rows", "rectTransform": rect((0, 0), (1, 1), (0, -30), (-20, -90)), "components": [
        {"type": "Engine.GridLayoutGroup", "fields": {"cellSize": {"x": 255, "y": 26}, "spacing": {"x": 6, "y": 4},
                                                      "constraint": "FixedColumnCount", "constraintCount": 2}}],
            "children": [row("Row", path + "/Rows/Row", 255)]}
    return panel(name, [{"type": component, "fields": {"valueProviderContainer": {"ref": path + "/Rows"}}}],
                 [label("Title", title, 18, box(260, 24, 300, 36)),
                  button("Close", "Close", box(470, 24, 90, 32), ROOT + "/Menu", "CloseAll"), rows])


def text_field(name, path, layout):
    return {"name": name, "rectTransform": layout, "components": [
        {"type": "Engine.Image", "fields": {"color": FIELD}},
        {"type": "Engine.InputField", "fields": {"textComponent": {"ref": path + "/" + name + "/Text"}}}],
        "children": [label("Text", "", 14, rect((0, 0), (1, 1)), "MiddleLeft")]}


def notification_editor():
    """The fields come in the order the editor reads them: title, text, hours, minutes, seconds."""
    path = ROOT + "/NotificationEditor"
    fields = []
    for i, (name, caption) in enumerate([("TitleField", "Title"), ("TextField", "Text")]):
        fields += [label(caption + "Label", caption, 14, box(60, 80 + 46 * i, 100, 36), "MiddleLeft"),
                   text_field(name, path, box(300, 80 + 46 * i, 360, 36))]
    for i, (name, caption) in enumerate([("HoursField", "h"), ("MinutesField", "m"), ("SecondsField", "s")]):
        fields += [text_field(name, path, box(100 + 130 * i, 180, 90, 36)),
                   label(caption + "Label", caption, 14, box(160 + 130 * i, 180, 24, 36), "MiddleLeft")]
    feedback = label("Feedback", "", 14, box(260, 300, 480, 36))
    return panel("NotificationEditor", [{"type": "Kestro.Skyrondel.UI.ColorPallets.NotificationEditor",
                                         "fields": {"feedback": {"ref": path + "/Feedback"}}}],
                 [label("Title", "Notifications", 18, box(260, 24, 300, 36)),
                  button("Close", "Close", box(470, 24, 90, 32), ROOT + "/Menu", "CloseAll")] + fields +
                 [button("Schedule", "Schedule", box(140, 240, 200, 40), path, "Schedule"),
                  button("ScheduleAll", "Schedule all", box(380, 240, 200, 40), path, "ScheduleAll"), feedback])


def menu():
    path = ROOT
    entries = [("Colours", "ColorPalletEditor"), ("Variables", "ConfigEditor"), ("Mapping", "PrefEditor"),
               ("Notifications", "NotificationEditor")]
    buttons = [button(text, text, box(90, 30 + 46 * i, 160, 38), path + "/" + target, "Open")
               for i, (text, target) in enumerate(entries)]
    return {"name": "Menu", "rectTransform": rect((1, 0), (1, 0), (-10, 70), (180, 20 + 46 * len(entries)), (1, 0)),
            "components": [{"type": "Engine.Image", "fields": {"color": PANEL}},
                           {"type": "Kestro.Skyrondel.UI.ColorPallets.DeveloperMenu"}],
            "children": buttons}


template = {"name": ROOT, "rectTransform": {"pivot": [0.5, 0.5]}, "components": [
    {"type": "Engine.Canvas", "fields": {"referenceResolution": {"x": 540, "y": 960}, "sortingOrder": 500}}],
    "children": [palette_editor(),
                 variable_editor("ConfigEditor", "Kestro.Skyrondel.UI.ColorPallets.ConfigEditor", "Game variables"),
                 variable_editor("PrefEditor", "Kestro.Skyrondel.UI.ColorPallets.PrefEditor", "Variable mapping"),
                 notification_editor(),
                 menu(),
                 button("DevButton", "DEV", rect((1, 0), (1, 0), (-10, 10), (70, 44), (1, 0)), ROOT + "/Menu", "Toggle")]}

with open("assets/Templates/DeveloperPanels.json", "w") as out:
    json.dump(template, out, indent=1)
    out.write("\n")
