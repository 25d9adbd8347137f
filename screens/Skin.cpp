#include "screens/Skin.h"

namespace Kestro::Skyrondel::UI::Skins {

// Until the catalogue is built there are no skins to count.
std::int32_t Skin::LockedCount() { return 0; }
std::int32_t Skin::PurchasedCount() { return 0; }

} // namespace Kestro::Skyrondel::UI::Skins
