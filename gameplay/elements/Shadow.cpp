#include "gameplay/elements/Shadow.h"

#include "core/extensions/GraphicExtension.h"
#include "core/math/VectorUtility.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <typeinfo>

using Kestro::Skyrondel::Elements::Shadow;

ENGINE_REFLECT(Shadow, "Kestro.Skyrondel.Elements.Shadow", Engine::ModuleNames::Game) { type.Base<Engine::Behaviour>(); }

namespace Kestro::Skyrondel::Elements {

namespace {
using Utility::Math::VectorUtility;

// Out of sight until the first copy of the transform.
constexpr Engine::Vector3 Hidden{1e9f, 1e9f, 0};

std::string FullTypeName(const Engine::Object& object) {
    const auto* type = Engine::TypeRegistry::Instance().Find(typeid(object));
    return type ? type->FullName() : typeid(object).name();
}
} // namespace

Engine::RectTransform* Shadow::RectTransform() const { return GetGameObject()->GetRectTransform(); }

void Shadow::Awake() {
    Behaviour::Awake();
    graphic = GetComponent<Engine::Graphic>();
}

void Shadow::OnEnable() {
    Behaviour::OnEnable();
    GetTransform().SetPosition(Hidden);
}

void Shadow::Mimic(Engine::Component& component, Engine::Vector3 offset) {
    Mimic(component, component.GetComponentInChildren<Engine::Graphic>(true), offset);
}

void Shadow::Mimic(Engine::Component& component, Engine::Graphic* copied, Engine::Vector3 offset) {
    mimicGraphic = copied;
    mimicTransform = &component.GetTransform();
    mimicking = true;
    canvasOffset = offset;
    CopyGraphic();
    graphic->SetColor(Engine::Color::Black());
    Extensions::GraphicExtension::SetAlpha(*graphic, 0);
    GetTransform().SetPosition(mimicTransform->Position() + worldOffset);
}

void Shadow::CopyGraphic() {
    // A plain transform (a ball's root) has no rectangle of its own: its image's stands in.
    const Engine::RectTransform* source = mimicTransform->GetGameObject()->GetRectTransform();
    if (!source && mimicGraphic) source = mimicGraphic->GetGameObject()->GetRectTransform();
    if (auto* own = RectTransform(); own && source) {
        const Engine::Rect rect = source->GetRect();
        own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, rect.width);
        own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, rect.height);
    }
    CopyTransform();
    if (!dynamic_cast<Engine::Image*>(mimicGraphic.Get())) {
        const Engine::Object& named = mimicGraphic ? static_cast<const Engine::Object&>(*mimicGraphic) : *mimicTransform;
        throw Engine::Exception("Unknown Graphic type: " + FullTypeName(named));
    }
    // A shadow made while its template is still being built has not looked its graphic up yet.
    if (!graphic) graphic = GetComponent<Engine::Graphic>();
    if (!graphic) graphic = GetGameObject()->AddComponent<Engine::Image>();
    if (!dynamic_cast<Engine::Image*>(graphic.Get())) throw Engine::Exception("Unknown Graphic type: " + FullTypeName(*graphic));
    CopySprite();
    graphic->SetRaycastTarget(false);
}

void Shadow::CopySprite() {
    auto* own = dynamic_cast<Engine::Image*>(graphic.Get());
    auto* copied = dynamic_cast<Engine::Image*>(mimicGraphic.Get());
    if (own && copied && own->Sprite().Get() != copied->Sprite().Get()) own->SetSprite(copied->Sprite());
}

void Shadow::CopyTransform() {
    // Converted at every copy: a scene's objects wake before its canvas has been laid out
    // to the screen, and the canvas's scale may change later.
    worldOffset = VectorUtility::ScaleLocalToWorld(canvasOffset);
    auto& transform = GetTransform();
    transform.SetRotation(mimicTransform->Rotation());
    const Engine::Transform* parent = transform.Parent();
    const float parentScale = parent ? parent->LossyScale().x : 1;
    transform.SetLocalScale(mimicTransform->LossyScale() / parentScale);
    transform.SetPosition(mimicTransform->Position() + worldOffset);
}

void Shadow::LateUpdate() {
    if (!mimicking) return;
    if (!mimicTransform) {
        // The copied object is gone, and so is the reason for this shadow.
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    if (!graphic || !mimicGraphic) return;
    Extensions::GraphicExtension::SetAlpha(*graphic, mimicGraphic->Color().a * MAXOPACITY);
    // Nothing resets a transform's change flag, so the copy follows every frame.
    CopyTransform();
    CopySprite();
}

} // namespace Kestro::Skyrondel::Elements
