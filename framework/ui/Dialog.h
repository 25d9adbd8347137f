#pragma once
// The base of popup windows. Its object is hidden at creation; Show scales it up from
// nothing in 0.5 s (Opening, then Open), closing scales it down (Closing, then Closed and
// hidden). The scaling runs on real time, so dialogs open and close while the game's time
// scale is 0. One result is collected; it survives closing, so a routine waiting with
// AwaitResult can read it after the dialog is gone. Show and the close operations do not
// look at State: one called while the other scales runs a second scaling beside the first.
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Behaviour.h"
#include "framework/ui/WindowState.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestro::Skyrondel::Utility::UI {

class Dialog : public Engine::Behaviour {
public:
    static constexpr float ScaleTime = 0.5f;

    // Hides the object, so every dialog starts hidden. Overrides call this first.
    void Awake() override;

    // Throws InvalidOperationException (the missing-value error) while none is submitted.
    DialogResult Result() const;
    void SetResult(DialogResult value) { result = value; }
    bool HasResult() const { return result.has_value(); }
    WindowState State() const { return state; }
    void SetState(WindowState value) { state = value; }

    // Empties the result, shows the object and scales it in. Under an inactive parent the
    // scaling cannot start (the engine logs that) and the state stays as it was.
    virtual void Show();
    void SubmitResult(DialogResult value);
    // The number as it is, without a range check.
    void SubmitResult(std::int32_t value);
    // The first result name, in value order, equal to the text ignoring case; another text
    // throws ArgumentOutOfRangeException with the parameter "<text> not found in
    // DialogResult" and changes nothing.
    void SubmitResult(std::string_view name);
    // Closes without storing a result.
    void Close();
    virtual void CloseCallback();
    virtual void Reset();
    // Holds a routine until a result is stored, tested once per frame.
    Engine::WaitUntil AwaitResult();

private:
    std::optional<DialogResult> result;
    WindowState state = WindowState::Closed;
};

} // namespace Kestro::Skyrondel::Utility::UI
