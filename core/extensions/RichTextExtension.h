#pragma once
// Font-size changes of texts over game time: they pause while the time scale is 0.
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

namespace Kestro::Skyrondel::Extensions {

class RichTextExtension {
public:
    RichTextExtension() = delete;

    // Not started. The old size is read at the routine's first step; with changeTime <= 0
    // the size stays.
    static Engine::Routine ChangeFontSize(Engine::Text& text, float fontSize, float changeTime);
};

} // namespace Kestro::Skyrondel::Extensions
