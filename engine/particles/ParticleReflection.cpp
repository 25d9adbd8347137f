// Particle systems as scene descriptions give them: each module an object of its fields,
// missing fields keeping their defaults, for example
//   {"type": "Engine.ParticleSystem", "fields": {"main": {"duration": 1, "loop": false},
//    "emission": {"rateOverTime": {"constantMax": 0}, "bursts": [{"time": 0, "count": 10}]}}}
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/MaterialFile.h"

namespace {
using namespace Engine;
// Shared by the entries below, so the particle types are all registered under one module name.
constexpr auto Module = ModuleNames::Engine;
} // namespace

ENGINE_REFLECT(Engine::MinMaxCurveMode, "Engine.ParticleSystemCurveMode", Module) {
    using M = Engine::MinMaxCurveMode;
    // The strings are the names that descriptions use, so they must stay as they are even if an
    // enumerator is renamed in C++.
    type.Value("Constant", M::Constant).Value("Curve", M::Curve).Value("TwoCurves", M::TwoCurves).Value("TwoConstants", M::TwoConstants);
}

ENGINE_REFLECT(Engine::MinMaxCurve, "Engine.MinMaxCurve", Module) {
    using C = Engine::MinMaxCurve;
    // "curve" is a second name for curveMax: both write the same member, so if a description gives
    // both, the one applied last wins. Its setter leaves the mode alone, so a curve has to come
    // with a fitting "mode".
    type.Struct()
        .Field("mode", &C::mode)
        .Field("curveMultiplier", &C::curveMultiplier)
        .Field("curveMin", &C::curveMin)
        .Field("curveMax", &C::curveMax)
        .Property("curve", [](const C& c) { return c.curveMax; }, [](C& c, Engine::AnimationCurve v) { c.curveMax = std::move(v); })
        .Field("constantMin", &C::constantMin)
        .Field("constantMax", &C::constantMax)
        .Property("constant", &C::Constant, &C::SetConstant);
}

ENGINE_REFLECT(Engine::MinMaxGradientMode, "Engine.ParticleSystemGradientMode", Module) {
    using M = Engine::MinMaxGradientMode;
    // RandomColor and the two-valued modes need a pick besides the time; Color and Gradient are
    // evaluated without drawing one.
    type.Value("Color", M::Color).Value("Gradient", M::Gradient).Value("TwoColors", M::TwoColors)
        .Value("TwoGradients", M::TwoGradients).Value("RandomColor", M::RandomColor);
}

ENGINE_REFLECT(Engine::MinMaxGradient, "Engine.MinMaxGradient", Module) {
    using G = Engine::MinMaxGradient;
    // "color" and "gradient" are short names for the upper members, colorMax and gradientMax.
    // Neither setter changes the mode, which starts as Color, so a description that gives a
    // gradient must also give "mode": "Gradient".
    type.Struct()
        .Field("mode", &G::mode)
        .Field("colorMin", &G::colorMin)
        .Field("colorMax", &G::colorMax)
        .Property("color", &G::Color, &G::SetColor)
        .Field("gradientMin", &G::gradientMin)
        .Field("gradientMax", &G::gradientMax)
        .Property("gradient", [](const G& g) { return g.gradientMax; }, [](G& g, Engine::Gradient v) { g.gradientMax = std::move(v); });
}

ENGINE_REFLECT(Engine::ParticleSystemSimulationSpace, "Engine.ParticleSystemSimulationSpace", Module) {
    // Used by two settings: the space the particles live in, and the space in which velocity over
    // lifetime is given.
    type.Value("Local", Engine::ParticleSystemSimulationSpace::Local).Value("World", Engine::ParticleSystemSimulationSpace::World);
}

ENGINE_REFLECT(Engine::ParticleSystemScalingMode, "Engine.ParticleSystemScalingMode", Module) {
    using M = Engine::ParticleSystemScalingMode;
    // Shape differs from Hierarchy in where the scale goes: it is applied to the birth position
    // and left out of particle sizes.
    type.Value("Hierarchy", M::Hierarchy).Value("Local", M::Local).Value("Shape", M::Shape);
}

ENGINE_REFLECT(Engine::ParticleSystemStopAction, "Engine.ParticleSystemStopAction", Module) {
    using M = Engine::ParticleSystemStopAction;
    // Carried out by ParticleSystem::Finish. The stop behaviour has no entry here because no
    // module stores it; it is an argument of Stop.
    type.Value("None", M::None).Value("Disable", M::Disable).Value("Destroy", M::Destroy).Value("Callback", M::Callback);
}

