#pragma once
// The strip at the bottom of the play field that warns that the next drop may lose the
// level. It blinks while an element lies inside its detection box, which reaches one drop
// up from the strip, or while a moving element's path would reach below the floor line
// after one more drop, and fades out once neither holds.
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class BoxCollider2D;
class Image;
} // namespace Engine

namespace Kestro::SkyRondelEditor::Serialization {
struct LevelData;
}

namespace Kestro::Skyrondel::Elements {
class Element;
}

namespace Kestro::Skyrondel::Effects {

class ElementWarning : public Engine::Behaviour {
public:
    static constexpr const char* REGION = "elementWarning";
    // The detection box's width in canvas units.
    static constexpr float BoxWidth = 360;
    static constexpr float LowestAlpha = 0.2f;
    static constexpr float AlphaSwing = 0.3f;
    // Alpha per second of the closing fade.
    static constexpr float FadeSpeed = 1;

    bool IsBlinking() const { return !contacts.empty() || !moveDanger.empty(); }
    // The box's height in canvas units: one drop in level mode, one world unit in endless mode.
    float Height() const { return height; }
    const std::vector<Engine::Ref<Elements::Element>>& Contacts() const { return contacts; }
    const std::vector<Engine::Ref<Elements::Element>>& MoveDanger() const { return moveDanger; }
    bool IsBlinkRunning() const { return blinkRoutine.IsRunning(); }

    // Rebuilds the list of moving elements whose path reaches below the floor line one drop
    // from now.
    void CheckMoving();
    void TryStartBlink();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    void SetHeight(float value);
    void OnLevelDecided(const SkyRondelEditor::Serialization::LevelData& level);
    void OnEndlessStart();
    void Forget(Elements::Element& element);
    static Engine::Routine Blink(Engine::Ref<ElementWarning> self);
    static Engine::Routine FadeOut(Engine::Ref<ElementWarning> self, float speed);

    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::BoxCollider2D> collider;
    std::vector<Engine::Ref<Elements::Element>> contacts;
    std::vector<Engine::Ref<Elements::Element>> moveDanger;
    Engine::RoutineHandle blinkRoutine;
    float height = 0;
};

} // namespace Kestro::Skyrondel::Effects
