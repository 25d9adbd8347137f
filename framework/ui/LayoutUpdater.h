#pragma once
// Collects the layout groups and size fitters of its object and its descendants once, at
// creation, grouped by depth, and marks or rebuilds their layouts: when its children change
// (as validationMode says, in the late step), after a delay, or on request. Components
// destroyed since the collection are skipped.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

#include <cstdint>
#include <vector>

namespace Kestro::Skyrondel::Utility::UI {

class LayoutUpdater : public Engine::Behaviour {
public:
    enum class ValidationMode : std::int32_t {
        ValidateByCount = 0,
        ValidateByReference = 1,
        ValidateByCall = 2,
        ValidateByTransformChange = 3,
    };

    void Awake() override;
    // Throws Exception "Unknown ValidationMode: N" for a mode outside the four.
    void LateUpdate() override;
    void OnTransformChildrenChanged() override;

    // Marks every size fitter, then every layout group, for the next layout phase.
    void ForceLayoutUpdate();
    // The same after frameDelay end-of-frame waits; 0 or less marks during the call.
    void ForceLayoutUpdate(int frameDelay);
    // The same after that many seconds of game time.
    void ForceLayoutUpdate(float secondsDelay);
    // Rebuilds every size fitter, then every layout group, now.
    void ForceLayoutUpdateImmediate();
    // Layout groups, then size fitters, then the updater itself.
    void SetEnableAllLayouts(bool state);

    // Depth 0 first; without updateChildren only depth 0 (nothing when depth 0 has none).
    std::vector<Engine::LayoutGroup*> GetLayoutGroups() const;
    std::vector<Engine::ContentSizeFitter*> GetContentSizeFitters() const;

    // Whether the number of direct children changed since the last call (stores it).
    bool ValidateCount();
    // Whether the active transforms of the object and its descendants changed since the
    // last call (stores them).
    bool ValidateReference();

    ValidationMode validationMode = ValidationMode::ValidateByCount;
    bool updateChildren = true;
    std::vector<std::vector<Engine::Ref<Engine::LayoutGroup>>> layouts;
    std::vector<std::vector<Engine::Ref<Engine::ContentSizeFitter>>> sizeFitter;

private:
    std::int32_t childCount = 0;
    std::vector<Engine::Ref<Engine::Transform>> children;
    bool hasChildren = false; // children has been stored once
    bool childrenTransformChanged = false;
};

} // namespace Kestro::Skyrondel::Utility::UI
