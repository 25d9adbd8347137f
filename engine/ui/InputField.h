#pragma once
// A one-line text entry: pressing it selects it, starts the system's text input and puts
// the caret at the character gap nearest the press; dragging selects from there. Typed
// text replaces the selection or goes in at the caret (as much as characterLimit leaves
// room for, when above 0); backspace and delete remove the selection or the character
// before or after the caret; left, right, home and end move the caret, with shift
// extending the selection. Return or escape ends the edit, and so does selecting
// something else. The text shows, as it is (no markup) and on one line, in
// textComponent with a blinking caret or the selection drawn over it; a text wider than
// its rectangle slides sideways to keep the caret in view, and the characters that do
// not fit are not drawn. The placeholder shows while the text is empty.
// Caret and selection count characters (code points), not bytes.
#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Engine {

class InputCaret;
class Text;
struct TextInfo;

class InputField : public Selectable, public IDragHandler, public ISelectHandler, public IKeyboardHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Color selectionColor{0.66f, 0.81f, 1, 0.75f};

    const std::string& GetText() const { return text; }
    // Cut to the character limit; raises onValueChanged when the text changed.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    bool IsFocused() const { return focused; }
    Event<const std::string&>& OnValueChanged() { return onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit; }

    // The caret's gap (0 before the first character) and the selection's other end; the
    // selection is the characters between them.
    int CaretPosition() const { return caret; }
    int SelectionAnchor() const { return anchor; }
    // Clamped to the text; `extend` keeps the anchor (selects), else it moves along.
    void MoveCaret(int position, bool extend);
    bool HasSelection() const { return caret != anchor; }
    // Whether the blinking caret is lit now (real time, lit right after it moved).
    bool CaretLit() const;
    // How far (the text rectangle's local units) the laid-out text is moved left to keep
    // the caret inside `box`, the text's rectangle; kept from call to call, so the view only
    // slides when the caret would leave it.
    float KeepCaretInView(const TextInfo& info, const Rect& box) const;
    float TextScroll() const { return scroll; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(UiEventData& data) override;
    void OnDrag(UiEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const char* utf8) override;
    void OnKey(UiKey key, bool shift) override;

private:
    void Set(std::string value, bool notify);
    // Replaces characters [from, to) with `inserted` (cut to fit the limit); the caret
    // stands after the insertion.
    void Replace(int from, int to, std::string_view inserted);
    void DeleteSelectionOr(int from, int to);
    void Show();
    // Adds the mesh modifier that slides the text and leaves out what does not fit.
    void SlideText(Text& shown);
    void EndEdit();
    int CaretIndexAt(Vector2 screen) const;

    std::string text;
    int caret = 0;
    int anchor = 0;
    double caretMoved = 0; // real time, restarts the blink
    mutable float scroll = 0;
    Ref<Text> modified; // the text that carries the sliding mesh modifier
    bool focused = false;
    Ref<InputCaret> caretGraphic;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
};

} // namespace Engine
