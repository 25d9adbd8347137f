#pragma once
// What a factory-fed pool asks of its factory: make a reused or new element show the data.
#include "framework/factorypattern/ObjectHandle.h"

namespace Kestro::Skyrondel::Utility::ObjectPooling {

template <class TObject, class TData>
class IObjectPoolFactory {
public:
    virtual ~IObjectPoolFactory() = default;
    virtual void Setup(FactoryPattern::ObjectHandle<TObject>& obj, TData& data) = 0;
};

} // namespace Kestro::Skyrondel::Utility::ObjectPooling
