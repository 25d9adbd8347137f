// Curves and gradients as scene descriptions give them:
//   {"keys": [{"time": 0, "value": 1, "outTangent": -1}, ...], "postWrapMode": "Loop"}
//   {"colorKeys": [{"color": {"r": 1, "g": 0, "b": 0}, "time": 0}], "alphaKeys": [...], "mode": "Blend"}
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(Engine::WrapMode, "Engine.WrapMode", Engine::ModuleNames::Engine) {
    using Engine::WrapMode;
    // Once and Clamp are the same value, 1, so both names select the same behaviour and the value
    // alone cannot tell which was written.
    type.Value("Default", WrapMode::Default)
        .Value("Once", WrapMode::Once)
        .Value("Clamp", WrapMode::Clamp)
        .Value("Loop", WrapMode::Loop)
        .Value("PingPong", WrapMode::PingPong)
        .Value("ClampForever", WrapMode::ClampForever);
}

ENGINE_REFLECT(Engine::Keyframe, "Engine.Keyframe", Engine::ModuleNames::Engine) {
    // inTangent shapes the segment that ends at the key and outTangent the one that starts there.
    // Both are 0 in a default Keyframe, which makes the curve level at the key.
    type.Struct()
        .Field("time", &Engine::Keyframe::time)
        .Field("value", &Engine::Keyframe::value)
        .Field("inTangent", &Engine::Keyframe::inTangent)
        .Field("outTangent", &Engine::Keyframe::outTangent);
}

ENGINE_REFLECT(Engine::AnimationCurve, "Engine.AnimationCurve", Engine::ModuleNames::Engine) {
    // The keys go through SetKeys because the curve must keep them sorted; a description may
    // therefore list them in any order. The wrap modes carry no such rule and are bound directly.
    type.Struct()
        .Property("keys", &Engine::AnimationCurve::Keys,
                  [](Engine::AnimationCurve& curve, std::vector<Engine::Keyframe> keys) { curve.SetKeys(std::move(keys)); })
        .Field("preWrapMode", &Engine::AnimationCurve::preWrapMode)
        .Field("postWrapMode", &Engine::AnimationCurve::postWrapMode);
}

ENGINE_REFLECT(Engine::GradientMode, "Engine.GradientMode", Engine::ModuleNames::Engine) {
    type.Value("Blend", Engine::GradientMode::Blend).Value("Fixed", Engine::GradientMode::Fixed);
}

ENGINE_REFLECT(Engine::GradientColorKey, "Engine.GradientColorKey", Engine::ModuleNames::Engine) {
    // The alpha of this colour has no effect on the evaluated gradient, which takes its alpha from
    // the alpha keys, or 1 without them.
    type.Struct().Field("color", &Engine::GradientColorKey::color).Field("time", &Engine::GradientColorKey::time);
}

ENGINE_REFLECT(Engine::GradientAlphaKey, "Engine.GradientAlphaKey", Engine::ModuleNames::Engine) {
    type.Struct().Field("alpha", &Engine::GradientAlphaKey::alpha).Field("time", &Engine::GradientAlphaKey::time);
}

ENGINE_REFLECT(Engine::Gradient, "Engine.Gradient", Engine::ModuleNames::Engine) {
    using Engine::Gradient;
    // Each list has its own setter, which sorts that list alone, so the two can be set in either
    // order and one can be given without the other.
    type.Struct()
        .Property("colorKeys", &Gradient::ColorKeys,
                  [](Gradient& g, std::vector<Engine::GradientColorKey> keys) { g.SetColorKeys(std::move(keys)); })
        .Property("alphaKeys", &Gradient::AlphaKeys,
                  [](Gradient& g, std::vector<Engine::GradientAlphaKey> keys) { g.SetAlphaKeys(std::move(keys)); })
        .Field("mode", &Gradient::mode);
}
