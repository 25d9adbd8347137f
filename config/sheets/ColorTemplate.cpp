/*
 * Gives checked access to the element colours of a palette row and registers the row's members for
 * reflection. The Element_ accessors all pass through the two slot methods, so they read and write
 * `colors` itself and hold no copy.
 */
#include "config/sheets/ColorTemplate.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Kestro::Skyrondel::Config {
namespace {
[[noreturn]] void ThrowMissingSlot() {
    throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
}
} // namespace

const ColorTemplate::Rgb& ColorTemplate::ElementColor(std::size_t slot) const {
    // The vector is public and can be replaced by a shorter one, so its present size is tested,
    // not ElementColorCount. With four colours, slot 3 works and slot 4 throws.
    if (slot >= colors.size()) ThrowMissingSlot();
    return colors[slot];
}

void ColorTemplate::SetElementColor(std::size_t slot, Rgb value) {
    // Writing never lengthens the list; a slot past its end throws and leaves the colours
    // unchanged.
    if (slot >= colors.size()) ThrowMissingSlot();
    colors[slot] = std::move(value);
}

} // namespace Kestro::Skyrondel::Config

using Kestro::Skyrondel::Config::ColorTemplate;

ENGINE_REFLECT(ColorTemplate, "Kestro.Skyrondel.Config.ColorTemplate", Engine::ModuleNames::Game) {
    type.Base<Kestro::Modules::ConfigModule::ConfigItem>()
        .Field("frame_top", &ColorTemplate::frame_top)
        .Field("frame_bottom", &ColorTemplate::frame_bottom)
        .Field("colors", &ColorTemplate::colors)
        .Property("Element_a1", &ColorTemplate::Element_a1, &ColorTemplate::SetElement_a1)
        .Property("Element_a2", &ColorTemplate::Element_a2, &ColorTemplate::SetElement_a2)
        .Property("Element_a3", &ColorTemplate::Element_a3, &ColorTemplate::SetElement_a3)
        .Property("Element_b1", &ColorTemplate::Element_b1, &ColorTemplate::SetElement_b1)
        .Property("Element_b2", &ColorTemplate::Element_b2, &ColorTemplate::SetElement_b2)
        .Property("Element_b3", &ColorTemplate::Element_b3, &ColorTemplate::SetElement_b3);
}
