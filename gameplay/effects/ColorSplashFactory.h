#pragma once
// Leaves a coloured splash wherever a ball destroys an element: a copy of the splash
// template of the element's shape, at the element's number, turned like the element, under
// the scene's splash canvas.
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
}

namespace Kestro::Skyrondel::Elements {

class Element;

class ColorSplashFactory : public Utility::Singletons::SingletonBehaviour<ColorSplashFactory> {
public:
    static constexpr const char* SplashCanvasName = "ColorSplashCanvas";

    // The scene object "ColorSplashCanvas", looked up again once the cached one is gone.
    // InvalidOperationException when the scene has none.
    static Engine::Transform& SplashCanvas();

    // A splash for the element, as a destruction by a ball makes one.
    void GenerateDebug(Element& element);

    void Awake() override;

    // One per element shape, indexed by shape id.
    std::vector<Engine::Ref<Engine::Template>> splashTemplates;

private:
    void OnElementDestroyedByPlayer(Element& element, PlayerManagement::BasePlayer& ball);
    void MakeSplash(Element& element);

};

} // namespace Kestro::Skyrondel::Elements
