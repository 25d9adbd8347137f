/*
 * Builds a child object holding one image per skeleton part, then colours and moves those images
 * from the SkeletonData. Skin, scale and animation may be set before or after Initialize, because
 * the component stores them and applies them again at the end of a build. Update advances the
 * clock and Pose writes the result to the images, which pair with the data's parts by index.
 */
#include "platform/skeleton/SkeletonFigure.h"

#include "engine/base/Console.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

using Platform::SkeletonFigure;

ENGINE_REFLECT(SkeletonFigure, "Platform.SkeletonFigure", Engine::ModuleNames::Platform) {
    type.Base<Engine::Behaviour>()
        .Field("skeletonData", &SkeletonFigure::skeletonData)
        .Field("initialSkin", &SkeletonFigure::initialSkin);
}

namespace Platform {

void SkeletonFigure::Initialize(bool overwrite) {
    // Without overwrite an existing figure is kept whole. With it, the old figure is destroyed and
    // the image list emptied first, since leftover entries would shift the pairing with the parts.
    if (root && !overwrite) return;
    if (auto* old = root.Get()) Engine::Object::Destroy(old);
    images.clear();
    const SkeletonData* data = skeletonData.Get();
    if (!data) {
        Engine::Console::Report(Engine::ConsoleSeverity::Warning, "The skeleton figure has no skeleton data", this);
        return;
    }
    auto* figure = Engine::GameObject::Create("Skeleton", Engine::GameObject::TransformKind::Rect);
    figure->SetParent(GetGameObject(), false);
    figure->GetRectTransform()->SetSizeDelta({0, 0});
    root = figure;
    for (const SkeletonPart& part : data->parts) {
        auto* object = Engine::GameObject::Create(part.name, Engine::GameObject::TransformKind::Rect);
        object->SetParent(figure, false);
        object->GetRectTransform()->SetSizeDelta(part.size);
        auto* image = object->AddComponent<Engine::Image>();
        image->SetSpritePath(part.sprite);
        image->SetRaycastTarget(false);
        images.emplace_back(image);
    }
    // A skin already chosen through SetSkin outlives a rebuild; initialSkin only fills an empty
    // one.
    if (skin.empty()) skin = initialSkin;
    SetScaleY(scaleY);
    Tint();
    Pose();
}

void SkeletonFigure::SetSkin(const std::string& name) {
    const SkeletonData* data = skeletonData.Get();
    if (!data || !data->skins.count(name)) {
        Engine::Console::Report(Engine::ConsoleSeverity::Warning, "The skeleton has no skin \"" + name + "\"; keeping \"" + skin + "\"", this);
        return;
    }
    skin = name;
    Tint();
}

void SkeletonFigure::SetScaleY(float value) {
    scaleY = value;
    // The vertical scale sits on the figure's root, apart from the parts' own scales, so Pose does
    // not overwrite it.
    if (auto* figure = root.Get()) figure->GetTransform().SetLocalScale({1, value, 1});
}

// The track number is ignored. Playing the same name again restarts it from 0, and posing at once
// avoids waiting for the next Update with the old pose.
void SkeletonFigure::SetAnimation(int, const std::string& name, bool looped) {
    const SkeletonData* data = skeletonData.Get();
    if (!data || !data->animations.count(name)) {
        Engine::Console::Report(Engine::ConsoleSeverity::Warning, "The skeleton has no animation \"" + name + "\"", this);
        return;
    }
    animation = name;
    loop = looped;
    time = 0;
    Pose();
}

void SkeletonFigure::Update() {
    if (animation.empty()) return;
    time += Engine::Time::DeltaTime();
    Pose();
}

void SkeletonFigure::Pose() {
    const SkeletonData* data = skeletonData.Get();
    if (!data || animation.empty()) return;
    // at throws for an unknown name. SetAnimation checked the name against the data, so
    // skeletonData must go on holding that animation while it plays.
    const SkeletonAnimation& playing = data->animations.at(animation);
    for (std::size_t i = 0; i < images.size() && i < data->parts.size(); ++i) {
        Engine::Image* image = images[i].Get();
        if (!image) continue;
        // A part without keys in this animation gets the default key, which undoes whatever an
        // earlier animation left on it.
        const SkeletonKey key = SkeletonData::Pose(playing, data->parts[i].name, time, loop);
        auto& transform = *image->GetGameObject()->GetRectTransform();
        transform.SetAnchoredPosition(key.offset);
        transform.SetLocalEulerAngles({0, 0, key.rotation});
        transform.SetLocalScale({key.scale, key.scale, 1});
    }
}

void SkeletonFigure::Tint() {
    const SkeletonData* data = skeletonData.Get();
    if (!data) return;
    const auto colours = data->skins.find(skin);
    if (colours == data->skins.end()) return;
    for (std::size_t i = 0; i < images.size() && i < data->parts.size(); ++i) {
        Engine::Image* image = images[i].Get();
        const auto colour = colours->second.find(data->parts[i].slot);
        // A slot the skin does not list leaves its image's colour as it was.
        if (image && colour != colours->second.end()) image->SetColor(colour->second);
    }
}

} // namespace Platform
