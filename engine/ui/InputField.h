#pragma once
// A one-line text entry: pressing it selects it and starts the system's text input;
// typed text is appended (up to characterLimit characters when above 0), backspace
// removes the last character, return or escape ends the edit, and so does selecting
// something else. The text shows in textComponent; the placeholder shows while it is empty.
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Engine {

class Text;

class InputField : public Selectable, public ISelectHandler, public IKeyboardHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;

    const std::string& GetText() const { return text; }
    // Cut to the character limit; raises onValueChanged when the text changed.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    bool IsFocused() const { return focused; }
    Event<const std::string&>& OnValueChanged() { return onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit; }

    void Awake() override { Selectable::Awake(); Show(); }
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const char* utf8) override;
    void OnKey(UiKey key) override;

private:
    void Set(std::string value, bool notify);
    void Show();
    void EndEdit();

    std::string text;
    bool focused = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
};

} // namespace Engine
