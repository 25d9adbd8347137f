#pragma once
// A UI label: plain text in the default font, wrapped at the rectangle's width and
// placed in it by its alignment. The font size is in canvas units (fractional while it is
// animated; drawing rounds it to whole pixels).
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

class Text : public Graphic {
public:
    Text() { SetColor(Engine::Color::Black()); }

    // GetText, since a member may not share its class's name.
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }

    void Draw(Renderer& renderer, const OverlayItem& item) const override;

private:
    std::string text;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

} // namespace Engine
