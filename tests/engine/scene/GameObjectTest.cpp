/*
 * Builds small object trees and checks what lookups, ordering and activity rules give for them.
 * Component lookups match by dynamic type, so they reach interfaces as well as classes, while name
 * lookups go through a parent's children or the loaded scenes. An object's own active flag is kept
 * apart from the state it gets from its ancestors, and the downward and scene-wide searches go by
 * the latter. The last test covers Ref, which reads as null once its object is destroyed.
 */
#include "engine/base/Exceptions.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;

// Unrelated to the engine's component types, so a component can be found through it by its dynamic
// type alone; the virtual destructor makes the type polymorphic.
struct IMarker {
    virtual ~IMarker() = default;
};
struct Plain : Engine::Behaviour {};
struct Marked : Engine::Behaviour, IMarker {};
struct MarkedToo : Engine::Behaviour, IMarker {};

TEST(GameObject, ComponentsByDynamicTypeIncludingInterfacesInOrder) {
    GameObject* object = GameObject::Create("A");
    auto plain = object->AddComponent<Plain>();
    auto marked = object->AddComponent<Marked>();
    auto markedToo = object->AddComponent<MarkedToo>();
    EXPECT_EQ(object->Components().size(), 4u); // the transform comes first
    EXPECT_EQ(object->GetComponent<Engine::Transform>(), &object->GetTransform());
    EXPECT_EQ(object->GetComponent<Engine::Behaviour>(), plain);
    // IMarker is the second base of Marked, so its address can differ from that of the component;
    // the cast compares interface pointers with each other.
    EXPECT_EQ(object->GetComponent<IMarker>(), static_cast<IMarker*>(marked));
    EXPECT_EQ(object->GetComponents<IMarker>(), (std::vector<IMarker*>{marked, markedToo}));
    EXPECT_EQ(marked->GetComponent<MarkedToo>(), markedToo);
    EXPECT_EQ(marked->Name(), "A");
    EXPECT_THROW(object->AddComponent<Engine::Transform>(), Engine::InvalidOperationException);
}

TEST(GameObject, ChildLookupsGoSelfFirstThenDepthFirstAndSkipInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("Root");
    GameObject* first = GameObject::Create("First");
    GameObject* deep = GameObject::Create("Deep");
    GameObject* second = GameObject::Create("Second");
    first->SetParent(root);
    deep->SetParent(first);
    second->SetParent(root);
    auto onDeep = deep->AddComponent<Marked>();
    auto onSecond = second->AddComponent<Marked>();

    // Deep wins although Second is nearer to the root: First's whole branch is searched before
    // Second.
    EXPECT_EQ(root->GetComponentInChildren<Marked>(), onDeep);
    EXPECT_EQ(root->GetComponentsInChildren<Marked>(), (std::vector<Marked*>{onDeep, onSecond}));
    first->SetActive(false);
    // Deep's own flag is untouched; it is skipped because its parent is inactive.
    EXPECT_EQ(root->GetComponentInChildren<Marked>(), onSecond);
    EXPECT_EQ(root->GetComponentInChildren<Marked>(true), onDeep);
    auto onRoot = root->AddComponent<Marked>();
    EXPECT_EQ(root->GetComponentInChildren<Marked>(), onRoot);
    // First is still inactive here, so the upward search accepts a component on the starting
    // object even when that object is inactive in the hierarchy.
    EXPECT_EQ(deep->GetComponentInParent<Marked>(), onDeep);
    EXPECT_EQ(second->GetComponentInParent<Plain>(), nullptr);
    EXPECT_EQ(onDeep->GetComponentInParent<IMarker>(), static_cast<IMarker*>(onDeep));
}

TEST(GameObject, HierarchyOrderSiblingIndexAndPaths) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    for (GameObject* child : {a, b, c}) child->SetParent(root);
    // The order goes from A, B, C to C, A, B, and once A moves last it is C, B, A.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1);
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_THROW(root->GetChild(3), Engine::IndexOutOfRangeException);
    b->GetTransform().SetParent(&a->GetTransform());
    EXPECT_EQ(b->Path(), "Root/A/B");
    EXPECT_EQ(root->FindChild("A/B"), b);
    EXPECT_EQ(root->GetTransform().Find("A/B"), &b->GetTransform());
    EXPECT_EQ(root->FindChild("B"), nullptr);
    // B sits below Root, so this would close a cycle in the tree.
    EXPECT_THROW(root->SetParent(b), Engine::InvalidOperationException);
    b->SetParent(nullptr);
    EXPECT_EQ(b->GetScene(), &Engine::SceneManager::ActiveScene());
    // Root has index 0; A and C left the roots when they got a parent, and B rejoins at the end.
    EXPECT_EQ(Engine::SceneManager::ActiveScene().RootIndex(b), 1);
}

TEST(GameObject, FindSeesOnlyActiveObjectsInAllLoadedScenes) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->SetParent(root);
    GameObject* kept = GameObject::Create("Kept");
    Engine::Object::DontDestroyOnLoad(kept);
    auto marked = kept->AddComponent<Marked>();

    EXPECT_EQ(GameObject::Find("Child"), child);
    EXPECT_EQ(GameObject::Find("Root/Child"), child);
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(Engine::FindObjectOfType<Marked>(), marked);
    root->SetActive(false);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/Child"), nullptr);
    kept->SetActive(false);
    EXPECT_EQ(Engine::FindObjectOfType<Marked>(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Marked>(true), marked);
}

TEST(GameObject, TagsLayersAndActiveInHierarchy) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->SetParent(parent);
    EXPECT_TRUE(child->CompareTag("Untagged"));
    child->SetTag("Ball");
    EXPECT_TRUE(child->AddComponent<Plain>()->CompareTag("Ball"));
    // 31 is the highest layer accepted; 32 and -1 fall outside the range.
    child->SetLayer(31);
    EXPECT_THROW(child->SetLayer(32), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(child->SetLayer(-1), Engine::ArgumentOutOfRangeException);
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag stayed on, so leaving the inactive parent is enough to make it active
    // again.
    child->SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST(Ref, ReadsNullOnceTheObjectIsDestroyedAndWorksThroughInterfaces) {
    GameObject* object = GameObject::Create("A");
    Engine::Ref<IMarker> marker = static_cast<IMarker*>(object->AddComponent<Marked>());
    Engine::Ref<GameObject> objectRef = object;
    Engine::Ref<Marked> unset;
    EXPECT_TRUE(marker.Exists());
    EXPECT_TRUE(unset.IsNullOrDestroyed());
    EXPECT_TRUE(unset == nullptr);
    Engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(marker.IsNullOrDestroyed());
    EXPECT_EQ(objectRef.Get(), nullptr);
    // Get hides a destroyed object, but the reference still knows which one it held, so Refers
    // matches it.
    EXPECT_TRUE(objectRef.Refers(object));
}

} // namespace
