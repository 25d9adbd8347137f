#pragma once
// Holds chosen public properties of a transform (by name, any case: "Position",
// "localScale") at their values from the start, writing them back at the end of every
// frame for a time. An unknown name fails at the start with MissingMemberException; a
// name given twice fails as a duplicate.
#include "engine/reflection/Box.h"
#include "engine/scene/Transform.h"
#include "framework/animations/AnimationData.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class PropertyInfo;
}

namespace Kestro::Skyrondel::Utility::Animations {

class TransformLock : public AnimationDataOf<Engine::Transform> {
public:
    TransformLock(float time, std::vector<std::string> lockedMembers);

    bool RunInLateUpdate() const override { return true; }
    void Start() override;
    void Update() override;

private:
    std::vector<std::string> propertyNames;
    std::vector<std::pair<const Engine::PropertyInfo*, Engine::Box>> values;
};

} // namespace Kestro::Skyrondel::Utility::Animations
