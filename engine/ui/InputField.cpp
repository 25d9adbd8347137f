#include "engine/ui/InputField.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefReflection.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <SDL.h>

ENGINE_REFLECT(Engine::InputField, "Engine.InputField", Engine::ModuleNames::Engine) {
    using Engine::InputField;
    type.Base<Engine::Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property("text", &InputField::GetText, &InputField::SetTextWithoutNotify);
}

namespace Engine {
namespace {
// The byte length of the first n characters of UTF-8 text.
std::size_t BytesOfCharacters(const std::string& text, std::size_t characters) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size() && seen < characters; ++seen) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

void SystemTextInput(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}
} // namespace

void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0 && CharacterCount(value) > static_cast<std::size_t>(characterLimit))
        value.resize(BytesOfCharacters(value, static_cast<std::size_t>(characterLimit)));
    if (value == text) return;
    text = std::move(value);
    Show();
    if (notify) onValueChanged.Raise(text);
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) shown->SetText(text);
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::OnSelect() {
    if (!IsInteractable() || focused) return;
    focused = true;
    SystemTextInput(true);
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void InputField::EndEdit() {
    if (!focused) return;
    focused = false;
    SystemTextInput(false);
    if (EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
    onEndEdit.Raise(text);
}

void InputField::OnTextInput(const char* utf8) {
    if (!focused || !utf8) return;
    SetText(text + utf8);
}

void InputField::OnKey(UiKey key) {
    if (!focused) return;
    switch (key) {
    case UiKey::Backspace: {
        if (text.empty()) return;
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        SetText(text.substr(0, end));
        break;
    }
    case UiKey::Return:
    case UiKey::Escape: EndEdit(); break;
    }
}

} // namespace Engine
