#include "engine/ui/Text.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/render/Renderer.h"
#include "engine/ui/OverlayList.h"

#include <cmath>

ENGINE_REFLECT(Engine::Text, "Engine.Text", Engine::ModuleNames::Engine) {
    type.Base<Engine::Graphic>()
        .Property("text", &Engine::Text::GetText, &Engine::Text::SetText)
        .Property("fontSize", &Engine::Text::FontSize, &Engine::Text::SetFontSize)
        .Property("alignment", &Engine::Text::Alignment, &Engine::Text::SetAlignment);
}

namespace Engine {

void Text::Draw(Renderer& renderer, const OverlayItem& item) const {
    const int pixelSize = static_cast<int>(std::nearbyint(fontSize * item.scaleFactor));
    Engine::Color color = Color();
    color.a *= item.alpha;
    renderer.DrawText(text, TextStyle{pixelSize, color, alignment}, item.rect, item.pivot, item.angle);
}

} // namespace Engine
