#pragma once
// A producer of rich-text tags, one per character, which the TextTagAnimatorManager on the
// same object puts in front of the characters of its text every frame.
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace Kestro::Skyrondel::UI::TextTagAnimators {

class AbstractAnimator : public Engine::Behaviour {
public:
    // Fills the tag of every character; sets `requireClosing` when each tag must be closed
    // after its character.
    virtual void UpdateTags(std::vector<std::string>& tags, bool& requireClosing) = 0;
};

} // namespace Kestro::Skyrondel::UI::TextTagAnimators
