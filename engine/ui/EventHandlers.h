#pragma once
// The interfaces a component implements to hear of the pointer over the UI. The event
// system calls them on the objects under the pointer (bubbling to the nearest ancestor that
// handles the event); ExecuteEvents calls them on any object, for forwarding.
#include "engine/ui/EventData.h"

namespace Engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(UiEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(UiEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(UiEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(UiEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(UiEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(UiEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(UiEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(UiEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(UiEventData& data) = 0;
};
// The object the event system selected (a pressed input field) hears of the keyboard.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
enum class UiKey { Backspace, Delete, Return, Escape, Left, Right, Home, End };
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnTextInput(const char* utf8) = 0;
    // `shift` held: caret moves extend the selection.
    virtual void OnKey(UiKey key, bool shift) = 0;
};

} // namespace Engine
