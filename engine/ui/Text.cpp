#include "engine/ui/Text.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/render/Renderer.h"

#include <cmath>

ENGINE_REFLECT(Engine::Text, "Engine.Text", Engine::ModuleNames::Engine) {
    type.Base<Engine::Graphic>()
        .Property("text", &Engine::Text::GetText, &Engine::Text::SetText)
        .Property("fontSize", &Engine::Text::FontSize, &Engine::Text::SetFontSize)
        .Property("alignment", &Engine::Text::Alignment, &Engine::Text::SetAlignment);
}

namespace Engine {

void Text::Draw(Renderer& renderer, const Rect& pixels, float scaleFactor) const {
    const int pixelSize = static_cast<int>(std::nearbyint(static_cast<float>(fontSize) * scaleFactor));
    renderer.DrawText(text, TextStyle{pixelSize, Color(), alignment}, pixels);
}

} // namespace Engine
