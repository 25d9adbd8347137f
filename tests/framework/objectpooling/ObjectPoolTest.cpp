/*
 * Checks how pools choose, create and prepare elements. ChipPool makes plain shared objects
 * itself, which keeps the search order easy to follow; BlockPool gets behaviours from a
 * BlockFactory component, whose journal records creation and set-up in order. GetElement looks for
 * an available element and makes a new one when the search fails; with a factory, Setup runs
 * before the element is handed out. The pools do not mark what they hand out, so the tests set
 * taken or call Activate to make an element unavailable.
 */
#include "support/EngineFixture.h"

#include "framework/factorypattern/FactoryBase.h"
#include "framework/objectpooling/FactoryProvidedObjectPool.h"
#include "framework/objectpooling/IObjectPoolEntity.h"
#include "framework/objectpooling/ObjectPoolBase.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace Kestro::Skyrondel::Utility;

// A plain pooled object: available while not taken.
struct Chip {
    std::string name;
    bool taken = false;
};

// Opens the element list to the tests, so they can fill it without GetElement and read
// lastRetrievedIndex.
class ChipPool : public ObjectPooling::ObjectPoolBase<Chip> {
public:
    // The counter goes up before the name is built, so the first chip is chip1 and sits at list
    // index 0.
    Handle CreateElement() override { return std::make_shared<Chip>(Chip{"chip" + std::to_string(++made)}); }
    bool IsAvailable(const Handle& chip) override { return !chip->taken; }
    PoolList& List() { return elements; }
    int made = 0;
};

struct BlockData {
    int number;
};

class Block : public Engine::Behaviour, public ObjectPooling::IObjectPoolEntity {
public:
    int number = 0;
    // BlockPool reads this flag through IsActive; it is separate from the active state of the game
    // object.
    bool active = false;
    void Activate() override { active = true; }
    void Deactivate() override { active = false; }
    bool IsActive() const override { return active; }
};

class BlockFactory : public FactoryPattern::FactoryBase<BlockFactory, BlockData, Block>,
                     public ObjectPooling::IObjectPoolFactory<Block, BlockData> {
public:
    // Runs for new and reused blocks alike, so it has to overwrite number each time; a value from
    // the earlier use would stay otherwise.
    void Setup(Engine::Ref<Block>& block, BlockData& data) override {
        block->number = data.number;
        journal.push_back("setup " + std::to_string(data.number));
    }
    std::vector<std::string> journal;

protected:
    // Gives the bare block only. The number is filled in later by Setup, which is why the journal
    // shows create before setup.
    Engine::Ref<Block> CreateInternal(BlockData& data) override {
        journal.push_back("create " + std::to_string(data.number));
        return Engine::GameObject::Create("block")->AddComponent<Block>();
    }
};

class BlockPool : public ObjectPooling::FactoryProvidedObjectPool<BlockFactory, BlockData, Block> {
public:
    bool IsAvailable(const Engine::Ref<Block>& block) override { return !block->IsActive(); }
};

std::vector<std::string> Names(const std::vector<ChipPool::Handle>& chips) {
    std::vector<std::string> names;
    for (const auto& chip : chips) names.push_back(chip->name);
    return names;
}

} // namespace

TEST(ObjectPool, NextFitSearchStartsAtTheElementHandedOutLastAndWraps) {
    ChipPool pool;
    for (int i = 0; i < 3; ++i) pool.List().push_back(pool.CreateElement());
    std::vector<ChipPool::Handle> handed;
    for (int i = 0; i < 3; ++i) {
        handed.push_back(pool.GetElement());
        handed.back()->taken = true;
    }
    EXPECT_EQ(Names(handed), (std::vector<std::string>{"chip1", "chip2", "chip3"}));
    // The next search begins at index 2, where chip3 was handed out, finds it taken, wraps to
    // chip1 at 0, also taken, and ends at chip2, index 1.
    handed[1]->taken = false;
    EXPECT_EQ(pool.GetElement()->name, "chip2");
    EXPECT_EQ(pool.List().lastRetrievedIndex, 1);

    handed[1]->taken = true;
    // Starts non-null, so the check below shows that a failed search clears the out parameter.
    ChipPool::Handle found = handed[0];
    EXPECT_FALSE(pool.SearchCollection(pool.List(), found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(pool.List().lastRetrievedIndex, 1); // a failed search keeps it
}

TEST(ObjectPool, AnEmptyPoolCreatesAndKeepsNewElements) {
    ChipPool pool;
    auto first = pool.GetElement();
    // Without this the second call would hand out the same chip again.
    first->taken = true;
    auto second = pool.GetElement();
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.Elements().size(), 2u);
    EXPECT_EQ(pool.made, 2);
}

TEST(FactoryProvidedObjectPool, NewElementsComeFromTheFactoryAndEveryElementIsSetUp) {
    auto* factory = Engine::GameObject::Create("factory")->AddComponent<BlockFactory>();
    std::vector<std::string> heard;
    BlockFactory::Created().Add([&](const Engine::Ref<Block>& block) { heard.push_back(block->GetGameObject()->Name()); });
    BlockPool pool;
    EXPECT_EQ(BlockPool::Factory(), factory);

    BlockData seven{7};
    Engine::Ref<Block> block = pool.GetElement(seven);
    EXPECT_EQ(factory->journal, (std::vector<std::string>{"create 7", "setup 7"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"block"}));
    EXPECT_EQ(block->number, 7);

    BlockData eight{8};
    EXPECT_EQ(pool.GetElement(eight).Get(), block.Get()); // still available: nothing marked it taken
    block->Activate();
    // The pool's one block is now active and so unavailable, and the same record leads to a new
    // block.
    Engine::Ref<Block> second = pool.GetElement(eight);
    EXPECT_NE(second.Get(), block.Get());
    EXPECT_EQ(pool.GetElement().Get(), second.Get()); // a default record
    // Setup ran with the default record too and took the number from 8 back to 0.
    EXPECT_EQ(second->number, 0);
}

TEST(FactoryProvidedObjectPool, ADestroyedElementIsNeverHandedOut) {
    Engine::GameObject::Create("factory")->AddComponent<BlockFactory>();
    BlockPool pool;
    BlockData data{1};
    Engine::Ref<Block> block = pool.GetElement(data);
    Engine::GameObject* object = block->GetGameObject();
    Engine::Object::DestroyImmediate(object);
    Engine::Ref<Block> replacement = pool.GetElement(data);
    EXPECT_TRUE(replacement.Exists());
    // The destroyed element keeps its place in the list beside its replacement, so the size is 2
    // and not 1.
    EXPECT_EQ(pool.Elements().size(), 2u);
}

TEST(FactoryBase, CreatedListenersRunBeforeTheCallback) {
    auto* factory = Engine::GameObject::Create("factory")->AddComponent<BlockFactory>();
    std::vector<std::string> order;
    BlockFactory::Created().Add([&](const Engine::Ref<Block>&) { order.push_back("created"); });
    BlockData data{2};
    // Create announces the block on the Created event shared by the whole class first, then calls
    // the callback that belongs to this one request.
    factory->Create(data, [&](const Engine::Ref<Block>&) { order.push_back("callback"); });
    EXPECT_EQ(order, (std::vector<std::string>{"created", "callback"}));
}
