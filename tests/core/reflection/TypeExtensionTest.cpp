/*
 * Checks how TypeExtension walks from a type to its interfaces and base types. The registration
 * blocks repeat the C++ hierarchy for the type registry, which is where the walk reads it from.
 * One test compares the deep list for several kinds of type and then shows the raw walk it differs
 * from.
 */
#include <gtest/gtest.h>

#include "core/reflection/TypeExtension.h"
#include "engine/reflection/TypeBuilder.h"

using Script::Extensions::TypeExtension;
using namespace Engine;

namespace {

struct IWalkBase {
    virtual ~IWalkBase() = default;
};
struct IWalkDerived : IWalkBase {};
struct IWalk {
    virtual ~IWalk() = default;
};
struct WalkA : IWalk {};
struct WalkB : WalkA {};
struct Plain {};

} // namespace

ENGINE_REFLECT(IWalkBase, "Tests.IWalkBase", "Tests") { type.Interface(); }
ENGINE_REFLECT(IWalkDerived, "Tests.IWalkDerived", "Tests") { type.Interface().Implements<IWalkBase>(); }
ENGINE_REFLECT(IWalk, "Tests.IWalk", "Tests") { type.Interface(); }
ENGINE_REFLECT(WalkA, "Tests.WalkA", "Tests") { type.Implements<IWalk>(); }
// Names only its base; IWalk reaches WalkB through WalkA, which is what makes the raw walk meet it
// twice.
ENGINE_REFLECT(WalkB, "Tests.WalkB", "Tests") { type.Base<WalkA>(); }
ENGINE_REFLECT(Plain, "Tests.Plain", "Tests") {}

TEST(TypeExtensionTest, ListsTheTypeItsInterfacesAndItsBasesOnce) {
    // The root object type never appears in an expected list, and asking for the root itself gives
    // an empty one, as null does.
    const TypeInfo* root = TypeRegistry::Instance().ObjectType();
    struct Case {
        const TypeInfo* type;
        std::vector<const TypeInfo*> expected;
    };
    // Order matters in these lists: the type itself, then its interfaces, then its base. For int
    // the base is the registry's common value type.
    const Case cases[] = {
        {TypeOf<WalkB>(), {TypeOf<WalkB>(), TypeOf<IWalk>(), TypeOf<WalkA>()}},
        {TypeOf<Plain>(), {TypeOf<Plain>()}},
        {root, {}},
        {nullptr, {}},
        {TypeOf<IWalkDerived>(), {TypeOf<IWalkDerived>(), TypeOf<IWalkBase>()}},
        {TypeOf<int>(), {TypeOf<int>(), TypeRegistry::Instance().ValueTypeBase()}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(TypeExtension::GetInheritanceDeep(test.type), test.expected) << (test.type ? test.type->FullName() : "null");

    // The walk itself repeats an inherited interface for each base; the deep list drops it.
    std::vector<const TypeInfo*> walked;
    // WalkB gives itself and IWalk, then its base WalkA gives itself and IWalk again: four
    // entries, which the deep list cuts to three.
    for (const TypeInfo* type : TypeExtension::InterfaceIterator(TypeOf<WalkB>())) walked.push_back(type);
    EXPECT_EQ(walked, (std::vector<const TypeInfo*>{TypeOf<WalkB>(), TypeOf<IWalk>(), TypeOf<WalkA>(), TypeOf<IWalk>()}));
}