ENGINE_REFLECT(Engine::ParticleSystemShapeMultiModeValue, "Engine.ParticleSystemShapeMultiModeValue", Module) {
    using M = Engine::ParticleSystemShapeMultiModeValue;
    // One set of names serves both arcMode and radiusMode. BurstSpread acts like Random for
    // particles that come from the steady rate.
    type.Value("Random", M::Random).Value("Loop", M::Loop).Value("PingPong", M::PingPong).Value("BurstSpread", M::BurstSpread);
}

ENGINE_REFLECT(Engine::MainModule, "Engine.ParticleSystem.MainModule", Module) {
    using M = Engine::MainModule;
    // Values are stored as written and limited where they are used: a duration under 0.05 seconds
    // counts as 0.05, and a negative maxParticles as 0. The multipliers are separate fields
    // applied after the curve is evaluated, so a startSpeed of 5 with a startSpeedMultiplier of 2
    // gives 10.
    type.Struct()
        .Field("duration", &M::duration)
        .Field("loop", &M::loop)
        .Field("startDelay", &M::startDelay)
        .Field("startLifetime", &M::startLifetime)
        .Field("startLifetimeMultiplier", &M::startLifetimeMultiplier)
        .Field("startSpeed", &M::startSpeed)
        .Field("startSpeedMultiplier", &M::startSpeedMultiplier)
        .Field("startSize", &M::startSize)
        .Field("startSizeMultiplier", &M::startSizeMultiplier)
        .Field("startRotation3D", &M::startRotation3D)
        .Field("startRotationX", &M::startRotationX)
        .Field("startRotationY", &M::startRotationY)
        .Field("startRotation", &M::startRotation)
        .Field("startColor", &M::startColor)
        .Field("gravityModifier", &M::gravityModifier)
        .Field("simulationSpace", &M::simulationSpace)
        .Field("scalingMode", &M::scalingMode)
        .Field("useUnscaledTime", &M::useUnscaledTime)
        .Field("playOnAwake", &M::playOnAwake)
        .Field("maxParticles", &M::maxParticles)
        .Field("stopAction", &M::stopAction);
}

ENGINE_REFLECT(Engine::Burst, "Engine.ParticleSystem.Burst", Module) {
    using B = Engine::Burst;
    // A burst with time 1, cycleCount 3 and repeatInterval 0.5 goes off at 1, 1.5 and 2 seconds of
    // each pass through the duration, as long as the pass lasts that long. The probability is
    // tried anew for each of these.
    type.Struct()
        .Field("time", &B::time)
        .Field("count", &B::count)
        .Field("cycleCount", &B::cycleCount)
        .Field("repeatInterval", &B::repeatInterval)
        .Field("probability", &B::probability);
}

ENGINE_REFLECT(Engine::EmissionModule, "Engine.ParticleSystem.EmissionModule", Module) {
    using M = Engine::EmissionModule;
    // The rate is in particles per second and is multiplied by rateOverTimeMultiplier; a negative
    // product emits nothing. Bursts come on top of the rate, and "enabled" switches off both.
    type.Struct()
        .Field("enabled", &M::enabled)
        .Field("rateOverTime", &M::rateOverTime)
        .Field("rateOverTimeMultiplier", &M::rateOverTimeMultiplier)
        .Field("bursts", &M::bursts);
}

ENGINE_REFLECT(Engine::ShapeModule, "Engine.ParticleSystem.ShapeModule", Module) {
    using M = Engine::ShapeModule;
    // The arc is in degrees and the rotation in Euler angles. radiusThickness is clamped to 0..1
    // on use. The two speeds matter only in the Loop and PingPong modes, where they count sweeps
    // per second of the system's clock.
    type.Struct()
        .Field("enabled", &M::enabled)
        .Field("radius", &M::radius)
        .Field("radiusThickness", &M::radiusThickness)
        .Field("arc", &M::arc)
        .Field("arcMode", &M::arcMode)
        .Field("arcSpeed", &M::arcSpeed)
        .Field("radiusMode", &M::radiusMode)
        .Field("radiusSpeed", &M::radiusSpeed)
        .Field("position", &M::position)
        .Field("rotation", &M::rotation);
}

