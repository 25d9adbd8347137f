#pragma once
// A full-canvas raycast target over everything beneath it that swallows input for a time.
// Blocks may overlap; each one lifts the block when its own time (scaled game time) is up,
// so the first to end unblocks.
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/base/Event.h"
#include "engine/ui/Button.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <utility>
#include <vector>

class Clickblocker : public Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<Clickblocker> {
public:
    float blockTime = 0.5f;

    // For blockTime seconds, or for the given time.
    void BlockClicks();
    void BlockClicks(float seconds);
    void SetBlockActive(bool active);
    // Makes every button under the canvas (inactive ones too) block input when clicked, once
    // per button however often this runs.
    void GenerateBlockCallbacks();

    void Awake() override;

    Engine::Canvas* Root() const { return root.Get(); }

private:
    static Engine::Routine Block(Engine::Ref<Clickblocker> self, float seconds);

    Engine::Ref<Engine::Canvas> root;
    Engine::Ref<Engine::Image> blocker;
    // The click listeners GenerateBlockCallbacks added, so the next run can take them off.
    Engine::Subscriptions blockCallbacks;
};
