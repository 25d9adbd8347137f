#pragma once
// A pool that hands out an available element or makes a new one. It never marks an element
// as taken: the availability test decides everything, so a handed-out element must become
// unavailable (for example by activating it) before the next request. A null or destroyed
// element is never available. The pool only grows.
#include "framework/factorypattern/ObjectHandle.h"

#include <functional>
#include <vector>

namespace Kestro::Skyrondel::Utility::ObjectPooling {

template <class TObject>
class ObjectPoolBase {
public:
    using Handle = FactoryPattern::ObjectHandle<TObject>;

    // The elements in creation order, with a next-fit search that starts at the element
    // handed out last.
    class PoolList : public std::vector<Handle> {
    public:
        int lastRetrievedIndex = 0;

        // From lastRetrievedIndex to the end, then from the start; a failed search leaves
        // lastRetrievedIndex and gives a null result.
        bool TrySearch(const std::function<bool(const Handle&)>& predicate, Handle& result) {
            const int size = static_cast<int>(this->size());
            const int start = lastRetrievedIndex < 0 ? 0 : lastRetrievedIndex;
            for (int i = start; i < size; ++i)
                if (Found(predicate, i, result)) return true;
            for (int i = 0; i < start && i < size; ++i)
                if (Found(predicate, i, result)) return true;
            result = Handle();
            return false;
        }

    private:
        bool Found(const std::function<bool(const Handle&)>& predicate, int i, Handle& result) {
            if (!predicate((*this)[i])) return false;
            lastRetrievedIndex = i;
            result = (*this)[i];
            return true;
        }
    };

    virtual ~ObjectPoolBase() = default;

    virtual Handle GetElement() {
        Handle element;
        if (SearchCollection(elements, element)) return element;
        element = CreateElement();
        elements.push_back(element);
        return element;
    }
    virtual Handle CreateElement() = 0;
    virtual bool IsAvailable(const Handle& obj) = 0;

    // The first available element of any sequence, from its start.
    template <class Collection>
    bool SearchCollection(const Collection& collection, Handle& result) {
        for (const Handle& element : collection)
            if (Usable(element)) {
                result = element;
                return true;
            }
        result = Handle();
        return false;
    }
    bool SearchCollection(PoolList& collection, Handle& result) {
        return collection.TrySearch([this](const Handle& element) { return Usable(element); }, result);
    }

    const PoolList& Elements() const { return elements; }

protected:
    PoolList elements;

private:
    bool Usable(const Handle& element) { return !FactoryPattern::IsNullHandle(element) && IsAvailable(element); }
};

} // namespace Kestro::Skyrondel::Utility::ObjectPooling
