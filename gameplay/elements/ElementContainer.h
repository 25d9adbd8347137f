#pragma once
// The play field: the object the level's elements live under, with the list of those now
// active. It builds each decided level, runs the level clock that moving elements follow,
// drops by the level's distance at every counted turn end, reports each of its moves, lets
// every element fall away at a give-up or a return to the menu, and pushes itself back at a
// second chance. Its resting place is local zero, which the scene puts at the world origin.
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <memory>
#include <vector>

namespace Kestro::SkyRondelEditor::Serialization {
struct LevelData;
}

namespace Kestro::Skyrondel::Elements {

class Element;

class ElementContainer : public Utility::Singletons::SingletonBehaviour<ElementContainer> {
public:
    static constexpr float DropTime = 0.3f;
    static constexpr float PushBackTime = 0.5f;

    // The world movement of the field since the last report, one frame's step at a time.
    static Engine::Event<Engine::Vector3> OnAfterMove;

    const std::vector<Engine::Ref<Element>>& Elements() const { return elements; }
    // World units per counted turn.
    float DropDistance() const { return dropDistance; }
    // Set once a level is decided or started: before that, nothing moves the field.
    bool CanMove() const { return canMove; }
    // Set at the first launch of the main ball.
    bool CanDrop() const { return canDrop; }
    // Seconds of scaled time while elements were free to move, since the level began.
    float LevelTime() const { return levelTime; }

    // Empties the list, then deactivates each child carrying an element and destroys the
    // other children (at the end of the frame).
    void Clear();

    // The turn-end drop.
    void OnTurnEnd();
    // Starts the fall-away of every element on the field, last activated first; the list is
    // empty when it returns.
    void RemoveAllElements();

    static Engine::Routine MoveAnimation(Engine::Ref<ElementContainer> self, Engine::Vector3 movement, float time);
    static Engine::Routine MoveAnimation(Engine::Ref<ElementContainer> self, float time);
    static Engine::Routine RemoveElementRoutine(Engine::Ref<ElementContainer> self, Engine::Ref<Element> element);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelDecided(const SkyRondelEditor::Serialization::LevelData& level);
    void OnLevelStart();
    void OnEndlessStart();
    void OnSecondChance();
    void Add(Element& element);
    void Remove(Element& element);
    void StartRemoving(Engine::Ref<Element> element);
    void ReportMove();
    static Engine::Routine LevelPushBack(Engine::Ref<ElementContainer> self);
    static Engine::Routine EndlessPushUp(Engine::Ref<ElementContainer> self);

    std::vector<Engine::Ref<Element>> elements;
    float dropDistance = 0;
    bool canMove = false;
    bool canDrop = false;
    float levelTime = 0;
    Engine::Vector3 lastPos;
};

} // namespace Kestro::Skyrondel::Elements
