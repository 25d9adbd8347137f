/*
 * Turns three curves into one vector per particle and expresses it in the chosen frame of
 * reference. Both Evaluate methods work alike: they refuse an inactive provider, sample the curves
 * through Values, then switch on context. Only the System and SystemInverse contexts touch the
 * system reference, which must be set by then; ParticleInstanceModule does that in Reinitialize.
 */
#include "gameplay/effects/ParticleProviders.h"

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace {
using namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions;

// Both provider types inherit the same fields, so one template registers them. The system
// reference is not among them, as it is handed over at run time.
template <class P>
void DescribeProvider(Engine::TypeBuilder<P>& type) {
    type.Struct()
        .Field("active", &P::active)
        .Field("x", &P::x)
        .Field("y", &P::y)
        .Field("z", &P::z)
        .Field("context", &P::context);
}
} // namespace

ENGINE_REFLECT(Context, "Kestro.Skyrondel.Effects.ParticleSystemExtensions.Context", Engine::ModuleNames::Game) {
    type.Value("Particle", Context::Particle)
        .Value("System", Context::System)
        .Value("SystemInverse", Context::SystemInverse)
        .Value("World", Context::World);
}

ENGINE_REFLECT(RotationProvider, "Kestro.Skyrondel.Effects.ParticleSystemExtensions.RotationProvider",
               Engine::ModuleNames::Game) {
    DescribeProvider(type);
}

ENGINE_REFLECT(VelocityProvider, "Kestro.Skyrondel.Effects.ParticleSystemExtensions.VelocityProvider",
               Engine::ModuleNames::Game) {
    DescribeProvider(type);
}

namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions {

namespace {
// Throws when no system is set instead of falling back to an unrotated frame. Particle and World
// contexts never come here, so they work without a system.
const Engine::Transform& SystemTransform(const ParticleProvider& provider) {
    const Engine::ParticleSystem* owner = provider.system.Get();
    if (!owner) throw Engine::NullReferenceException();
    return owner->GetTransform();
}

// Marked noreturn so that the Evaluate methods can end with this call and no return value. It is
// reached when context holds a number outside the enum.
[[noreturn]] void ThrowUnknownContext() { throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "context"); }
} // namespace

Engine::Vector3 ParticleProvider::Values(float time, float lerp) const {
    // All axes share one time and one lerp, so a random pick lands at the same relative place
    // between the bounds on x, y and z.
    return {x.Evaluate(time, lerp), y.Evaluate(time, lerp), z.Evaluate(time, lerp)};
}

Engine::Vector3 RotationProvider::Evaluate(float time, float lerp, const Engine::Particle& particle) const {
    if (!active) throw Engine::InvalidOperationException("RotationProvider wasn't active");
    const Engine::Vector3 v = Values(time, lerp);
    switch (context) {
    // Adds to the rotation the particle already has: 5 on top of 30 gives 35. The module writes
    // the result back, so a following call starts from 35.
    case Context::Particle: return v + particle.rotation3D;
    // The angles are added axis by axis and not combined as rotations. With a curve value of 10
    // and a system angle of 90, System gives 100 and SystemInverse gives -80.
    case Context::System: return v + SystemTransform(*this).EulerAngles();
    case Context::SystemInverse: return v - SystemTransform(*this).EulerAngles();
    case Context::World: return v;
    }
    ThrowUnknownContext();
}

Engine::Vector3 VelocityProvider::Evaluate(float time, float lerp, const Engine::Particle& particle) const {
    if (!active) throw Engine::InvalidOperationException("Vectorprovider wasn't active");
    const Engine::Vector3 v = Values(time, lerp);
    switch (context) {
    // Turns the vector by the particle's rotation and keeps its length: (0, 1, 0) on a particle
    // rotated 90 degrees about z becomes (-1, 0, 0).
    case Context::Particle: return Engine::Quaternion::Euler(particle.rotation3D) * v;
    case Context::System: return SystemTransform(*this).InverseTransformPoint(v);
    case Context::SystemInverse: return SystemTransform(*this).TransformVector(v);
    case Context::World: return v;
    }
    ThrowUnknownContext();
}

} // namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions
