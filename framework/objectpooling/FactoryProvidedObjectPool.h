#pragma once
// A pool whose new elements come from a factory singleton, and whose handed-out elements,
// reused or new, that factory sets up for the requested data.
#include "framework/factorypattern/FactoryBase.h"
#include "framework/objectpooling/IObjectPoolFactory.h"
#include "framework/objectpooling/ObjectPoolBase.h"
#include "engine/base/Exceptions.h"

#include <concepts>

namespace Kestro::Skyrondel::Utility::ObjectPooling {

template <class TFactory, class TData, class TObject>
    requires std::derived_from<TFactory, FactoryPattern::FactoryBase<TFactory, TData, TObject>> &&
             std::derived_from<TFactory, IObjectPoolFactory<TObject, TData>>
class FactoryProvidedObjectPool : public ObjectPoolBase<TObject> {
public:
    using Handle = typename ObjectPoolBase<TObject>::Handle;

    // The factory singleton; null when none exists.
    static TFactory* Factory() { return Singletons::SingletonBehaviour<TFactory>::Instance(); }

    // With a default (all-zero) record.
    Handle GetElement() override {
        TData data{};
        return GetElement(data);
    }
    Handle CreateElement() override {
        TData data{};
        return CreateElement(data);
    }
    virtual Handle CreateElement(TData& data) { return RequireFactory()->Create(data); }
    // An available element, else a new one from the data; the factory then sets it up for
    // the data on both paths.
    virtual Handle GetElement(TData& data) {
        Handle element;
        if (!this->SearchCollection(this->elements, element)) {
            element = CreateElement(data);
            this->elements.push_back(element);
        }
        static_cast<IObjectPoolFactory<TObject, TData>*>(RequireFactory())->Setup(element, data);
        return element;
    }

private:
    static TFactory* RequireFactory() {
        TFactory* factory = Factory();
        if (!factory) throw Engine::NullReferenceException();
        return factory;
    }
};

} // namespace Kestro::Skyrondel::Utility::ObjectPooling
