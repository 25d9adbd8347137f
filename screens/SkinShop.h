#pragma once
// The skin shop, as far as its callers need it until the shop screen itself is built: the
// instance of the scene and its opening, which here only shows its object.
#include "framework/singletons/SingletonBehaviour.h"

namespace Kestro::Skyrondel::UI::Skins {

class SkinShop : public Utility::Singletons::SingletonBehaviour<SkinShop> {
public:
    virtual void Show();
};

} // namespace Kestro::Skyrondel::UI::Skins
