#pragma once
// The player's figures as text-template variables, for translated texts and notifications
// ("reach {level_max_per_run_challenge} levels in one run").
#include <cstdint>

namespace Kestro::Skyrondel {

class TemplateVarContainer {
public:
    TemplateVarContainer() = delete;

    static std::int32_t LevelMaxPerRun();
    // The best run rounded down to a multiple of ten, plus ten: 0-9 give 10, 37 gives 40.
    static std::int32_t LevelMaxPerRunChallenge();
    static std::int32_t StarsPerRun();
    static std::int32_t StarsPerRunChallenge();
    static std::int32_t SkinsMissingOverall();
    static std::int32_t SkinsBought();
    static std::int32_t StarsCollectedOverall();
    static std::int32_t StarsCollectedSession();
    static std::int32_t LevelMaxSession();
};

} // namespace Kestro::Skyrondel
