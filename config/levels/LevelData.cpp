/*
 * Keeps the current level in one resettable slot, created at first use. Changing a copy from
 * Current has no effect until SetCurrent stores it.
 */
#include "config/levels/LevelData.h"

#include "engine/base/ResettableStatic.h"

namespace Kestro::SkyRondelEditor::Serialization {
namespace {

LevelData& CurrentSlot() {
    static Engine::ResettableStatic<LevelData> current;
    return *current;
}

} // namespace

LevelData LevelData::Current() { return CurrentSlot(); }

void LevelData::SetCurrent(const LevelData& value) { CurrentSlot() = value; }

} // namespace Kestro::SkyRondelEditor::Serialization
