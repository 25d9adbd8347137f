/*
 * Checks two kinds of single instance. For behaviours, Instance gives the one created last and
 * falls back to a search when that one is gone; for plain classes the object is made on the first
 * read.
 */
#include "framework/singletons/Singleton.h"
#include "framework/singletons/SingletonBehaviour.h"

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Kestro::Skyrondel::Utility::Singletons::Singleton;
using Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour;

struct Manager : SingletonBehaviour<Manager> {};
struct OtherManager : SingletonBehaviour<OtherManager> {};

struct Counted : Singleton<Counted> {
    static inline int constructed = 0;
    Counted() { ++constructed; }
};

TEST(SingletonBehaviour, TheLastCreatedWinsAndADestroyedOneIsReplacedBySearch) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager* a = GameObject::Create("A")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), a);
    Manager* b = GameObject::Create("B")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), b);
    EXPECT_EQ(OtherManager::Instance(), nullptr); // each type has its own slot
    Engine::Object::DestroyImmediate(b->GetGameObject());
    // b held the slot. With b destroyed, the read finds a, which is still active.
    EXPECT_EQ(Manager::Instance(), a);
    a->GetGameObject()->SetActive(false);
    Engine::Object::DestroyImmediate(a->GetGameObject());
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletonBehaviour, AReadBeforeAwakeFindsAnActiveOneBySearch) {
    struct Early : SingletonBehaviour<Early> {};
    GameObject* inactive = GameObject::Create("Inactive");
    // Awake does not run on an inactive object, so the component cannot register itself, and the
    // search passes over it too.
    inactive->SetActive(false);
    Early* early = inactive->AddComponent<Early>();
    EXPECT_EQ(Early::Instance(), nullptr) << "not awake (nor found) while inactive";
    inactive->SetActive(true);
    EXPECT_EQ(Early::Instance(), early);
    Engine::Object::DestroyImmediate(inactive);
    GameObject* later = GameObject::Create("Later");
    later->SetActive(false);
    later->AddComponent<Early>();
    Engine::Object::DestroyImmediate(later->GetComponent<Early>());
    EXPECT_EQ(Early::Instance(), nullptr);
}

TEST(Singleton, MadeOnceOnFirstRead) {
    // The count ends at 1 only if nothing has read Instance() before: an object already made would
    // leave the reset count at 0.
    Counted::constructed = 0;
    Counted& first = Counted::Instance();
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::constructed, 1);
}

} // namespace
