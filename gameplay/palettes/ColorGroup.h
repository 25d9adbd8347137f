#pragma once
// A colour palette of the colour sheet. Exactly one palette is Current once the first
// ChangeColorPallet has run; palette-coloured things read it and repaint on the
// palette-changed event. A change cross-fades for one second, on the task manager so that
// it survives scene loads, through a working palette (id -1) that is Current while the
// fade runs; the fade always ends with the target palette object itself Current.
// Palettes are shared objects: make them with std::make_shared.
#include "core/utility/ValueChanged.h"
#include "engine/base/Event.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Kestro::Skyrondel {

class ColorGroup : public std::enable_shared_from_this<ColorGroup> {
public:
    using BeginChangeEvent = Engine::Event<std::shared_ptr<ColorGroup>, std::shared_ptr<ColorGroup>>;
    static_assert(std::is_same_v<BeginChangeEvent::Handler, Utility::ValueChangedAbsolute<std::shared_ptr<ColorGroup>>>);

    ColorGroup(std::int32_t id, Engine::Color frameTop, Engine::Color frameBottom, std::vector<Engine::Color> colors);

    std::int32_t Id() const { return id; }
    // Moved continuously by a cross-fade; the background uses it as its palette index.
    float FloatId() const { return floatId; }
    void SetFloatId(float value) { floatId = value; }
    const Engine::Color& FrameTop() const { return frameTop; }
    void SetFrameTop(Engine::Color value) { frameTop = value; }
    const Engine::Color& FrameBottom() const { return frameBottom; }
    void SetFrameBottom(Engine::Color value) { frameBottom = value; }
    const std::vector<Engine::Color>& Colors() const { return colors; }

    // IndexOutOfRangeException outside the array.
    const Engine::Color& GetColor(int index) const;
    // Raises nothing: call NotifyChange to show the change.
    void SetColor(int index, Engine::Color value);

    // Makes this palette Current, then raises the palette-changed event.
    void BecomeActive();

    // Null until the first activation.
    static const std::shared_ptr<ColorGroup>& Current();
    static void NotifyChange();
    // The first call makes palette 0 Current at once; every later one cross-fades to the
    // next palette of the order 1, 2, 1, 0, 1, 2, ... The palettes come from the lookup
    // (the configuration manager's, which throws for a palette that is not configured), so
    // palettes do not depend on the configuration that makes them.
    using PaletteLookup = std::function<const std::shared_ptr<ColorGroup>&(std::int32_t)>;
    static void ChangeColorPallet(const PaletteLookup& paletteById);
    // Back to no Current palette, so the next ChangeColorPallet makes palette 0 Current at
    // once (the palettes are being made again).
    static void ForgetCurrent();

    // The palette-changed event: a new handler is called once at once, then on every change.
    static Engine::EventToken AddOnPalletChanged(std::function<void()> handler);
    // False when the handler is not subscribed.
    static bool RemoveOnPalletChanged(Engine::EventToken token);
    // The same, owned by the returned subscription.
    [[nodiscard]] static Engine::Subscription SubscribeOnPalletChanged(std::function<void()> handler);

    // Raised just before a cross-fade starts, with the target and the palette Current then.
    static BeginChangeEvent OnBeginPalletChangeing;

    // The cross-fade from `from` to `to` over `time` seconds of game time, one step per frame.
    static Engine::Routine Interpolate(std::shared_ptr<ColorGroup> from, std::shared_ptr<ColorGroup> to, float time);

private:
    std::size_t CheckedIndex(int index) const;

    std::int32_t id;
    float floatId;
    Engine::Color frameTop;
    Engine::Color frameBottom;
    std::vector<Engine::Color> colors;
};

} // namespace Kestro::Skyrondel
