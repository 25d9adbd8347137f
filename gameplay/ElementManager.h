#pragma once
// A growing pool of reusable scene items of one kind (effects, sound sources), handed out in
// round-robin order: the search starts just after the item handed out last and wraps once;
// when every item is busy the pool grows by one. Items are never removed.
#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kestro::Skyrondel {

template <class T>
class ElementManager : public Engine::Behaviour {
public:
    const std::vector<T>& Elements() const { return elements; }
    std::int32_t StartIndex() const { return startIndex; }

    // The next available item, or a new one (handed out without asking whether it is free).
    T GetElement() {
        const auto count = static_cast<std::int32_t>(elements.size());
        for (std::int32_t i = startIndex; i < count; ++i)
            if (IsAvailable(elements[i])) {
                startIndex = (i + 1) % count;
                return elements[i];
            }
        for (std::int32_t i = 0; i < startIndex && i < count; ++i)
            if (IsAvailable(elements[i])) {
                startIndex = i + 1;
                return elements[i];
            }
        elements.push_back(CreateElement());
        startIndex = 0;
        return elements.back();
    }

    // Grows the pool to at least count items; the search position stays.
    void EnsureElementCount(std::size_t count) {
        while (elements.size() < count) elements.push_back(CreateElement());
    }

protected:
    // Makes one new item (parented to this component by the derived one).
    virtual T CreateElement() = 0;
    virtual bool IsAvailable(const T& item) = 0;

private:
    std::vector<T> elements;
    std::int32_t startIndex = 0;
};

} // namespace Kestro::Skyrondel
