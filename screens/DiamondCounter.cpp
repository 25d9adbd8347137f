/*
 * Shows the diamond count as text and keeps a tracker on the glyph inside it. A change of the
 * shown count rewrites the label and looks up the glyph's index again; Update turns that index
 * into a world position and moves the tracker there, which is the transform that flying diamonds
 * aim at. StartWiggle is separate from the count and only animates the scale.
 */
#include "screens/DiamondCounter.h"

#include "config/playerdata/User.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

#include <fmt/format.h>

using Kestro::Skyrondel::UI::Diamonds::DiamondCounter;

ENGINE_REFLECT(DiamondCounter, "Kestro.Skyrondel.UI.Diamonds.DiamondCounter", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DiamondCounter>>()
        .Field("template", &DiamondCounter::textTemplate)
        .Field("starTracker", &DiamondCounter::starTracker);
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
Engine::RoutineHandle ScaleTo(DiamondCounter& counter, Engine::Vector3 scale) {
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    tween->SetTargetScale(scale);
    tween->SetAnimationTime(DiamondCounter::WiggleSeconds);
    return Extensions::BehaviourAnimationExtension::RunAnimation(counter, tween, &counter.GetTransform());
}
} // namespace

void DiamondCounter::Awake() {
    SingletonBehaviour::Awake();
    if (GetTransform().ChildCount() > 1) center = GetTransform().GetChild(1);
    text = GetComponent<Engine::Text>();
    // The first text comes from the wallet's count; later ones come from the shown count, which
    // landings raise one by one.
    Show(User::Current().DiamondCount());
    Listen(User::OnShownDiamondsChanged, ENGINE_BIND(this, DiamondCounter, User_OnDiamondCountChanged));
}

void DiamondCounter::Show(std::int32_t count) {
    // The template is a field set at run time, so fmt checks it only when formatting and throws on
    // a malformed one. With the default template, 12 becomes "12<sprite=0>".
    if (text) text->SetText(fmt::format(fmt::runtime(textTemplate), count));
}

void DiamondCounter::User_OnDiamondCountChanged(std::int32_t shown, std::int32_t) {
    Show(shown);
    if (!text) return;
    const auto& characters = text->GetTextInfo().characters;
    // Searches from the back, so the last sprite wins. With the default template the glyph has
    // index 2 after "12" and index 3 after "100"; if no sprite is found, the old index stays.
    for (int i = static_cast<int>(characters.size()) - 1; i >= 0; --i) {
        if (!characters[i].isSprite) continue;
        spriteIndex = i;
        break;
    }
}

Engine::Vector3 DiamondCounter::StarPosition() const {
    if (!text) return GetTransform().Position();
    const auto& characters = text->GetTextInfo().characters;
    // The index dates from the last count change, so it is checked against the present characters
    // before use.
    if (spriteIndex < 0 || spriteIndex >= static_cast<int>(characters.size())) return GetTransform().Position();
    const Engine::CharacterInfo& glyph = characters[spriteIndex];
    const Engine::Vector2 middle = glyph.bottomLeft + (glyph.topRight - glyph.bottomLeft) / 2;
    return GetTransform().TransformPoint({middle.x, middle.y, 0});
}

void DiamondCounter::Update() {
    if (auto* tracker = starTracker.Get()) tracker->SetPosition(StarPosition());
}

void DiamondCounter::StartWiggle() { StartRoutine(Wiggle(this)); }

Engine::Routine DiamondCounter::Wiggle(Engine::Ref<DiamondCounter> self) {
    // The squash and the return take WiggleSeconds each, 0.2 s together. Both targets are absolute
    // scales, so wiggles that overlap do not add up.
    co_yield ScaleTo(*self, {1.2f, 0.8f, 1});
    if (self) co_yield ScaleTo(*self, {1, 1, 1});
}

} // namespace Kestro::Skyrondel::UI::Diamonds
