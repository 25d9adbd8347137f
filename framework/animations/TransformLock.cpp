/*
 * Freezes properties chosen by name, using reflection. Start resolves each name and stores the
 * property with its present value; Update only writes the stored pairs back, so names are not
 * looked up again on each frame.
 */
#include "framework/animations/TransformLock.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/MemberInfo.h"
#include "engine/reflection/TypeInfo.h"

#include <algorithm>

namespace Kestro::Skyrondel::Utility::Animations {
namespace {
Engine::Box Boxed(Engine::Transform& transform) {
    return Engine::Box::EngineObject(std::const_pointer_cast<Engine::Object>(transform.shared_from_this()));
}
} // namespace

TransformLock::TransformLock(float time, std::vector<std::string> lockedMembers)
    : propertyNames(std::move(lockedMembers)) {
    SetAnimationTime(time);
}

void TransformLock::Start() {
    // A second run takes fresh values; without this the old entries would count as duplicates.
    values.clear();
    Engine::Box target = Boxed(TargetOrThrow());
    const Engine::TypeInfo* type = target.Type();
    for (const std::string& name : propertyNames) {
        const Engine::PropertyInfo* property = type->GetProperty(
            name, Engine::BindingFlags::Public | Engine::BindingFlags::Instance | Engine::BindingFlags::IgnoreCase);
        if (!property) throw Engine::MissingMemberException("Member '" + type->FullName() + "." + name + "' not found.");
        // Properties are compared rather than names, because the lookup ignores case: "position"
        // and "Position" find the same property and clash.
        bool stored = std::any_of(values.begin(), values.end(), [&](const auto& entry) { return entry.first == property; });
        if (stored)
            throw Engine::ArgumentException("An item with the same key has already been added. Key: " + property->Name());
        values.emplace_back(property, property->GetValue(target));
    }
}

void TransformLock::Update() {
    Engine::Box target = Boxed(TargetOrThrow());
    // Values are written in the order the names were given, so where two properties affect each
    // other the later one has the last word.
    for (const auto& [property, value] : values) property->SetValue(target, value);
}

} // namespace Kestro::Skyrondel::Utility::Animations