ENGINE_REFLECT(Engine::ColorOverLifetimeModule, "Engine.ParticleSystem.ColorOverLifetimeModule", Module) {
    // Multiplied with the start colour channel by channel, alpha included, so white leaves a
    // particle unchanged.
    type.Struct().Field("enabled", &Engine::ColorOverLifetimeModule::enabled).Field("color", &Engine::ColorOverLifetimeModule::color);
}

ENGINE_REFLECT(Engine::SizeOverLifetimeModule, "Engine.ParticleSystem.SizeOverLifetimeModule", Module) {
    // A factor on the start size, not a size of its own: 0.5 halves whatever the particle was born
    // with.
    type.Struct().Field("enabled", &Engine::SizeOverLifetimeModule::enabled).Field("size", &Engine::SizeOverLifetimeModule::size);
}

ENGINE_REFLECT(Engine::RotationOverLifetimeModule, "Engine.ParticleSystem.RotationOverLifetimeModule", Module) {
    using M = Engine::RotationOverLifetimeModule;
    // These rates add to the rotation a particle was born with.
    type.Struct().Field("enabled", &M::enabled).Field("x", &M::x).Field("y", &M::y).Field("z", &M::z);
}

ENGINE_REFLECT(Engine::VelocityOverLifetimeModule, "Engine.ParticleSystem.VelocityOverLifetimeModule", Module) {
    using M = Engine::VelocityOverLifetimeModule;
    // The space says how x, y and z are to be read; the step turns them into the simulation space
    // when the two differ.
    type.Struct().Field("enabled", &M::enabled).Field("x", &M::x).Field("y", &M::y).Field("z", &M::z).Field("space", &M::space);
}

ENGINE_REFLECT(Engine::TextureSheetAnimationModule, "Engine.ParticleSystem.TextureSheetAnimationModule", Module) {
    using M = Engine::TextureSheetAnimationModule;
    // Tile counts below 1 are taken as 1 on use, so an unset or zero grid still shows the whole
    // texture.
    type.Struct()
        .Field("enabled", &M::enabled)
        .Field("numTilesX", &M::numTilesX)
        .Field("numTilesY", &M::numTilesY)
        .Field("cycleCount", &M::cycleCount);
}

ENGINE_REFLECT(Engine::TrailModule, "Engine.ParticleSystem.TrailModule", Module) {
    using M = Engine::TrailModule;
    // A ratio of 1 gives every new particle a trail and 0 gives none, since the pick it is
    // compared with lies from 0 up to just below 1. "lifetime" is a factor, not seconds: 0.5 on a
    // particle born with 4 seconds makes a trail of 2 seconds.
    type.Struct()
        .Field("enabled", &M::enabled)
        .Field("ratio", &M::ratio)
        .Field("lifetime", &M::lifetime)
        .Field("minVertexDistance", &M::minVertexDistance)
        .Field("colorOverTrail", &M::colorOverTrail)
        .Field("widthOverTrail", &M::widthOverTrail)
        .Field("inheritParticleColor", &M::inheritParticleColor)
        .Field("sizeAffectsWidth", &M::sizeAffectsWidth);
}

ENGINE_REFLECT(Engine::ParticleSystem, "Engine.ParticleSystem", Module) {
    using P = Engine::ParticleSystem;
    // The field names are the keys under which a description nests its modules. The running state,
    // such as live particles, time and delay, is not among them, so a described system starts from
    // its settings alone.
    type.Base<Engine::Behaviour>()
        .Field("main", &P::main)
        .Field("emission", &P::emission)
        .Field("shape", &P::shape)
        .Field("colorOverLifetime", &P::colorOverLifetime)
        .Field("sizeOverLifetime", &P::sizeOverLifetime)
        .Field("rotationOverLifetime", &P::rotationOverLifetime)
        .Field("velocityOverLifetime", &P::velocityOverLifetime)
        .Field("textureSheetAnimation", &P::textureSheetAnimation)
        .Field("trails", &P::trails);
}

ENGINE_REFLECT(Engine::ParticleSystemRenderer, "Engine.ParticleSystemRenderer", Module) {
    using R = Engine::ParticleSystemRenderer;
    // The material is exchanged as text: reading gives its name, or an empty string when none is
    // set, and writing loads the shared material for the path.
    type.Base<Engine::WorldRenderer>().Property(
        "trailMaterial", [](const R& r) { return r.TrailMaterial() ? r.TrailMaterial()->Name() : std::string(); },
        [](R& r, std::string path) { r.SetTrailMaterial(Engine::LoadSharedMaterial(path)); });
}
