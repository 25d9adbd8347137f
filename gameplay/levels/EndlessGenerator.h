#pragma once
// Endless mode's field: a row of random elements near the top when the mode starts and
// after every landing, each row with one element the ball can surely destroy and enough
// diamonds to bring the field back to three, and now and then a random pickup in a free
// spot. Lives on the play field's object, so rows and pickups drop with the field.
#include "config/levels/ElementData.h"
#include "core/math/shapes/Circle.h"
#include "core/math/RangeInt.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kestro::Skyrondel::Elements {

class ElementFactory;

class EndlessGenerator : public Utility::Singletons::SingletonBehaviour<EndlessGenerator> {
public:
    using Area = Utility::Math::Shapes::Circle;

    static constexpr Engine::Vector2 ELEMENT_SIZE{40, 40};
    static constexpr Engine::Vector2 POWERUP_SIZE{30, 30};
    static constexpr float POWERUP_CHANCE = 0.2f;

    // One planned element with the room it takes.
    struct ElementCreationData {
        // Throws Engine::Exception for a shape id above 4: only shapes 0 to 4 have a known size.
        ElementCreationData(const SkyRondelEditor::Serialization::ElementData& data, bool hasDiamond);

        SkyRondelEditor::Serialization::ElementData ElementData;
        Utility::Math::Shapes::Circle Area;
        bool HasDiamond = false;
    };
    using Plan = std::vector<std::optional<ElementCreationData>>;

    // Enables the generator and plans the first row at the end of the frame.
    void StartEndless();
    // Turn-end action: plans the next row while endless mode runs, once the ball has been
    // launched, unless a freeze holds elements on the field.
    void OnTurnEnd();

    // Fewer new elements the fuller the field is.
    Utility::Math::RangeInt GetElementCountRange() const;
    // Plans a row of count slots (at least 3) in the top band raised by yOffset, puts its
    // elements on the field and returns their areas, in slot order.
    std::vector<Area> CreateRandomElements(int count, float yOffset);
    // The planning part of CreateRandomElements, around what stands on the field already;
    // slots left without a free spot after 50 tries stay empty.
    Plan PlanRow(int count, float yOffset) const;
    ElementCreationData CreateRandomElement(Engine::Vector3 position, bool forceDestructible, bool forceDiamond) const;
    // Around the main ball's number; below it when forceDestructible.
    static int GenerateNumber(bool forceDestructible);
    // Empties every slot that overlaps a slot of lower index.
    static void RemoveClipping(Plan& elements);
    // Places a random pickup where it overlaps none of the areas nor what stands on the field;
    // gives up after 49 tries.
    void CreatePowerup(const std::vector<Area>& elements);

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Routine EndlessStartRoutine(Engine::Ref<EndlessGenerator> self);
    static Engine::Routine LandingRoutine(Engine::Ref<EndlessGenerator> self);
    void OnLevelStart();
    // A random place in the top band raised by yOffset, in the field's own space, wherever
    // the field has dropped to.
    Engine::Vector2 RandomBandSpot(float yOffset) const;
    int ShapeCount() const;
    // The areas of the field's elements and pickups, in the field's own space.
    std::vector<Area> Occupied() const;
    static void GiveTheBallBack();

    ElementFactory* factory = nullptr;
};

} // namespace Kestro::Skyrondel::Elements
