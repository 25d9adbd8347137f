#pragma once
// A scene-component singleton that makes objects from data records and announces each one
// through Created, a static event of its own for every concrete factory type.
#include "engine/base/Event.h"
#include "engine/base/StaticReset.h"
#include "framework/factorypattern/ObjectHandle.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <functional>

namespace Kestro::Skyrondel::Utility::FactoryPattern {

template <class TSelf, class TData, class TObject>
class FactoryBase : public Singletons::SingletonBehaviour<TSelf> {
public:
    using Handle = ObjectHandle<TObject>;

    Handle Create(TData& data) { return Create(data, nullptr); }
    // Makes the object, raises Created with it, then calls the callback when one is given.
    Handle Create(TData& data, const std::function<void(const Handle&)>& callback) {
        Handle made = CreateInternal(data);
        OnCreated(made);
        if (callback) callback(made);
        return made;
    }
    void OnCreated(const Handle& made) { Created().Raise(made); }

    static Engine::Event<const Handle&>& Created() {
        static Engine::Event<const Handle&> created;
        static bool registered = Engine::StaticReset::Register([] { created.Clear(); });
        (void)registered;
        return created;
    }

protected:
    virtual Handle CreateInternal(TData& data) = 0;
};

} // namespace Kestro::Skyrondel::Utility::FactoryPattern
