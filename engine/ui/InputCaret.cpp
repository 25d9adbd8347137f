/*
 * Draws the selection or the blinking caret of a focused input field as quads placed by the layout
 * of the field's text. Positions come from the text's layout in its local units, are moved by the
 * field's scroll, clipped to the text's rectangle and then carried over to output pixels. The
 * field supplies focus, caret, anchor and blink; this graphic stores no editing state itself.
 */
#include "engine/ui/InputCaret.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OverlayList.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCaret.h"

#include <algorithm>

// Registered so that copies of a field's objects keep it.
ENGINE_REFLECT(Engine::InputCaret, "Engine.InputCaret", Engine::ModuleNames::Engine) {
    type.Base<Engine::Graphic>().Field("field", &Engine::InputCaret::field);
}

namespace Engine {

void InputCaret::Draw(Renderer& renderer, const OverlayItem& item) const {
    const InputField* owner = field.Get();
    const Text* text = owner ? owner->textComponent.Get() : nullptr;
    const RectTransform* own = GetGameObject()->GetRectTransform();
    const RectTransform* textRect = text ? text->GetGameObject()->GetRectTransform() : nullptr;
    if (!owner || !owner->IsFocused() || !own || !textRect || !text->IsActiveAndEnabled()) return;
    // A selection shows steadily; the blink matters to the bare caret alone.
    if (!owner->HasSelection() && !owner->CaretLit()) return;
    const TextInfo& info = text->GetTextInfo();
    const Rect local = textRect->GetRect();
    const Rect ownLocal = own->GetRect();
    // Text-local points through the world onto this rectangle, then to output pixels.
    const auto toOutput = [&](float x, float y) {
        // The text has a rect transform of its own, which may be moved or scaled against this one,
        // so points pass through world space.
        const Vector3 world = textRect->TransformPoint({x, y, 0});
        const Vector3 mine = own->InverseTransformPoint(world);
        return OverlayList::LocalToOutput(item, ownLocal, {mine.x, mine.y});
    };
    // Where the text slid to keep the caret in view; bands stay inside the text's rectangle.
    const float shift = owner->KeepCaretInView(info, local);
    const auto addBand = [&](float left, float right, float bottom, float top, Engine::Color color) {
        // Half a caret's width is allowed beyond each side, so a caret standing exactly on the
        // edge is drawn whole: at 0 in a box that starts at 0 it spans -1 to 1.
        left = std::max(left - shift, local.x - Width / 2);
        right = std::min(right - shift, local.x + local.width + Width / 2);
        // Nothing is left of a band that lies wholly outside the box.
        if (right <= left) return;
        const Vector2 corners[4] = {toOutput(left, top), toOutput(right, top), toOutput(right, bottom),
                                    toOutput(left, bottom)};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        bands.AddQuad(corners, uvs, color);
    };
    bands.Clear();
    if (owner->HasSelection()) {
        // The caret may stand before or after the anchor, so the two are put in order first.
        const TextCaret::Place first = TextCaret::At(info, std::min(owner->CaretPosition(), owner->SelectionAnchor()));
        const TextCaret::Place last = TextCaret::At(info, std::max(owner->CaretPosition(), owner->SelectionAnchor()));
        const Engine::Color color = owner->selectionColor * DrawColor(item.alpha);
        for (int l = first.line; l <= last.line; ++l) {
            const LineInfo& line = info.lines[static_cast<std::size_t>(l)];
            // The first line starts at the selection's start and the last ends at its end; lines
            // between are covered from pen start to pen end.
            addBand(l == first.line ? first.x : line.penStart, l == last.line ? last.x : line.penEnd, line.bottom, line.top,
                    color);
        }
    } else {
        const TextCaret::Place at = TextCaret::At(info, owner->CaretPosition());
        addBand(at.x - Width / 2, at.x + Width / 2, at.bottom, at.top, text->Color() * DrawColor(item.alpha));
    }
    renderer.DrawGeometry(renderer.Textures().White(), bands.vertices, bands.indices);
}

} // namespace Engine
