#pragma once
// Makes the characters of a text bob up and down in a wave: each character is raised by
// offset x sin of its phase, the phase running once per `animationSpeed` seconds of game
// time and lagging `letterDelay` seconds per character.
#include "screens/texttags/AbstractAnimator.h"

namespace Kestro::Skyrondel::UI::TextTagAnimators {

class WaveAnimator : public AbstractAnimator {
public:
    void UpdateTags(std::vector<std::string>& tags, bool& requireClosing) override;

    // Set in the scene.
    float animationSpeed = 1; // seconds per wave; 0 holds the text still
    float letterDelay = 0.1f;
    float offset = 0.2f; // em

private:
    bool warnedStill = false;
};

} // namespace Kestro::Skyrondel::UI::TextTagAnimators
