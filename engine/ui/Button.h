#pragma once
// A button: a click (or Press, which tests and forwarding use) raises onClick while it is
// interactable.
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return onClick; }
    // Raises onClick when interactable; false otherwise.
    bool Press();
    void OnPointerClick(UiEventData& data) override;

private:
    Event<> onClick;
};

} // namespace Engine
