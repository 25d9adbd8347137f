/*
 * Checks the lookup, tree and copy helpers for components and game objects on small hierarchies
 * built in each test. Three reflected types carry the lookups: an interface, a component that
 * implements it and a further component derived from that one. Helpers that accept either a
 * component or its object are expected to give the same answer for both. Later steps in a test
 * often rely on objects that were deactivated or destroyed just before.
 */
#include "core/extensions/ComponentExtension.h"
#include "core/extensions/ObjectExtension.h"
#include "core/extensions/TransformExtension.h"
#include "core/kestro/extensions/ComponentExtension.h"
#include "core/kestro/extensions/SceneObjectExtension.h"
#include "core/kestro/extensions/TransformExtension.h"
#include "core/extensions/utility/ComponentExtension.h"
#include "core/extensions/utility/SceneObjectExtension.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace LookupTests {
struct IShape {
    virtual ~IShape() = default;
};
// Carries the interface as a second base, so lookups by IShape must return a pointer adjusted to
// that base.
struct Piece : Engine::Behaviour, IShape {
    int number = 0;
    std::string label;
};
// Adds an instance field and a static one, so the field listing can be checked for both kinds and
// for the order of derived and base fields.
struct Special : Piece {
    float weight = 0;
    static inline int made = 0;
};
} // namespace LookupTests

ENGINE_REFLECT(LookupTests::IShape, "Tests.IShape", Engine::ModuleNames::Core) { type.Interface(); }
ENGINE_REFLECT(LookupTests::Piece, "Tests.Piece", Engine::ModuleNames::Core) {
    // Lookups through the interface's type object depend on this declaration as well as on the C++
    // base.
    type.Implements<LookupTests::IShape>()
        .Field("number", &LookupTests::Piece::number)
        .Field("label", &LookupTests::Piece::label);
}
ENGINE_REFLECT(LookupTests::Special, "Tests.Special", Engine::ModuleNames::Core) {
    type.Base<LookupTests::Piece>()
        .Field("weight", &LookupTests::Special::weight)
        .StaticField("made", &LookupTests::Special::made);
}

namespace {
using Engine::GameObject;
using LookupTests::IShape;
using LookupTests::Piece;
using Extensions = Kestro::Skyrondel::Utility::Extensions::ComponentExtension;
using SmallExtensions = Kestro::Skyrondel::Extensions::ComponentExtension;

// Creates an object and appends it to the parent; tests that use child indices or search order
// depend on the order of these calls.
GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = GameObject::Create(name);
    child->SetParent(parent);
    return child;
}

TEST(ObjectExtension, DestroyedObjectsAndTheirComponentsAreNotAlive) {
    GameObject* object = GameObject::Create("A");
    Piece* piece = object->AddComponent<Piece>();
    Engine::Ref<Piece> ref = piece;
    EXPECT_TRUE(Engine::ObjectExtension::Exists(piece));
    EXPECT_TRUE(Engine::ObjectExtension::IsNullOrDestroyed(static_cast<Engine::Object*>(nullptr)));
    Engine::Object::DestroyImmediate(object);
    // The memory is kept until the end of the frame, so the raw pointers can still be asked.
    EXPECT_TRUE(Engine::ObjectExtension::IsNullOrDestroyed(object));
    EXPECT_TRUE(Extensions::IsNullOrDestroyed(piece));
    // The Ref was taken while the piece was alive and still reports it as gone after the
    // destruction.
    EXPECT_FALSE(Extensions::Exists(ref));
}

TEST(ComponentExtension, InterfaceAndTypeLookupsAnswerAlikeForComponentAndObject) {
    GameObject* root = GameObject::Create("Root");
    Piece* onRoot = root->AddComponent<Piece>();
    GameObject* child = Child(root, "Child");
    auto* onChild = child->AddComponent<LookupTests::Special>();
    Child(root, "Off")->AddComponent<Piece>();
    // Index 1 is "Off", the second child added to the root.
    root->GetChild(1)->SetActive(false);

    EXPECT_TRUE(Extensions::HasComponent(onRoot, Engine::TypeOf<IShape>()));
    // The root holds a plain Piece; a base component does not satisfy a search for the derived
    // type, while the reverse works on the child below.
    EXPECT_FALSE(Extensions::HasComponent(root, Engine::TypeOf<LookupTests::Special>()));
    EXPECT_TRUE(SmallExtensions::HasComponent<Piece>(child));
    Piece* found = nullptr;
    EXPECT_TRUE(SmallExtensions::TryGetComponent(onChild, found));
    EXPECT_EQ(found, onChild);
    EXPECT_EQ(Extensions::GetComponentInterface<IShape>(root), static_cast<IShape*>(onRoot));
    // The search includes the starting object, so the two results are the root's Piece and the
    // child's Special.
    auto fromObject = Extensions::GetComponentsInterfaceInChildren<IShape>(root);
    EXPECT_EQ(fromObject, Extensions::GetComponentsInterfaceInChildren<IShape>(onRoot));
    EXPECT_EQ(fromObject.size(), 2u); // the inactive child is skipped
    EXPECT_THROW(Extensions::HasComponent<Piece>(static_cast<GameObject*>(nullptr)), Engine::NullReferenceException);
}

