/*
 * Colours a graphic from the current palette. GetColor picks the group's colour, CombineColors
 * mixes it with the colour the graphic had at Awake, GetModifiedColor settles the alpha and
 * ApplyColor writes the result through a GraphicBinding. Setters merely raise the dirty flag,
 * which the next Update turns into one write however many edits were made; enabling and palette
 * changes apply directly. CopyColorFade bypasses the mixing and runs as a routine on its own copy
 * of the binding.
 */
#include "screens/ui/ColorCopy.h"

#include "engine/animation/ColorLerp.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/logging/Log.h"
#include "gameplay/elements/Element.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/ui/TextColorCorrection.h"

#include <algorithm>
#include <array>
#include <string>
#include <typeindex>

ENGINE_REFLECT(ColorCopy::ColorGroup, "ColorCopy.ColorGroup", Engine::ModuleNames::Game) {
    type.Value("FrameTop", ColorCopy::ColorGroup::FrameTop)
        .Value("FrameBottom", ColorCopy::ColorGroup::FrameBottom)
        .Value("Element", ColorCopy::ColorGroup::Element)
        .Value("White", ColorCopy::ColorGroup::White)
        .Value("Gold", ColorCopy::ColorGroup::Gold);
}

ENGINE_REFLECT(ColorCopy::ColorCombination, "ColorCopy.ColorCombination", Engine::ModuleNames::Game) {
    type.Value("Overwrite", ColorCopy::ColorCombination::Overwrite)
        .Value("Multiplicative", ColorCopy::ColorCombination::Multiplicative)
        .Value("Additive", ColorCopy::ColorCombination::Additive);
}

ENGINE_REFLECT(ColorCopy, "ColorCopy", Engine::ModuleNames::Game) {
    // The three properties are registered with their setters, so a write by reflection marks the
    // colour dirty too.
    type.Base<Engine::Behaviour>()
        .Property("ElementColorId", &ColorCopy::ElementColorId, &ColorCopy::SetElementColorId)
        .Property("Group", &ColorCopy::Group, &ColorCopy::SetGroup)
        .Field("combination", &ColorCopy::combination)
        .Property("OverwriteAlpha", &ColorCopy::OverwriteAlpha, &ColorCopy::SetOverwriteAlpha)
        .Method("ApplyColor", &ColorCopy::ApplyColor)
        .Method("CopyColorFade", &ColorCopy::CopyColorFade);
}

namespace {
using Kestro::Skyrondel::UI::TextColorCorrection;
using Palette = Kestro::Skyrondel::ColorGroup;

// The graphic kinds a binding looks for, in this order.
struct GraphicKind {
    Engine::Component* (*find)(Engine::GameObject&);
    const Engine::TypeInfo* (*type)();
};

// Lambdas without captures convert to plain function pointers, which lets one table hold entries
// for different component types.
template <class T>
constexpr GraphicKind KindOf() {
    return {[](Engine::GameObject& go) -> Engine::Component* { return go.GetComponent<T>(); },
            [] { return Engine::TypeOf<T>(); }};
}

// On an object with both kinds, the image is found first and the sprite renderer is left alone.
const std::array VALID_COMPONENTS{KindOf<Engine::Image>(), KindOf<Engine::SpriteRenderer>()};

// The box is made from the component's shared pointer, not from a bare address.
Engine::Box BoxOf(Engine::Component& component) { return Engine::Box::EngineObject(component.shared_from_this()); }
} // namespace

ColorCopy::GraphicBinding::GraphicBinding(Engine::GameObject& object) : go(&object) {
    for (const GraphicKind& kind : VALID_COMPONENTS) {
        Engine::Component* found = kind.find(object);
        if (!found) continue;
        target = found;
        // Looks up the component's actual class first, so a registered subclass of Image supplies
        // its own colour property. If that class is not registered, the entry's base kind stands
        // in.
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(*found)));
        if (!type || !type->IsRegistered()) type = kind.type();
        using Engine::BindingFlags;
        property = type->GetProperty("color", BindingFlags::Public | BindingFlags::Instance | BindingFlags::IgnoreCase);
        if (!property) throw Engine::MissingMemberException("'" + type->FullName() + ".color' was not found.");
        return;
    }
    throw Engine::MissingComponentException("'" + object.Name() +
                                            "' has no UI image or sprite renderer whose colour it could copy.");
}

Engine::Color ColorCopy::GraphicBinding::Color() const {
    Engine::Component* graphic = target.Get();
    return graphic ? property->GetValue(BoxOf(*graphic)).As<Engine::Color>() : Engine::Color::Clear();
}

void ColorCopy::GraphicBinding::SetColor(Engine::Color value) const {
    Engine::Component* graphic = target.Get();
    if (!graphic) {
        Kestro::Skyrondel::Utility::Logging::Log::WriteError("Renderer was destroyed", std::nullopt, go.Get());
        return;
    }
    property->SetValue(BoxOf(*graphic), Engine::ToBox(value));
}

