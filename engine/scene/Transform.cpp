/*
 * Keeps a transform's local values and derives its world pose from them on demand. Setters store a
 * changed value and mark the subtree dirty; reading a matrix recomputes it, climbing through the
 * parents as far as they are dirty. Parent, child and sibling queries go to the GameObject, since
 * no link is stored here, so those calls need an owning object.
 */
#include "engine/scene/Transform.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"

#include <limits>

namespace Engine {
void Transform::SetLocalPosition(Vector3 value) {
    // An equal value leaves the cached matrices and the change count alone.
    if (localPosition == value) return;
    localPosition = value;
    MarkWorldChanged();
}

void Transform::SetLocalRotation(Quaternion value) {
    if (localRotation == value) return;
    localRotation = value;
    MarkWorldChanged();
}

void Transform::SetLocalScale(Vector3 value) {
    if (localScale == value) return;
    localScale = value;
    MarkWorldChanged();
}

// A dirty transform's descendants are dirty too, so the walk stops at one already marked;
// their counts grew when they were marked and nobody has read their pose since.
void Transform::MarkWorldChanged() {
    // Counted before the dirty test, so a second change with no read in between still shows.
    ++changeCount;
    if (dirty) return;
    dirty = true;
    if (GameObject* object = GetGameObject())
        for (const auto& child : object->Children()) child->GetTransform().MarkWorldChanged();
}

void Transform::Recompute() const {
    Transform* parent = Parent();
    // Read through the virtual getter, not the field, so a derived transform can compute its
    // position.
    const Vector3 position = LocalPosition();
    localToWorld = Matrix4x4::TRS(position, localRotation, localScale);
    worldToLocal = Matrix4x4::InverseTRS(position, localRotation, localScale);
    if (parent) {
        // Reading the parent's matrix cleans the parent first, so a clean transform never has a
        // dirty ancestor; MarkWorldChanged relies on that to stop early. The inverse takes the
        // reverse order: with a parent at x 10 scaled by 2, local x 3 becomes 16, and 16 goes back
        // to 6, then 3.
        localToWorld = parent->LocalToWorldMatrix() * localToWorld;
        worldToLocal = worldToLocal * parent->WorldToLocalMatrix();
    }
    dirty = false;
}

// The reference is to the cache, which a later recompute overwrites; copy the matrix to keep a
// pose.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (dirty) Recompute();
    return localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    if (dirty) Recompute();
    return worldToLocal;
}

Vector3 Transform::Position() const { return LocalToWorldMatrix().Translation(); }

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

// Multiplied up the chain on each call rather than taken from the matrix, where scale is mixed in.
Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = Parent();
    // Undoes the parent's turn: under a parent at 90 degrees about z, a world turn of 120 about z
    // is stored as 30.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation * turn);
    else SetRotation(turn * Rotation());
}

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject()->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

Transform* Transform::Root() const { return &GetGameObject()->Root()->GetTransform(); }

std::size_t Transform::ChildCount() const { return GetGameObject()->ChildCount(); }

Transform* Transform::GetChild(std::size_t index) const { return &GetGameObject()->GetChild(index)->GetTransform(); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = GetGameObject()->FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

int Transform::SiblingIndex() const { return GetGameObject()->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { GetGameObject()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { GetGameObject()->SetSiblingIndex(std::numeric_limits<int>::max()); }

} // namespace Engine
