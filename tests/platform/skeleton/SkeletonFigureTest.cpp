// The desktop skeleton stand-in: its figure asset, its skins and its poses.
#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonFigure.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Platform::SkeletonData;
using Platform::SkeletonFigure;
using TestSupport::StepFrames;

TEST(SkeletonData, PosesAreLinearBetweenKeysHeldOnceAndWrappedWhenLooped) {
    // The first key leaves out its scale, which then counts as 1. Halfway to the second key's 2
    // this gives 1.5, just as the offset gives 5 and the rotation 45.
    auto data = SkeletonData::Parse(R"({"parts": [], "skins": {}, "animations": {"a": {"duration": 1, "keys": {
        "arm": [{"t": 0, "offset": [0, 0], "rotation": 0}, {"t": 1, "offset": [10, 20], "rotation": 90, "scale": 2}]}}}})");
    const auto& a = data->animations.at("a");
    const auto half = SkeletonData::Pose(a, "arm", 0.5f, false);
    EXPECT_FLOAT_EQ(half.offset.x, 5);
    EXPECT_FLOAT_EQ(half.rotation, 45);
    EXPECT_FLOAT_EQ(half.scale, 1.5f);
    // Past the end without looping, the last key holds, so y stays 20. Looped, 3.25 s wraps to
    // 0.25 s of the 1 s animation, and a quarter of 20 is 5.
    EXPECT_FLOAT_EQ(SkeletonData::Pose(a, "arm", 3.25f, false).offset.y, 20);
    EXPECT_FLOAT_EQ(SkeletonData::Pose(a, "arm", 3.25f, true).offset.y, 5);
    EXPECT_FLOAT_EQ(SkeletonData::Pose(a, "leg", 0.5f, false).scale, 1) << "a part without keys rests";
    // Leaving out the skins and animations is a format error, and so is a colour given as a word
    // in the next line.
    EXPECT_THROW(SkeletonData::Parse(R"({"parts": []})"), Engine::FormatException);
    EXPECT_THROW(SkeletonData::Parse(R"({"parts": [], "skins": {"x": {"body": "red"}}, "animations": {}})"), Engine::FormatException);
}

TEST(SkeletonFigure, DrawsItsPartsInTheSkinsColoursAndKeepsItsSkinForAnUnknownName) {
    TestSupport::LogCapture log;
    auto* object = Engine::GameObject::Create("Figure", Engine::GameObject::TransformKind::Rect);
    auto* figure = object->AddComponent<SkeletonFigure>();
    figure->skeletonData = Engine::Resources::Load<SkeletonData>("Skins/Character/skeleton");
    figure->initialSkin = "plain";
    figure->Initialize(false);
    const SkeletonData& data = *figure->skeletonData.Get();
    const auto images = object->GetComponentsInChildren<Engine::Image>();
    // One image per part is what makes the shared index below valid, so the test stops here if the
    // counts differ.
    ASSERT_EQ(images.size(), data.parts.size());
    EXPECT_EQ(figure->SkinName(), "plain");

    figure->SetSkin("fire");
    // Images follow the order of the parts, and a skin maps a part's slot, not its name, to a
    // colour.
    EXPECT_EQ(images[0]->Color(), data.skins.at("fire").at(data.parts[0].slot));
    figure->SetSkin("dragon");
    EXPECT_EQ(figure->SkinName(), "fire");
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "no skin \"dragon\""));

    figure->SetScaleY(-1);
    figure->SetAnimation(0, "start", false);
    StepFrames(20); // past the entrance: every part on its last key
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Both at calls throw on a missing entry, so the asset's "start" animation needs keys for
        // each part.
        const auto last = data.animations.at("start").keys.at(data.parts[i].name).back();
        EXPECT_EQ(images[i]->GetGameObject()->GetRectTransform()->AnchoredPosition(), last.offset) << data.parts[i].name;
    }
    // The flip is applied once, on the images' common parent, and so leaves the positions checked
    // above unchanged.
    EXPECT_EQ(images[0]->GetTransform().Parent()->LocalScale().y, -1);
    figure->Initialize(false);
    EXPECT_EQ(object->GetComponentsInChildren<Engine::Image>().size(), images.size()) << "kept, not built twice";
}

} // namespace
