#include "config/levels/LevelData.h"

#include "engine/base/StaticReset.h"

namespace Kestro::SkyRondelEditor::Serialization {
namespace {

LevelData& CurrentSlot() {
    static LevelData current;
    [[maybe_unused]] static const bool reset = Engine::StaticReset::Register([] { current = LevelData(); });
    return current;
}

} // namespace

LevelData LevelData::Current() { return CurrentSlot(); }

void LevelData::SetCurrent(const LevelData& value) { CurrentSlot() = value; }

} // namespace Kestro::SkyRondelEditor::Serialization
