/*
 * Keeps the text of an input field, its caret and the selection's other end, the anchor, and edits
 * them by keys, typed text and the pointer. Positions are counted in characters and turned into
 * byte offsets just for cutting the string. Typing and deleting go through Replace, and Set stores
 * the result, fits caret and anchor to it, updates the label and raises the change. Focus begins
 * in OnSelect and ends in EndEdit, which deselecting, disabling, Return and Escape all reach. One
 * scroll value, kept by KeepCaretInView, is shared by the label, the caret graphic and the
 * pointer's hit test.
 */
#include "engine/ui/InputField.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RichText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCaret.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

ENGINE_REFLECT(Engine::InputField, "Engine.InputField", Engine::ModuleNames::Engine) {
    using Engine::InputField;
    type.Base<Engine::Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("selectionColor", &InputField::selectionColor)
        .Property("text", &InputField::GetText, &InputField::SetTextWithoutNotify);
}

namespace Engine {
namespace {

constexpr double CaretBlinkSeconds = 0.5; // lit, then dark, as long again

// Characters are counted as the text component lays them out: one per code point.
std::size_t ByteOf(std::string_view text, int character) {
    // A character past the end gives the text's size. In UTF-8, character 1 of "éa" starts at byte
    // 2.
    std::size_t at = 0;
    for (int seen = 0; at < text.size() && seen < character; ++seen) RichText::NextCodepoint(text, at);
    return at;
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) RichText::NextCodepoint(text, at);
    return count;
}

void SystemTextInput(bool on) {
    // Without SDL's video subsystem there is no text input to switch.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace

void InputField::Awake() {
    Selectable::Awake();
    // Set returns early for an unchanged text, so a field that starts empty gets its label and
    // hint put right here.
    Show();
}

void InputField::Set(std::string value, bool notify) {
    // The text is cut to the limit before it is compared, so input that changes nothing after the
    // cut raises no event.
    if (characterLimit > 0 && CharacterCount(value) > characterLimit) value.resize(ByteOf(value, characterLimit));
    if (value == text) return;
    text = std::move(value);
    const int count = CharacterCount(text);
    // A shorter text may end before the old caret or anchor, and both must stay within 0 and the
    // character count.
    caret = std::min(caret, count);
    anchor = std::min(anchor, count);
    Show();
    if (notify) onValueChanged.Raise(text);
}

// Takes character positions with 0 <= from <= to <= the count. With a limit of 5, replacing 1 to 3
// of "abcd" by "xyzw" keeps 2 characters and has room for 3, which gives "axyzd" with the caret at
// 4.
void InputField::Replace(int from, int to, std::string_view inserted) {
    const int kept = CharacterCount(text) - (to - from);
    if (characterLimit > 0) {
        const int room = std::max(0, characterLimit - kept);
        inserted = inserted.substr(0, ByteOf(inserted, room));
    }
    const std::size_t begin = ByteOf(text, from), end = ByteOf(text, to);
    std::string edited = text.substr(0, begin);
    edited.append(inserted);
    edited.append(text, end);
    // Set before the text is handed on, so whatever reacts to the change finds the caret already
    // behind the inserted part.
    caret = anchor = from + CharacterCount(inserted);
    caretMoved = Time::RealtimeExact();
    SetText(std::move(edited));
}

void InputField::DeleteSelectionOr(int from, int to) {
    // Backspace at the start asks for -1 to 0 and Delete at the end for one past the count; the
    // range test drops both.
    if (HasSelection()) Replace(std::min(caret, anchor), std::max(caret, anchor), {});
    else if (from >= 0 && to <= CharacterCount(text) && from < to) Replace(from, to, {});
}

// Callers may pass a position one off either end, as it is clamped here. Extending leaves the
// anchor in place, so the selection grows or shrinks; each move also restarts the blink, lit.
void InputField::MoveCaret(int position, bool extend) {
    caret = std::clamp(position, 0, CharacterCount(text));
    if (!extend) anchor = caret;
    caretMoved = Time::RealtimeExact();
}

bool InputField::CaretLit() const {
    // 0.3 seconds after the last move the caret is lit, at 0.7 it is dark, at 1.2 it is lit again.
    return std::fmod(Time::RealtimeExact() - caretMoved, 2 * CaretBlinkSeconds) < CaretBlinkSeconds;
}

float InputField::KeepCaretInView(const TextInfo& info, const Rect& box) const {
    if (info.lines.empty()) return scroll = 0;
    const TextCaret::Place at = TextCaret::At(info, caret);
    const LineInfo& line = info.lines[static_cast<std::size_t>(at.line)];
    const float left = box.x, right = box.x + box.width;
    // A line that fits needs no scroll. Past this test the line is wider than the box, which also
    // keeps the clamp's lower bound below its upper one.
    if (line.penEnd - line.penStart <= box.width) return scroll = 0;
    // Moves just as far as needed: in a box from 0 to 100, a caret at 130 sets the scroll to 30;
    // going back to 20 then sets it to 20.
    if (at.x - scroll > right) scroll = at.x - right;
    if (at.x - scroll < left) scroll = at.x - left;
    // No empty room beside the text while more of it could show.
    return scroll = std::clamp(scroll, line.penStart - left, line.penEnd - right);
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) {
        // What was typed shows as it is: a typed "<b>" is no markup, and the caret's
        // character gaps are the text's own. One line: it slides instead of wrapping.
        if (shown->RichText()) shown->SetRichText(false);
        if (shown->Wrap()) shown->SetWrap(false);
        shown->SetText(text);
        // Adds the modifier once for the label in use, not again with each change of text.
        if (!modified.Refers(shown)) SlideText(*shown);
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::SlideText(Text& shown) {
    modified = &shown;
    // The modifier belongs to the label and may be called after the field is gone, so it holds
    // references it can test, not bare pointers. It also does nothing once the field has moved on
    // to another label.
    shown.AddMeshModifier([field = Ref<InputField>(this), label = Ref<Text>(&shown)](const TextInfo& info, TextMesh& mesh) {
        const InputField* owner = field.Get();
        const Text* drawn = label.Get();
        if (!owner || !drawn || !owner->modified.Refers(drawn)) return;
        const Rect box = drawn->GetGameObject()->GetRectTransform()->GetRect();
        const float shift = owner->KeepCaretInView(info, box);
        // A character partly outside the rectangle is left out, as a whole.
        constexpr float Slack = 0.5f;
        std::erase_if(mesh.quads, [&](TextMesh::Quad& quad) {
            for (Vector2* corner : {&quad.topLeft, &quad.topRight, &quad.bottomRight, &quad.bottomLeft}) corner->x -= shift;
            return std::min(quad.topLeft.x, quad.bottomLeft.x) < box.x - Slack ||
                   std::max(quad.topRight.x, quad.bottomRight.x) > box.x + box.width + Slack;
        });
    });
}

// Without a label the caret goes to the end. The scroll is added back because the pointer sees the
// text already slid: with a scroll of 30, a hit at 50 means 80 in the layout.
int InputField::CaretIndexAt(Vector2 screen) const {
    const Text* shown = textComponent.Get();
    const RectTransform* rect = shown ? shown->GetGameObject()->GetRectTransform() : nullptr;
    if (!rect) return CharacterCount(text);
    const TextInfo& info = shown->GetTextInfo();
    const Vector2 local = ScreenPoint::ToLocal(*rect, screen);
    return TextCaret::IndexAt(info, {local.x + KeepCaretInView(info, rect->GetRect()), local.y});
}

void InputField::OnPointerDown(UiEventData& data) {
    Selectable::OnPointerDown(data);
    // Anchor and caret both land here, so a drag that follows selects from this point.
    if (IsInteractable()) MoveCaret(CaretIndexAt(data.position), false);
}

void InputField::OnDrag(UiEventData& data) {
    if (focused) MoveCaret(CaretIndexAt(data.position), true);
}

void InputField::OnSelect() {
    if (!IsInteractable() || focused) return;
    focused = true;
    caretMoved = Time::RealtimeExact();
    SystemTextInput(true);
    if (!caretGraphic) {
        // A copy of a field's object brings the caret along.
        GameObject* object = GetGameObject();
        caretGraphic = object->GetComponent<InputCaret>();
        if (!caretGraphic) caretGraphic = object->AddComponent<InputCaret>();
        // A caret that was found, not added, may have come with a copied object, so it is pointed
        // at this field.
        caretGraphic->field = this;
    }
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void InputField::EndEdit() {
    if (!focused) return;
    // Cleared before the selection is dropped, so that if this leads back here through OnDeselect,
    // the second call returns at once and the end is raised a single time.
    focused = false;
    anchor = caret;
    SystemTextInput(false);
    if (EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
    onEndEdit.Raise(text);
}

void InputField::OnTextInput(const char* utf8) {
    if (!focused || !utf8) return;
    // Typed text takes the place of the selection; without one both ends are equal and it is
    // inserted at the caret.
    Replace(std::min(caret, anchor), std::max(caret, anchor), utf8);
}

void InputField::OnKey(UiKey key, bool shift) {
    if (!focused) return;
    const int first = std::min(caret, anchor), last = std::max(caret, anchor);
    switch (key) {
    case UiKey::Backspace: DeleteSelectionOr(caret - 1, caret); break;
    case UiKey::Delete: DeleteSelectionOr(caret, caret + 1); break;
    // Without shift an arrow first closes the selection at its end on that side.
    case UiKey::Left: MoveCaret(HasSelection() && !shift ? first : caret - 1, shift); break;
    case UiKey::Right: MoveCaret(HasSelection() && !shift ? last : caret + 1, shift); break;
    case UiKey::Home: MoveCaret(0, shift); break;
    case UiKey::End: MoveCaret(CharacterCount(text), shift); break;
    case UiKey::Return:
    // Escape ends the edit just as Return does: what was typed stays.
    case UiKey::Escape: EndEdit(); break;
    }
}

} // namespace Engine
