/*
 * Compares hashes of small reflected objects and queries attributes on their fields. The type
 * registration supplies what DeepHash walks: plain values, a link to another node, a member marked
 * obsolete and a property whose getter throws. Node pairs start equal and then differ in one
 * member at a time, so each comparison isolates that member's effect on the hash.
 */
#include "core/extensions/Extension.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/ObsoleteAttribute.h"
#include "engine/reflection/TypeBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
struct HashNode {
    int count = 0;
    std::string label;
    int retired = 0;
    std::shared_ptr<HashNode> next;
};
} // namespace

// With attaches its attribute to the field registered just before it, so moving that line would
// mark another member obsolete. Broken throws whenever it is read, so each hash of a node here
// also shows that a failing getter does not escape.
ENGINE_REFLECT(HashNode, "Tests.HashNode", Engine::ModuleNames::Core) {
    type.Field("count", &HashNode::count)
        .Field("label", &HashNode::label)
        .Field("retired", &HashNode::retired)
        .With<Engine::ObsoleteAttribute>()
        .Field("next", &HashNode::next)
        .Property("Broken", [](const HashNode&) -> int { throw Engine::InvalidOperationException("unreadable"); });
}

namespace {
using Kestro::Skyrondel::Extensions::Extension;

TEST(Extension, DeepHashFollowsPublicStateAndPassesObsoleteAndFailingMembers) {
    auto a = std::make_shared<HashNode>();
    a->count = 3;
    a->label = "powerups";
    auto b = std::make_shared<HashNode>(*a);
    EXPECT_EQ(Extension::DeepHash(a), Extension::DeepHash(b));
    EXPECT_EQ(Extension::DeepHash(a, {"count"}), Extension::DeepHash(a)); // the exclude list is not consulted
    b->retired = 99;
    EXPECT_EQ(Extension::DeepHash(a), Extension::DeepHash(b));
    b->label = "multiplier";
    EXPECT_NE(Extension::DeepHash(a), Extension::DeepHash(b));
    // The label is restored first so that the linked node is the sole difference that counts;
    // retired still differs but has no effect.
    b->label = a->label;
    b->next = std::make_shared<HashNode>();
    b->next->count = 5;
    EXPECT_NE(Extension::DeepHash(a), Extension::DeepHash(b));
    EXPECT_EQ(Extension::DeepHash(Engine::Box()), 0);
}

// Following the links without remembering visited nodes would never return here. XOR combines the
// parts, which is why equal label hashes vanish.
TEST(Extension, DeepHashEndsOnCycles) {
    auto a = std::make_shared<HashNode>();
    auto b = std::make_shared<HashNode>();
    a->count = 1;
    b->count = 2;
    a->next = b;
    b->next = a;
    // b's link back to a counts 0 and the two empty labels cancel out.
    EXPECT_EQ(Extension::DeepHash(a), Extension::GetHash(Engine::Box(1), nullptr) ^ Extension::GetHash(Engine::Box(2), nullptr));
    b->next.reset(); // break the cycle so both are freed
}

TEST(Extension, HasAttributeReadsTheMembersAttributes) {
    const auto* type = Engine::TypeOf<HashNode>();
    EXPECT_TRUE(Extension::HasAttribute<Engine::ObsoleteAttribute>(*type->GetField("retired", Engine::BindingFlags::Public | Engine::BindingFlags::Instance)));
    EXPECT_FALSE(Extension::HasAttribute<Engine::ObsoleteAttribute>(*type->GetField("count", Engine::BindingFlags::Public | Engine::BindingFlags::Instance)));
}

} // namespace
