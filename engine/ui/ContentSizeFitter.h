#pragma once
// Sizes its own rectangle to what its content asks for (see LayoutElement), per axis.
#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }
    void MarkDirty();

    void OnEnable() override { MarkDirty(); }
    void OnRectTransformDimensionsChange() override { MarkDirty(); }
};

} // namespace Engine
