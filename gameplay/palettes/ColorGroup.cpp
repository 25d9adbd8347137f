/*
 * Holds the palette in use and fades from one palette to the next. The current palette, the change
 * count and the listeners live in one shared state. A change picks its target by the count,
 * announces it, then starts a routine that makes a blended palette current at each step and the
 * real target at the end. Each of those steps notifies the listeners, so they follow the fade by
 * reading the current palette again.
 */
#include "gameplay/palettes/ColorGroup.h"

#include "core/math/MathUtility.h"
#include "engine/base/Exceptions.h"
#include "engine/base/StaticReset.h"
#include "framework/coroutines/CoroutineHelper.h"
#include "framework/tasks/Task.h"

#include <utility>

namespace Kestro::Skyrondel {

namespace {

// The colours every palette of the colour sheet has: white, then the six element colours.
constexpr int PaletteColorCount = 7;
constexpr float FadeSeconds = 1;
constexpr std::int32_t PaletteCycleLength = 2; // palettes 0..2

struct PaletteState {
    std::shared_ptr<ColorGroup> current;
    std::int32_t changeCount = 0;
    Engine::Event<> onPalletChanged;
};

// The state is made at first use, so code that runs during start-up can reach it whatever the
// order of initialisation.
PaletteState& State() {
    static PaletteState state;
    return state;
}

// Registered at start-up, so listeners added before any palette use are cleared too.
[[maybe_unused]] const bool resetRegistered = Engine::StaticReset::Register([] {
    PaletteState& state = State();
    state.current.reset();
    state.changeCount = 0;
    state.onPalletChanged.Clear();
    ColorGroup::OnBeginPalletChangeing.Clear();
});

// Linear in each channel, alpha included: from 0.2 to 0.6 at t = 0.5 gives 0.4.
Engine::Color Blend(const Engine::Color& from, const Engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace

ColorGroup::BeginChangeEvent ColorGroup::OnBeginPalletChangeing;

ColorGroup::ColorGroup(std::int32_t id, Engine::Color frameTop, Engine::Color frameBottom,
                       std::vector<Engine::Color> colors)
    : id(id), floatId(static_cast<float>(id)), frameTop(frameTop), frameBottom(frameBottom), colors(std::move(colors)) {}

std::size_t ColorGroup::CheckedIndex(int index) const {
    // The negative test comes first, because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= colors.size())
        throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return static_cast<std::size_t>(index);
}

const Engine::Color& ColorGroup::GetColor(int index) const { return colors[CheckedIndex(index)]; }

void ColorGroup::SetColor(int index, Engine::Color value) { colors[CheckedIndex(index)] = value; }

void ColorGroup::BecomeActive() {
    // The palette must be owned by a shared_ptr for shared_from_this to work. It is stored before
    // the listeners run, so they already find it through Current.
    State().current = shared_from_this();
    NotifyChange();
}

const std::shared_ptr<ColorGroup>& ColorGroup::Current() { return State().current; }

void ColorGroup::NotifyChange() {
    const Engine::Event<>& changed = State().onPalletChanged;
    if (!changed.Empty()) changed.Raise();
}

void ColorGroup::ChangeColorPallet(const PaletteLookup& paletteById) {
    PaletteState& state = State();
    // The first call has nothing to fade from: palette 0 takes effect at once, the count stays at
    // 0 and no begin event is raised.
    if (!state.current) {
        paletteById(0)->BecomeActive();
        return;
    }
    ++state.changeCount;
    const std::int32_t targetId = Utility::Math::MathUtility::PingPongInt(state.changeCount, PaletteCycleLength);
    std::shared_ptr<ColorGroup> target = paletteById(targetId);
    std::shared_ptr<ColorGroup> from = state.current;
    // Raised before the fade starts, and while both pointers are still held here; the next
    // statement moves them away.
    OnBeginPalletChangeing.Raise(target, from);
    Utility::Tasks::Task::Start(Interpolate(std::move(from), std::move(target), FadeSeconds));
}

// Listeners stay registered and are not told. The next ChangeColorPallet starts again with palette
// 0, without a fade.
void ColorGroup::ForgetCurrent() {
    State().current.reset();
    State().changeCount = 0;
}

Engine::EventToken ColorGroup::AddOnPalletChanged(std::function<void()> handler) {
    // The handler runs once right away, before it is registered, so it must cope with there being
    // no current palette yet.
    handler();
    return State().onPalletChanged.Add(std::move(handler));
}

bool ColorGroup::RemoveOnPalletChanged(Engine::EventToken token) { return State().onPalletChanged.Remove(token); }

Engine::Subscription ColorGroup::SubscribeOnPalletChanged(std::function<void()> handler) {
    handler();
    return State().onPalletChanged.Subscribe(std::move(handler));
}

// The palettes are taken by value, so the routine keeps both alive between its steps.
Engine::Routine ColorGroup::Interpolate(std::shared_ptr<ColorGroup> from, std::shared_ptr<ColorGroup> to, float time) {
    // The red never shows: the first step always runs and overwrites it.
    const Engine::Color red(1, 0, 0, 1);
    // One palette object is reused for the whole fade, with id -1 to set it apart from the real
    // ones; anyone who keeps a pointer to it sees its colours change.
    auto working = std::make_shared<ColorGroup>(-1, red, red, std::vector<Engine::Color>(PaletteColorCount));
    for (float t : CoroutineHelper::ForTime01(time)) {
        working->floatId = from->floatId + (to->floatId - from->floatId) * t;
        working->frameTop = Blend(from->frameTop, to->frameTop, t);
        working->frameBottom = Blend(from->frameBottom, to->frameBottom, t);
        // Both palettes need at least seven colours, or GetColor throws.
        for (int i = 0; i < PaletteColorCount; ++i)
            working->colors[static_cast<std::size_t>(i)] = Blend(from->GetColor(i), to->GetColor(i), t);
        working->BecomeActive();
        co_yield nullptr;
    }
    // Replaces the blend with the real palette, so Current ends on the target's own id and exact
    // colours.
    to->BecomeActive();
}

} // namespace Kestro::Skyrondel
