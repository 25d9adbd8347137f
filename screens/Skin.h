#pragma once
// The skin catalogue's two counts that the statistics' text variables show. The catalogue
// itself (built from the skins sheet) comes with the screens.
#include <cstdint>

namespace Kestro::Skyrondel::UI::Skins {

class Skin {
public:
    // Skins of the catalogue whose unlock condition does not hold.
    static std::int32_t LockedCount();
    // Skins of the catalogue that are bought.
    static std::int32_t PurchasedCount();
};

} // namespace Kestro::Skyrondel::UI::Skins