Engine::Routine ColorCopy::GraphicBinding::Fade(Engine::Color targetColor, float seconds, bool keepAlpha) const {
    // Passes the binding by value: the routine's frame then owns a copy and does not depend on
    // this object living until the fade ends.
    return FadeSteps(*this, targetColor, seconds, keepAlpha);
}

// No division while the time is not positive, so a 0 s fade at a time scale of 0 lands too.
Engine::Routine ColorCopy::GraphicBinding::FadeSteps(GraphicBinding binding, Engine::Color targetColor, float seconds,
                                                     bool keepAlpha) {
    const Engine::Color start = binding.Color();
    // The alpha at each write, when another component owns it.
    const auto write = [&binding, keepAlpha](Engine::Color colour) {
        if (keepAlpha) colour.a = binding.Color().a;
        binding.SetColor(colour);
    };
    float elapsed = 0;
    while (true) {
        co_yield Engine::WaitForEndOfFrame{};
        // Time is added before the first write. With 1 s and frames of 0.25 s, the writes are at
        // 25%, 50% and 75%, and the fourth frame leaves the loop to write the target.
        elapsed += Engine::Time::DeltaTime();
        if (elapsed >= seconds) break;
        write(Engine::LerpColor(start, targetColor, std::clamp(elapsed / seconds, 0.0f, 1.0f)));
    }
    write(targetColor);
}

void ColorCopy::SetElementColorId(std::int32_t value) {
    m_elementColorId = value;
    SetDirty();
}

void ColorCopy::SetGroup(ColorGroup value) {
    m_colorGroup = value;
    SetDirty();
}

void ColorCopy::SetOverwriteAlpha(bool value) {
    overwriteAlpha = value;
    SetDirty();
}

const ColorCopy::GraphicBinding& ColorCopy::Target() {
    // Built on first use, so callers need not wait for Awake. If the constructor throws, the
    // optional stays empty and the next call tries again.
    if (!_target) _target.emplace(*GetGameObject());
    return *_target;
}

void ColorCopy::Awake() {
    // Taken before OnEnable writes the first colour, so the mixing starts from the graphic's own
    // colour. With base red 0.5 and palette red 0.8, multiplying gives 0.4 on every application;
    // starting from the written colour would give 0.32 the second time.
    baseColor = Target().Color();
    textColor = GetComponentInChildren<TextColorCorrection>();
    Listen(Palette::SubscribeOnPalletChanged([this] { ApplyColor(); }));
}

void ColorCopy::OnEnable() {
    // Catches up on palette changes that came while disabled, which ApplyColor ignored.
    ApplyColor();
    if (auto* text = textColor.Get()) text->UpdateTextColor();
}

void ColorCopy::Update() {
    if (isDirty) ApplyColor();
}

void ColorCopy::ApplyColor() {
    // Returns with the dirty flag untouched, so a pending edit is not lost.
    if (!IsActiveAndEnabled()) return;
    Target().SetColor(GetModifiedColor());
    // Cleared after the write: if finding the colour throws, the flag stays set and the next
    // Update tries again.
    isDirty = false;
}

Engine::Color ColorCopy::GetColor() const {
    // Answered before the palette is fetched, because gold is a constant and must work without
    // one.
    if (m_colorGroup == ColorGroup::Gold) return Kestro::Skyrondel::Elements::Element::GOLD_COLOR;
    const auto& palette = Palette::Current();
    if (!palette) throw Engine::InvalidOperationException("There is no current colour palette to copy from.");
    switch (m_colorGroup) {
    case ColorGroup::FrameTop: return palette->FrameTop();
    case ColorGroup::FrameBottom: return palette->FrameBottom();
    case ColorGroup::Element: return palette->GetColor(m_elementColorId);
    // The same entry that the Element group gives for id 0.
    case ColorGroup::White: return palette->GetColor(0);
    case ColorGroup::Gold: break;
    }
    throw Engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "Group",
                                              std::to_string(static_cast<int>(m_colorGroup)));
}

Engine::Color ColorCopy::CombineColors(Engine::Color colour) const {
    switch (combination) {
    case ColorCombination::Overwrite: return colour;
    case ColorCombination::Multiplicative:
        return {colour.r * baseColor.r, colour.g * baseColor.g, colour.b * baseColor.b, colour.a * baseColor.a};
    case ColorCombination::Additive:
        // Sums are not limited here: 0.7 + 0.6 gives 1.3.
        return {colour.r + baseColor.r, colour.g + baseColor.g, colour.b + baseColor.b, colour.a + baseColor.a};
    }
    throw Engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "combination",
                                              std::to_string(static_cast<int>(combination)));
}

Engine::Color ColorCopy::GetModifiedColor() {
    Engine::Color colour = CombineColors(GetColor());
    // Reads the graphic's alpha as it is now, not the one in baseColor, so a change made by
    // another component survives.
    if (!overwriteAlpha) colour.a = Target().Color().a;
    return colour;
}

// GetColor runs before the routine starts, so a missing palette throws to the caller and no fade
// begins.
void ColorCopy::CopyColorFade(float seconds) { StartRoutine(Target().Fade(GetColor(), seconds, !overwriteAlpha)); }
