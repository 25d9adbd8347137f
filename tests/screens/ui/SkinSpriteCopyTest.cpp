/*
 * Checks that an icon takes over the picture of the equipped skin, changes with a later equip and
 * stops listening when destroyed.
 */
#include "screens/ui/SkinSpriteCopy.h"

#include "engine/scene/GameObject.h"
#include "screens/SkinFixture.h"
#include "support/EngineFixture.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

namespace {

using SkinSpriteCopyTest = SkinTest;

SkinSpriteCopy& NewCopy(SkinSpriteCopy::SpriteSelection selection) {
    auto* object = Engine::GameObject::Create("Icon", Engine::GameObject::TransformKind::Rect);
    object->AddComponent<Engine::Image>();
    auto* copy = object->AddComponent<SkinSpriteCopy>();
    copy->sprite = selection;
    return *copy;
}

TEST_F(SkinSpriteCopyTest, ShowsTheEquippedSkinsPictureAndFollowsEquipsUntilDestroyed) {
    auto leaf = Make(1, 10, "leaf");
    auto ocean = Make(2, 10, "ocean");
    // The pictures may take some frames to arrive. The wait covers the two that are compared
    // below; without it both sides could be null and match.
    ASSERT_TRUE(TestSupport::StepUntil([&] { return leaf->Sprite().Asset() && ocean->GiveUpSprite().Asset(); }));
    leaf->EquipSkin();
    SkinSpriteCopy& ball = NewCopy(SkinSpriteCopy::SpriteSelection::Default);
    SkinSpriteCopy& giveUp = NewCopy(SkinSpriteCopy::SpriteSelection::GameOver);
    TestSupport::StepFrames(1);
    EXPECT_EQ(ball.GetComponent<Engine::Image>()->Sprite().Get(), leaf->Sprite().Asset());

    // No frame is stepped after this, so the copy must change inside the EquipSkin call.
    ocean->EquipSkin();
    EXPECT_EQ(giveUp.GetComponent<Engine::Image>()->Sprite().Get(), ocean->GiveUpSprite().Asset());

    // giveUp stays alive, so the last equip still has a listener to reach.
    Engine::Object::DestroyImmediate(ball.GetGameObject());
    leaf->EquipSkin(); // a listener left behind would reach a freed component
}

} // namespace
