#pragma once
// Gives a graphic (a UI image, SVG ones included, or a sprite renderer) a colour of the
// current palette, or the diamonds' gold, optionally combined with the graphic's own colour,
// and applies it again whenever the palette changes. Edits mark the colour dirty; it is
// applied at the next frame's update, or at once when the component is enabled.
#include "engine/base/Event.h"
#include "engine/reflection/MemberInfo.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <optional>

namespace Kestro::Skyrondel::UI {
class TextColorCorrection;
}

class ColorCopy : public Engine::Behaviour {
public:
    enum class ColorGroup { FrameTop = 0, FrameBottom = 1, Element = 2, White = 3, Gold = 4 };
    enum class ColorCombination { Overwrite = 0, Multiplicative = 1, Additive = 2 };

    // The colour of the first graphic on an object, read and written through its "color"
    // property (any case) in the registry.
    class GraphicBinding {
    public:
        // MissingComponentException when the object has no graphic of a known kind,
        // MissingMemberException when the graphic has no colour property.
        explicit GraphicBinding(Engine::GameObject& go);

        Engine::GameObject* Go() const { return go.Get(); }
        Engine::Component* Target() const { return target.Get(); }
        // Clear once the graphic is gone.
        Engine::Color Color() const;
        // Logs "Renderer was destroyed" and writes nothing once the graphic is gone.
        void SetColor(Engine::Color value) const;
        // Fades from the graphic's colour now to the target over the seconds of scaled time,
        // a step at each end of frame; the last step writes the target exactly (its colour
        // only, with keepAlpha: the graphic keeps its alpha as it stands). Unstarted.
        Engine::Routine Fade(Engine::Color target, float seconds, bool keepAlpha = false) const;

    private:
        static Engine::Routine FadeSteps(GraphicBinding binding, Engine::Color target, float seconds, bool keepAlpha);

        Engine::Ref<Engine::GameObject> go;
        Engine::Ref<Engine::Component> target;
        const Engine::PropertyInfo* property = nullptr;
    };

    ColorCombination combination = ColorCombination::Overwrite;

    std::int32_t ElementColorId() const { return m_elementColorId; }
    void SetElementColorId(std::int32_t value);
    ColorGroup Group() const { return m_colorGroup; }
    void SetGroup(ColorGroup value);
    bool OverwriteAlpha() const { return overwriteAlpha; }
    void SetOverwriteAlpha(bool value);
    void SetDirty() { isDirty = true; }
    const GraphicBinding& Target();

    // Writes the combined colour now, when the component is active and enabled.
    void ApplyColor();
    // The group's plain colour. InvalidOperationException while no palette is current (the
    // gold needs none), ArgumentOutOfRangeException for an unknown group.
    Engine::Color GetColor() const;
    Engine::Color CombineColors(Engine::Color colour) const;
    // The combined colour, keeping the graphic's own alpha unless overwriteAlpha.
    Engine::Color GetModifiedColor();
    // Fades the graphic to the group's plain colour over scaled time: to its alpha as well
    // with overwriteAlpha, otherwise keeping the graphic's own.
    void CopyColorFade(float seconds);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::int32_t m_elementColorId = 0;
    ColorGroup m_colorGroup = ColorGroup::FrameTop;
    bool overwriteAlpha = true;
    bool isDirty = false;
    Engine::Color baseColor = Engine::Color::White();
    std::optional<GraphicBinding> _target;
    Engine::Ref<Kestro::Skyrondel::UI::TextColorCorrection> textColor;
};
