/*
 * Builds the object tree and keeps it consistent while user callbacks run in the middle of
 * changes. Parents and scenes own their objects through shared pointers and the links upward are
 * plain ones, so a move takes the owning pointer out of the old container and hands it to the new
 * one. Activity is cached in activeInHierarchy, and RefreshActiveInHierarchy pushes changes down
 * the tree, waking, enabling or disabling behaviours on the way. Destruction tears down the whole
 * tree before detaching it.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WalkSnapshot.h"
#include "engine/math/SafeDivide.h"
#include "engine/scene/AwakeScope.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Engine {
namespace {
// Splits "a/b/c" into its first name and the rest.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    // Both "a" and "a/" give "a" with an empty rest, while "/a" gives an empty first name and the
    // rest "a".
    auto slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

GameObject* FindActiveByName(const GameObject& root, std::string_view name) {
    GameObject* found = nullptr;
    root.WalkDepthFirst(false, [&](const GameObject& object) {
        if (object.Name() == name) found = const_cast<GameObject*>(&object);
        // False ends the walk, so the first match in depth-first order is kept.
        return found == nullptr;
    });
    return found;
}
} // namespace

GameObject::GameObject(std::string name, TransformKind kind) : Object(std::move(name)) {
    std::shared_ptr<Transform> made;
    if (kind == TransformKind::Rect) {
        auto rect = std::make_shared<RectTransform>();
        rectTransform = rect.get();
        made = std::move(rect);
    } else {
        made = std::make_shared<Transform>();
    }
    made->owner = this;
    transform = made.get();
    // Attached directly, because AddComponent refuses a Transform; this makes it the first
    // component.
    components.push_back(std::move(made));
}

GameObject* GameObject::Create(std::string name, TransformKind kind) {
    return CreateIn(SceneManager::ActiveScene(), std::move(name), kind);
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name, TransformKind kind) {
    auto object = std::make_shared<GameObject>(std::move(name), kind);
    // Taken before the move empties the shared pointer; from then on the scene owns the object.
    GameObject* raw = object.get();
    scene.AddRoot(std::move(object));
    return raw;
}

// Asking the root means that a tree can change scenes without an update to its descendants.
Scene* GameObject::GetScene() const { return Root()->scene; }

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31)
        throw ArgumentOutOfRangeException("A layer must be between 0 and 31, not " + std::to_string(value) + ".");
    layer = value;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf && (!parent || parent->activeInHierarchy);
    // An unchanged result ends the walk here: under an inactive parent, switching a child off and
    // on leaves its value false, and its subtree is not visited.
    if (now == activeInHierarchy) return;
    // Stored before the callbacks and the walk below, since behaviours and children both read it.
    activeInHierarchy = now;
    HierarchyChanges::Mark();
    // An object built inactive creates its behaviours when it first becomes active.
    ForEachBehaviour([now](Behaviour& behaviour) {
        if (!now) {
            behaviour.RunDisable();
            return;
        }
        if (behaviour.HasAwoken()) behaviour.RefreshEnabledState();
        else if (AwakeScope::IsOpen()) AwakeScope::Defer(&behaviour);
        else {
            behaviour.RunAwake();
            behaviour.RefreshEnabledState();
        }
    });
    // Callbacks may have moved children, so the walk uses a snapshot and skips those that now have
    // another parent.
    for (const auto& child : WalkSnapshot(children))
        if (child->parent == this) child->RefreshActiveInHierarchy();
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component) throw ArgumentNullException("Value cannot be null. (Parameter 'component')");
    if (IsDestroyed()) throw InvalidOperationException("Cannot add a component to the destroyed object '" + Name() + "'.");
    if (component->owner) throw InvalidOperationException("The component is already attached to an object.");
    if (dynamic_cast<Transform*>(component.get()))
        throw InvalidOperationException("'" + Name() + "' already has a transform.");
    // The checks above throw before anything changes, so a refused component stays unattached.
    component->owner = this;
    component->SetName(Name());
    Component* raw = component.get();
    components.push_back(std::move(component));
    walkKinds |= raw->WalkKinds();
    HierarchyChanges::Mark();
    if (auto behaviour = dynamic_cast<Behaviour*>(raw)) {
        // Joins the registry before its Awake, so behaviours added by that Awake come later in
        // creation order.
        BehaviourRegistry::Add(behaviour);
        if (AwakeScope::IsOpen()) {
            AwakeScope::Defer(behaviour);
        } else if (activeInHierarchy) {
            // Left out on an inactive object, where RefreshActiveInHierarchy makes both calls at
            // the first activation.
            behaviour->RunAwake();
            behaviour->RefreshEnabledState();
        }
    }
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == component; });
    if (it == components.end()) return;
    // The component may be inside one of its own callbacks, so it must outlive its place in the
    // list.
    KeepUntilFlush(std::move(*it));
    components.erase(it);
    // Rebuilt, because another component may share the removed one's bits: two Graphics (8) and a
    // RectMask (4) give 12, and removing one Graphic must leave 12, not 4.
    walkKinds = 0;
    for (const auto& kept : components) walkKinds |= kept->WalkKinds();
    HierarchyChanges::Mark();
}

GameObject* GameObject::GetChild(std::size_t index) const {
    if (index >= children.size()) throw IndexOutOfRangeException("Transform child out of bounds");
    return children[index].get();
}

GameObject* GameObject::Root() const {
    const GameObject* object = this;
    while (object->parent) object = object->parent;
    return const_cast<GameObject*>(object);
}

// Returns the pointer that owned this object. The caller must store it, or the object may be
// deleted while its own method is still running.
std::shared_ptr<GameObject> GameObject::DetachFromContainer() {
    HierarchyChanges::Mark();
    if (parent) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        // Moved out before the erase, so the object survives losing its entry.
        std::shared_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        parent = nullptr;
        return self;
    }
    if (scene) return scene->TakeRoot(this);
    return std::static_pointer_cast<GameObject>(shared_from_this());
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Meeting this object on the way up, or as newParent itself, would close a loop that Root and
    // Path could never leave.
    for (const GameObject* p = newParent; p; p = p->parent)
        if (p == this)
            throw InvalidOperationException("Cannot make '" + Name() + "' a child of its own descendant '" +
                                            newParent->Name() + "'.");
    if (newParent && newParent->IsDestroyed())
        throw InvalidOperationException("Cannot make '" + Name() + "' a child of a destroyed object.");
    // World values are read while the old parent still counts; after the detach they could not be
    // recovered.
    Vector3 position = transform->Position();
    Quaternion rotation = transform->Rotation();
    Vector3 scale = transform->LossyScale();
    // Also read before the detach, since it is found through the root. It is where the object goes
    // when it becomes a root itself.
    Scene* home = GetScene();
    GameObject* oldParent = parent;

    std::shared_ptr<GameObject> self = DetachFromContainer();
    if (newParent) {
        newParent->children.push_back(std::move(self));
        parent = newParent;
    } else {
        (home ? *home : SceneManager::ActiveScene()).AddRoot(std::move(self));
    }

    // The unchanged local values now count from another parent, so this precedes the setters
    // below.
    transform->MarkWorldChanged();
    if (RectTransform* rect = GetRectTransform()) rect->ParentChanged();
    if (worldPositionStays) {
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        Vector3 parentScale = newParent ? newParent->transform->LossyScale() : Vector3::One();
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a
        // local 3.
        transform->SetLocalScale(SafeDivide(scale, parentScale));
    }
    // Runs once the object is in place, so an Awake or OnEnable caused by the move sees the final
    // position.
    RefreshActiveInHierarchy();
    if (oldParent) oldParent->ForEachBehaviour([](Behaviour& b) { b.OnTransformChildrenChanged(); });
    if (newParent) newParent->ForEachBehaviour([](Behaviour& b) { b.OnTransformChildrenChanged(); });
}

int GameObject::SiblingIndex() const {
    if (parent) {
        for (std::size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    // An object in neither a parent nor a scene counts as the first of one.
    return scene ? scene->RootIndex(this) : 0;
}

void GameObject::SetSiblingIndex(int index) {
    int count = parent ? static_cast<int>(parent->children.size()) : (scene ? static_cast<int>(scene->RootCount()) : 1);
    // Of three siblings, index 5 becomes 2 and -1 becomes 0. The target counts places in the list
    // without this object, so 2 is the end of the two that remain.
    auto target = static_cast<std::size_t>(std::clamp(index, 0, std::max(count - 1, 0)));
    if (parent) {
        // Remembered because DetachFromContainer clears parent, which is restored after the
        // insert.
        GameObject* container = parent;
        auto self = DetachFromContainer();
        container->children.insert(container->children.begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
        parent = container;
    } else if (scene) {
        // Held in a local, so the insert does not depend on what TakeRoot leaves in scene.
        Scene* home = scene;
        home->InsertRoot(home->TakeRoot(this), target);
    }
    // Told even when the index stayed the same; a root has no parent to tell.
    if (parent) parent->ForEachBehaviour([](Behaviour& b) { b.OnTransformChildrenChanged(); });
}

GameObject* GameObject::FindChild(std::string_view path) const {
    auto [first, rest] = SplitFirst(path);
    for (const auto& child : children) {
        if (child->Name() != first) continue;
        if (rest.empty()) return child.get();
        // Siblings may share a name: when the first "a" holds no "b", the search for "a/b" goes on
        // in the next "a". Inactive children match too.
        if (auto found = child->FindChild(rest)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent ? parent->Path() + "/" + Name() : Name();
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    auto [first, rest] = SplitFirst(nameOrPath);
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        for (const auto& root : scene.Roots()) {
            // Leaves only the current scene's call; once something is found, the calls for later
            // scenes return here as well.
            if (found) return;
            // A plain name is searched at every depth, while a path starts at a root. "a/" has an
            // empty rest too, but its slash makes it a path.
            if (rest.empty() && nameOrPath.find('/') == std::string_view::npos) {
                found = FindActiveByName(*root, nameOrPath);
            } else if (root->Name() == first && root->ActiveInHierarchy()) {
                GameObject* candidate = rest.empty() ? root.get() : root->FindChild(rest);
                // FindChild ignores activity, so its result is checked here; an inactive one sends
                // the search on to the next root.
                if (candidate && candidate->ActiveInHierarchy()) found = candidate;
            }
        }
    });
    return found;
}

void GameObject::ForEachBehaviour(const std::function<void(Behaviour&)>& callback) const {
    // Callbacks may add or remove components, hence the snapshot: added ones are not visited, and
    // those destroyed on the way are skipped. The guard sits inside the loop, so one failing
    // behaviour does not keep the others from their call.
    for (const auto& component : WalkSnapshot(components))
        if (auto behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->IsDestroyed())
            Console::Guard([&] { callback(*behaviour); });
}

void GameObject::WalkDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    WalkFrom(includeInactive, visit);
}

bool GameObject::WalkFrom(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // True skips only this branch and lets the walk go on with the siblings; false from visit ends
    // the whole walk.
    if (!includeInactive && !activeInHierarchy) return true;
    if (!visit(*this)) return false;
    // By index, holding the child: visit may add or remove children.
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::shared_ptr<GameObject> child = children[i];
        if (!child->WalkFrom(includeInactive, visit)) return false;
    }
    return true;
}

void GameObject::OnDestroyRequested() {
    // Routines of the whole subtree end at the request, before the destruction is carried out.
    ForEachBehaviour([](Behaviour& behaviour) { behaviour.EndRoutinesForDestruction(); });
    for (const auto& child : WalkSnapshot(children)) child->OnDestroyRequested();
}

void GameObject::TearDownTree() {
    for (const auto& component : WalkSnapshot(components)) {
        component->TearDown();
        // Marked one by one, so components torn down later already see this one as destroyed.
        component->MarkDestroyed();
    }
    for (const auto& child : WalkSnapshot(children)) child->TearDownTree();
    // Comes last, so the object does not yet count as destroyed while callbacks of its components
    // and descendants run.
    MarkDestroyed();
}

void GameObject::DestroyNow() {
    HierarchyChanges::Mark();
    TearDownTree();
    // Detached only after the teardown, so OnDestroy could still reach the parent. The tree is
    // then held until the flush, because one of its methods may be what asked for the destruction.
    if (auto self = DetachFromContainer()) KeepUntilFlush(std::move(self));
}

void GameObject::MoveToPersistentScene() {
    // A scene holds roots only, so a call on a child moves its whole tree, ancestors included.
    GameObject* root = Root();
    Scene& persistent = SceneManager::PersistentScene();
    if (root->scene == &persistent) return;
    persistent.AddRoot(root->DetachFromContainer());
}

} // namespace Engine
