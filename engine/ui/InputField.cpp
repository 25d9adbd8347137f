#include "engine/ui/InputField.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RichText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RefReflection.h"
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
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace

void InputField::Awake() {
    Selectable::Awake();
    Show();
}

void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0 && CharacterCount(value) > characterLimit) value.resize(ByteOf(value, characterLimit));
    if (value == text) return;
    text = std::move(value);
    const int count = CharacterCount(text);
    caret = std::min(caret, count);
    anchor = std::min(anchor, count);
    Show();
    if (notify) onValueChanged.Raise(text);
}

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
    caret = anchor = from + CharacterCount(inserted);
    caretMoved = Time::RealtimeExact();
    SetText(std::move(edited));
}

void InputField::DeleteSelectionOr(int from, int to) {
    if (HasSelection()) Replace(std::min(caret, anchor), std::max(caret, anchor), {});
    else if (from >= 0 && to <= CharacterCount(text) && from < to) Replace(from, to, {});
}

void InputField::MoveCaret(int position, bool extend) {
    caret = std::clamp(position, 0, CharacterCount(text));
    if (!extend) anchor = caret;
    caretMoved = Time::RealtimeExact();
}

bool InputField::CaretLit() const {
    return std::fmod(Time::RealtimeExact() - caretMoved, 2 * CaretBlinkSeconds) < CaretBlinkSeconds;
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) {
        // What was typed shows as it is: a typed "<b>" is no markup, and the caret's
        // character gaps are the text's own.
        if (shown->RichText()) shown->SetRichText(false);
        shown->SetText(text);
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

int InputField::CaretIndexAt(Vector2 screen) const {
    const Text* shown = textComponent.Get();
    const RectTransform* rect = shown ? shown->GetGameObject()->GetRectTransform() : nullptr;
    if (!rect) return CharacterCount(text);
    return TextCaret::IndexAt(shown->GetTextInfo(), ScreenPoint::ToLocal(*rect, screen));
}

void InputField::OnPointerDown(UiEventData& data) {
    Selectable::OnPointerDown(data);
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
    Text* shown = textComponent.Get();
    if (!caretGraphic && shown) {
        // A copy of a field's objects brings the caret along.
        GameObject* object = shown->GetGameObject();
        caretGraphic = object->GetComponent<InputCaret>();
        if (!caretGraphic) caretGraphic = object->AddComponent<InputCaret>();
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
    focused = false;
    anchor = caret;
    SystemTextInput(false);
    if (EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
    onEndEdit.Raise(text);
}

void InputField::OnTextInput(const char* utf8) {
    if (!focused || !utf8) return;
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
    case UiKey::Escape: EndEdit(); break;
    }
}

} // namespace Engine
