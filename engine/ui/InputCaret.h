#pragma once
// What an input field draws under its text while it has the focus: the selection's bands,
// or else the blinking caret in the text's colour. The field adds it to its own object,
// so it draws after the field's background and before the text (a child); it lets the
// pointer through.
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/QuadBatch.h"

namespace Engine {

class InputField;

class InputCaret : public Graphic {
public:
    static constexpr float Width = 2; // the text's local units

    InputCaret() { SetRaycastTarget(false); }

    Ref<InputField> field;

    void Draw(Renderer& renderer, const OverlayItem& item) const override;

private:
    mutable QuadBatch bands; // reused between drawings
};

} // namespace Engine
