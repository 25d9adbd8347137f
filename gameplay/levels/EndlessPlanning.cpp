// How endless rows are drawn: numbers, shapes, turns and places of their elements.
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/levels/EndlessGenerator.h"
#include "gameplay/pickups/PowerupHolderBase.h"
#include "gameplay/player/Player.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <set>

namespace Kestro::Skyrondel::Elements {

namespace {
using SkyRondelEditor::Serialization::ElementData;

constexpr int Tries = 50;
constexpr int FieldDiamonds = 3;
constexpr float BandBase = 250;
constexpr float BandHalfWidth = 160;
constexpr float BandHeight = 20;
constexpr float MaxScaleChange = 0.25f;
constexpr int TurnSteps = 8;
constexpr float TurnStep = 45;
constexpr int SelfRotationFrom = 30;
constexpr float FullTurn = 360;
constexpr int ColorIds = 6;

// Round shapes and squares fit their width; the others need the diagonal.
float AreaRadius(const ElementData& data) {
    // Only Scale.x is read, so a caller with uneven scales has to put the larger one there first,
    // as Occupied does. At scale 1 a round shape or square gets 20, and the shapes that need the
    // diagonal about 28.3.
    const float half = data.Scale.x * EndlessGenerator::ELEMENT_SIZE.x * 0.5f;
    switch (data.ShapeId) {
    case 0:
    case 1: return half;
    case 2:
    case 3:
    case 4: return half * std::sqrt(2.0f);
    default: throw Engine::Exception(fmt::format("No area known for shape {0}", data.ShapeId));
    }
}

// Both ends drawn, like every id and step count of a row.
int Inclusive(int low, int high) { return Engine::Random::Range(low, high + 1); }

// One chance in oneIn: Chance(4) holds for one of the four equally likely draws 0 to 3.
bool Chance(int oneIn) { return Engine::Random::Range(0, oneIn) == 0; }

int DiamondsOnTheField() {
    auto* field = ElementContainer::Instance();
    if (!field) return 0;
    return static_cast<int>(std::count_if(field->Elements().begin(), field->Elements().end(), [](const auto& element) {
        return element && element->HasDiamond && !element->IsDestroyedInPlay();
    }));
}

// The slots that get a diamond, so that the field holds three again.
std::set<int> DiamondSlots(int count) {
    // With one diamond in play and five slots, two are wanted. The cap at count lets the loop
    // below end, since a set of slot indices cannot grow beyond count; with three or more diamonds
    // in play the result is zero or negative and the set stays empty.
    const int wanted = std::min(FieldDiamonds - DiamondsOnTheField(), count);
    std::set<int> slots;
    while (static_cast<int>(slots.size()) < wanted) slots.insert(Engine::Random::Range(0, count));
    return slots;
}
} // namespace

EndlessGenerator::ElementCreationData::ElementCreationData(const SkyRondelEditor::Serialization::ElementData& data,
                                                           bool hasDiamond)
    : ElementData(data), Area(data.LocalPos(), AreaRadius(data)), HasDiamond(hasDiamond) {}

Utility::Math::RangeInt EndlessGenerator::GetElementCountRange() const {
    // Pooled elements off the field stay children of the field: only those in play count.
    const auto& children = GetGameObject()->Children();
    const auto c = std::count_if(children.begin(), children.end(), [](const auto& child) { return child->ActiveSelf(); });
    // The limits are tested from the emptiest field up and the first match wins, so five active
    // children give {3, 5}.
    if (c <= 1) return {6, 7};
    if (c <= 4) return {4, 6};
    if (c <= 9) return {3, 5};
    if (c <= 14) return {3, 4};
    return {3, 3};
}

// What already stands on the field, in the field's own space, where the planned rows live
// too: a drop or a push-back moves them all alike.
std::vector<EndlessGenerator::Area> EndlessGenerator::Occupied() const {
    std::vector<Area> taken;
    if (const auto* field = ElementContainer::Instance()) {
        for (const auto& element : field->Elements()) {
            if (!element || element->IsDestroyedInPlay()) continue;
            // A copy, so the changes to scale and place below leave the element's own record
            // alone.
            auto data = element->Data;
            // A stretched or mirrored element is measured by its longer side: scales of -0.5 and
            // 1.2 count as 1.2.
            data.Scale.x = std::max(std::abs(data.Scale.x), std::abs(data.Scale.y));
            // The place comes from the transform, because a moving element may have left the one
            // in its record.
            const Engine::Vector3 at = element->GetTransform().LocalPosition();
            data.SetLocalPos({at.x, at.y});
            taken.push_back(ElementCreationData(data, false).Area);
        }
    }
    for (auto* pickup : GetComponentsInChildren<Powerups::PowerupHolderBase>()) {
        if (pickup->IsDestroyed()) continue;
        const Engine::Vector3 at = pickup->GetTransform().LocalPosition();
        // The full width of 30 serves as the radius, so a pickup keeps more room around it than
        // its half width of 15.
        taken.emplace_back(Engine::Vector2{at.x, at.y}, POWERUP_SIZE.x);
    }
    return taken;
}

EndlessGenerator::Plan EndlessGenerator::PlanRow(int count, float yOffset) const {
    // The destructible slot and the diamond slots are drawn once, before the attempts, so a slot
    // that has to be drawn again keeps its role.
    const int destructible = Engine::Random::Range(0, count);
    const auto diamonds = DiamondSlots(count);
    const auto taken = Occupied();
    const auto blocked = [&taken](const ElementCreationData& slot) {
        return std::any_of(taken.begin(), taken.end(), [&slot](const Area& area) { return slot.Area.Overlaps(area); });
    };
    Plan plan(static_cast<std::size_t>(std::max(count, 0)));
    for (int attempt = 0; attempt < Tries; ++attempt) {
        for (int j = 0; j < count; ++j) {
            // A slot that survived the earlier attempts keeps its element; only empty ones are
            // drawn again.
            if (plan[j]) continue;
            const Engine::Vector2 spot = RandomBandSpot(yOffset);
            plan[j].emplace(CreateRandomElement({spot.x, spot.y, 0}, j == destructible, diamonds.count(j) > 0));
            // This tests against what stands on the field only; overlaps within the row are left
            // to RemoveClipping, once the slots have been filled.
            if (blocked(*plan[j])) plan[j].reset();
        }
        // Runs after the filling in each attempt, the last one included, so the returned plan
        // holds no two overlapping elements. A newly filled slot can push out one of higher index
        // that had been kept.
        RemoveClipping(plan);
        if (std::all_of(plan.begin(), plan.end(), [](const auto& slot) { return slot.has_value(); })) break;
    }
    return plan;
}

Engine::Vector2 EndlessGenerator::RandomBandSpot(float yOffset) const {
    // Taking off the field's own height keeps the band in place while the field drops: with the
    // field at -100 and no offset, local heights run from 350 to 370.
    const float bottom = BandBase - GetTransform().LocalPosition().y + yOffset;
    return {Engine::Random::Range(-BandHalfWidth, BandHalfWidth), Engine::Random::Range(bottom, bottom + BandHeight)};
}

EndlessGenerator::ElementCreationData EndlessGenerator::CreateRandomElement(Engine::Vector3 position, bool forceDestructible,
                                                                            bool forceDiamond) const {
    ElementData data;
    // The number comes first because the self-rotation below depends on it.
    data.TrueNumber = GenerateNumber(forceDestructible);
    const float scale = Engine::Random::Range(1 - MaxScaleChange, 1 + MaxScaleChange);
    data.Scale = {scale, scale};
    // One element in four is turned, by a multiple of 45 degrees from 45 to 360; the last looks
    // the same as no turn.
    data.Rotation = Chance(4) ? TurnStep * static_cast<float>(Inclusive(1, TurnSteps)) : 0;
    data.SelfRotationSpeed = data.TrueNumber >= SelfRotationFrom && Chance(5) ? Engine::Random::Range(0.0f, FullTurn) : 0;
    data.ShapeId = Engine::Random::Range(0, ShapeCount());
    data.ColorId = Inclusive(1, ColorIds);
    data.SetLocalPos({position.x, position.y});
    return {data, forceDiamond};
}

int EndlessGenerator::GenerateNumber(bool forceDestructible) {
    const auto* ball = PlayerManagement::Player::Instance();
    const int level = ball ? ball->Level() : 1;
    // The upper end of the draw is left out. At level 10 the low end is 8, so a forced number is 8
    // or 9 and a free one 8 to 14. At level 1 both ends are 1 and the number is 1.
    const int low = level == 1 ? 1 : static_cast<int>(std::floor(static_cast<float>(level) * 0.8f));
    const int high = forceDestructible ? level : static_cast<int>(static_cast<float>(level) * 1.5f);
    return high <= low ? low : Engine::Random::Range(low, high);
}

void EndlessGenerator::RemoveClipping(Plan& elements) {
    // Going from the last slot down settles each conflict in favour of the lower index. If 0
    // overlaps 1 and 1 overlaps 2, then 2 goes because of 1, 1 goes because of 0, and 0 stays. The
    // test before the decrement also copes with an empty plan.
    for (std::size_t i = elements.size(); i-- > 0;) {
        if (!elements[i]) continue;
        for (std::size_t j = 0; j < elements.size(); ++j) {
            if (j == i || !elements[j] || !elements[i]->Area.Overlaps(elements[j]->Area)) continue;
            elements[i].reset();
            break;
        }
    }
}

} // namespace Kestro::Skyrondel::Elements
