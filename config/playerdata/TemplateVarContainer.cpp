/*
 * Computes the player's figures on demand and registers them under the snake-case names that text
 * templates use. Nothing is stored here: a getter asks PlayerStats or Skin when it is called, so a
 * text shows the figures of that moment. The two challenge figures are built from the best-run
 * getters through NextTen. The reflection block at the end ties the getters to their template
 * names, so a renamed variable has to change there and in the texts together.
 */
#include "config/playerdata/TemplateVarContainer.h"

#include "config/playerdata/PlayerStats.h"
#include "core/templating/TemplateAttributes.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "screens/Skin.h"

#include <cmath>

namespace Kestro::Skyrondel {

namespace {

// The division is done in float, as the challenge texts have always been computed.
std::int32_t NextTen(std::int32_t value) {
    // The floor gives the full tens and the last + 10 moves on to the next, even from an exact
    // multiple: 40 gives 4, then 40, then 50. Floor also rounds a negative value down, where
    // integer division would round toward zero: -3 gives -1, then 0.
    return static_cast<std::int32_t>(std::floor(static_cast<float>(value) / 10.0f)) * 10 + 10;
}

} // namespace

std::int32_t TemplateVarContainer::LevelMaxPerRun() { return PlayerStats::Instance().MaxLevelsFinished(); }
// Built on the getter above, so the goal moves on once the record reaches it: a best run of 39
// levels asks for 40, one of 40 asks for 50.
std::int32_t TemplateVarContainer::LevelMaxPerRunChallenge() { return NextTen(LevelMaxPerRun()); }
std::int32_t TemplateVarContainer::StarsPerRun() { return PlayerStats::Instance().MaxRunCollectedStars(); }
std::int32_t TemplateVarContainer::StarsPerRunChallenge() { return NextTen(StarsPerRun()); }
std::int32_t TemplateVarContainer::SkinsMissingOverall() { return UI::Skins::Skin::LockedCount(); }
std::int32_t TemplateVarContainer::SkinsBought() { return UI::Skins::Skin::PurchasedCount(); }
std::int32_t TemplateVarContainer::StarsCollectedOverall() { return PlayerStats::Instance().OverallCollectedStars(); }
std::int32_t TemplateVarContainer::StarsCollectedSession() { return PlayerStats::Instance().LastSessionCollectedStars(); }
std::int32_t TemplateVarContainer::LevelMaxSession() { return PlayerStats::Instance().LastSessionMaxLevelsFinished(); }

} // namespace Kestro::Skyrondel

using Kestro::Skyrondel::TemplateVarContainer;
using Kestro::Skyrondel::Utility::Templating::Attributes::TemplateContainerAttribute;
using Kestro::Skyrondel::Utility::Templating::Attributes::TemplateVariableAttribute;

ENGINE_REFLECT(TemplateVarContainer, "Kestro.Skyrondel.TemplateVarContainer", Engine::ModuleNames::Game) {
    // The class cannot be constructed, so it is registered as static and offers static properties
    // only. Each With applies to the property just before it, so the pairs must stay together.
    type.Static()
        .ClassAttribute<TemplateContainerAttribute>()
        .StaticProperty("LevelMaxPerRun", &TemplateVarContainer::LevelMaxPerRun)
        .With<TemplateVariableAttribute>("level_max_per_run")
        .StaticProperty("LevelMaxPerRunChallenge", &TemplateVarContainer::LevelMaxPerRunChallenge)
        .With<TemplateVariableAttribute>("level_max_per_run_challenge")
        .StaticProperty("StarsPerRun", &TemplateVarContainer::StarsPerRun)
        .With<TemplateVariableAttribute>("stars_per_run")
        .StaticProperty("StarsPerRunChallenge", &TemplateVarContainer::StarsPerRunChallenge)
        .With<TemplateVariableAttribute>("stars_per_run_challenge")
        .StaticProperty("SkinsMissingOverall", &TemplateVarContainer::SkinsMissingOverall)
        .With<TemplateVariableAttribute>("skins_missing_overall")
        .StaticProperty("SkinsBought", &TemplateVarContainer::SkinsBought)
        .With<TemplateVariableAttribute>("skins_bought")
        .StaticProperty("StarsCollectedOverall", &TemplateVarContainer::StarsCollectedOverall)
        .With<TemplateVariableAttribute>("stars_collected_overall")
        .StaticProperty("StarsCollectedSession", &TemplateVarContainer::StarsCollectedSession)
        .With<TemplateVariableAttribute>("stars_collected_session")
        .StaticProperty("LevelMaxSession", &TemplateVarContainer::LevelMaxSession)
        .With<TemplateVariableAttribute>("level_max_session");
}
