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
    if (slot >= colors.size()) ThrowMissingSlot();
    return colors[slot];
}

void ColorTemplate::SetElementColor(std::size_t slot, Rgb value) {
    if (slot >= colors.size()) ThrowMissingSlot();
    colors[slot] = std::move(value);
}

} // namespace Kestro::Skyrondel::Config

using Kestro::Skyrondel::Config::ColorTemplate;

namespace {
template <std::size_t Slot>
void AddElementProperty(Engine::TypeBuilder<ColorTemplate>& type, const char* name) {
    type.Property(
        name, [](const ColorTemplate& row) { return row.ElementColor(Slot); },
        [](ColorTemplate& row, ColorTemplate::Rgb value) { row.SetElementColor(Slot, std::move(value)); });
}
} // namespace

ENGINE_REFLECT(ColorTemplate, "Kestro.Skyrondel.Config.ColorTemplate", Engine::ModuleNames::Game) {
    type.Base<Kestro::Modules::ConfigModule::ConfigItem>()
        .Field("frame_top", &ColorTemplate::frame_top)
        .Field("frame_bottom", &ColorTemplate::frame_bottom)
        .Field("colors", &ColorTemplate::colors);
    AddElementProperty<0>(type, "Element_a1");
    AddElementProperty<1>(type, "Element_a2");
    AddElementProperty<2>(type, "Element_a3");
    AddElementProperty<3>(type, "Element_b1");
    AddElementProperty<4>(type, "Element_b2");
    AddElementProperty<5>(type, "Element_b3");
}