TEST(ComponentExtension, ExclusiveAndNamedSearches) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Piece>();
    GameObject* first = Child(root, "First");
    // Puts the match three levels down in the first branch, while the second branch has one
    // directly under the root.
    GameObject* deep = Child(Child(first, "Middle"), "Deep");
    Piece* inFirstSubtree = deep->AddComponent<Piece>();
    Piece* second = Child(root, "Second")->AddComponent<Piece>();

    // The root's own Piece is skipped, and the first branch is searched to the bottom before the
    // second, so the deeper match wins.
    EXPECT_EQ(Extensions::GetComponentExclusivelyInChildren<Piece>(root), inFirstSubtree);
    EXPECT_EQ(Extensions::GetComponentExclusivelyInParents<Piece>(root), nullptr);
    // The starting object's Piece is skipped too; Middle and First hold none, so the climb ends at
    // the root.
    EXPECT_EQ(Extensions::GetComponentExclusivelyInParents<Piece>(inFirstSubtree), root->GetComponent<Piece>());
    EXPECT_EQ(Extensions::GetComponentInChildrenWithName<Piece>(root, "Second", false), second);
    // Names are compared with case. The last argument includes inactive objects, as the searches
    // after the deactivation show.
    EXPECT_EQ(Extensions::GetComponentInChildrenWithName<Piece>(root, "second", true), nullptr);
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Extensions::GetComponentInChildrenWithName<Piece>(root->GetComponent<Piece>(), "Second"), nullptr);
    EXPECT_EQ(Extensions::GetComponentInChildrenWithName<Piece>(root, "Second", true), second);
}

TEST(TreeOperations, ChildrenLayersActivationAndClones) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = Child(root, "A");
    GameObject* grandchild = Child(a, "G");
    Child(root, "B");
    EXPECT_EQ(Kestro::Skyrondel::Extensions::TransformExtension::GetChildren(&root->GetTransform()).size(), 2u);
    EXPECT_TRUE(Kestro::Extensions::TransformExtension::ContainsChild(&root->GetTransform(), &a->GetTransform()));
    // Only direct children count; a grandchild is not contained.
    EXPECT_FALSE(
        Kestro::Extensions::TransformExtension::ContainsChild(&root->GetTransform(), &grandchild->GetTransform()));
    Kestro::Extensions::SceneObjectExtension::SetLayerRecursively(root, 5);
    EXPECT_EQ(grandchild->Layer(), 5);
    Kestro::Skyrondel::Utility::Extensions::SceneObjectExtension::SetActiveWithChildren(root, false);
    // ActiveSelf is the object's own flag, so the call must have reached every level and not just
    // switched off the root.
    EXPECT_FALSE(grandchild->ActiveSelf());

    // Moved away from the origin so that a clone which lost its position would be noticed.
    a->GetTransform().SetPosition({2, 3, 0});
    GameObject* clone = Kestro::Skyrondel::Utility::Extensions::SceneObjectExtension::Clone(a);
    EXPECT_EQ(clone->Parent(), root);
    EXPECT_EQ(clone->GetTransform().Position(), (Engine::Vector3{2, 3, 0}));
    Engine::Object::DestroyImmediate(a);
    // Counted after the destruction, so a difference could only come from the failed clone.
    const auto children = root->ChildCount();
    EXPECT_EQ(Kestro::Skyrondel::Utility::Extensions::SceneObjectExtension::Clone(a), nullptr);
    EXPECT_EQ(root->ChildCount(), children);
}

TEST(ComponentCopy, ListsFieldsFromTheTypeUpAndCopiesThem) {
    std::vector<std::string> names;
    for (const auto* field : Kestro::Extensions::ComponentExtension::GetAllFields(Engine::TypeOf<LookupTests::Special>()))
        names.push_back(field->Name());
    // The type's own fields come first, static ones included, followed by those of its base.
    EXPECT_EQ(names, (std::vector<std::string>{"weight", "made", "number", "label"}));
    EXPECT_TRUE(Kestro::Extensions::ComponentExtension::GetAllFields(nullptr).empty());

    auto* source = GameObject::Create("Source")->AddComponent<LookupTests::Special>();
    source->number = 7;
    source->label = "seven";
    source->weight = 1.5f;
    GameObject* destination = GameObject::Create("Destination");
    // The source is asked for as a Piece but copied as the Special it really is, which is why
    // weight arrives as well.
    auto* copy = Kestro::Extensions::ComponentExtension::CopyComponent<Piece>(source, destination);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->label, "seven");
    EXPECT_EQ(dynamic_cast<LookupTests::Special*>(copy)->weight, 1.5f);
    // A Special is not a Transform, so the typed result is null.
    EXPECT_EQ(Kestro::Extensions::ComponentExtension::CopyComponent<Engine::Transform>(source, destination), nullptr);
}

} // namespace
