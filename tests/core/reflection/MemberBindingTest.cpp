/*
 * Checks how MemberBinding lists, describes, reads and writes reflected members, using a small
 * class whose members differ in access, writability and static or instance kind. The registration
 * block describes that class to the reflection layer, and the tests then fetch its type through
 * BoundType and pick members by name. The listing test depends on the order of registration, the
 * access test binds members to shared instances and reads them back, and the last test looks
 * members up without a target.
 */
#include <gtest/gtest.h>

#include "core/reflection/MemberBinding.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"

using namespace Kestro::Skyrondel::Utility::Reflection;
using namespace Engine;

namespace {

struct NoteAttribute : Attribute {};

class Bound {
public:
    int count = 1;
    const int fixed = 2;
    // Registered as a field and again as a property that reads 5 * 2 = 10, so lookups of this name
    // have two candidates.
    int Both = 5;
    static int total;
    std::string Label() const { return label; }
    void SetLabel(const std::string& value) { label = value; }
    int ReadOnly() const { return 9; }
    static int StaticOnly() { return 4; }
    int Item(int index) const { return index * 10; }

private:
    ENGINE_REFLECTION_ACCESS(Bound);
    int hidden = 3;
    std::string label = "a";
};
int Bound::total = 7;

std::vector<std::string> Names(const std::vector<MemberBinding>& bindings) {
    std::vector<std::string> names;
    for (const auto& binding : bindings) names.push_back(binding.Name());
    return names;
}

const TypeInfo* BoundType() {
    return TypeOf<Bound>();
}

} // namespace

ENGINE_REFLECT(NoteAttribute, "Tests.NoteAttribute", "Tests") {
    type.Base<Attribute>();
}

// The order of these calls is the order the listing test expects within fields and within
// properties. The indexer and GetItem wrap the same function, one as a property with an index and
// one as a plain method.
ENGINE_REFLECT(Bound, "Tests.Bound", "Tests") {
    type.Field("count", &Bound::count).With<NoteAttribute>()
        .Field("fixed", &Bound::fixed)
        .Field("hidden", &Bound::hidden).NonPublic()
        .Field("Both", &Bound::Both)
        .StaticField("total", &Bound::total)
        .Property("Label", &Bound::Label, &Bound::SetLabel)
        .Property("ReadOnly", &Bound::ReadOnly)
        .Property("Both", [](const Bound& b) { return b.Both * 2; })
        .StaticProperty("StaticOnly", &Bound::StaticOnly)
        .Indexer<int>("Item", &Bound::Item)
        .Method("GetItem", &Bound::Item);
}

TEST(MemberBindingTest, GenerateListsFieldsBeforePropertiesByFilter) {
    // The default filter takes instance members of either visibility, so hidden is listed while
    // total, StaticOnly and the method GetItem are left out.
    EXPECT_EQ(Names(MemberBinding::Generate(BoundType())),
        (std::vector<std::string>{"count", "fixed", "hidden", "Both", "Label", "ReadOnly", "Both", "Item"}));
    EXPECT_EQ(Names(MemberBinding::Generate(BoundType(), BindingFlags::Static | BindingFlags::Public)),
        (std::vector<std::string>{"total", "StaticOnly"}));
    // An indexer counts as a property here, and dropping NonPublic costs nothing because the one
    // non-public member is a field.
    EXPECT_EQ(Names(MemberBinding::Generate(BoundType(), MemberTypes::Property, BindingFlags::Instance | BindingFlags::Public)),
        (std::vector<std::string>{"Label", "ReadOnly", "Both", "Item"}));
}

TEST(MemberBindingTest, DescribesAndAccessesItsMember) {
    auto bindings = MemberBinding::Generate(BoundType(), BindingFlags::Instance | BindingFlags::Static |
                                                             BindingFlags::Public | BindingFlags::NonPublic);
    // Hands back a copy of the first binding with that name. The result of find_if is dereferenced
    // unchecked, so the name must be in the list; for Both it would be the field.
    auto find = [&](const std::string& name) {
        return *std::find_if(bindings.begin(), bindings.end(), [&](const auto& b) { return b.Name() == name; });
    };
    EXPECT_TRUE(find("count").IsReadWrite());
    EXPECT_FALSE(find("fixed").IsReadWrite());
    EXPECT_TRUE(find("Label").IsReadWrite());
    EXPECT_FALSE(find("ReadOnly").IsReadWrite());
    EXPECT_TRUE(find("StaticOnly").IsStatic());
    EXPECT_EQ(find("Label").ValueType(), TypeOf<std::string>());
    EXPECT_EQ(find("count").DeclaringType(), BoundType());
    EXPECT_TRUE(find("count").Attributes().Contains<NoteAttribute>());
    std::shared_ptr<const NoteAttribute> note;
    EXPECT_FALSE(find("fixed").Attributes().TryGet(note));

    MemberBinding total = find("total");
    // A static member accepts a target and then counts as bound, but its value still comes from
    // the class: 7.
    total.BindTo(Box::FromShared(std::make_shared<Bound>()));
    EXPECT_TRUE(total.IsBound());
    EXPECT_EQ(total.GetValue(), Box(7));

    auto first = std::make_shared<Bound>();
    MemberBinding label = find("Label");
    EXPECT_FALSE(label.IsBound());
    // The box shares ownership with first, so the SetValue below is visible through first itself.
    label.BindTo(Box::FromShared(first));
    label.SetValue(Box("changed"));
    EXPECT_EQ(first->Label(), "changed");
    try {
        label.BindTo(Box::FromShared(std::make_shared<Bound>()));
        FAIL() << "a second BindTo must fail";
    } catch (const Engine::Exception& failure) {
        // The refusal is a plain Exception with an empty message, not one of the derived kinds,
        // and callers can tell it apart only by that.
        EXPECT_STREQ(failure.KindName(), "Exception");
        EXPECT_EQ(failure.Message(), "");
    }
    EXPECT_EQ(label.GetValue(), Box("changed")); // the first target stays

    // The indexer multiplies its argument by 10, so index 99 must give 990.
    Box index[] = {Box(99)};
    EXPECT_EQ(find("count").GetValue(Box::FromShared(first), index), Box(1)); // a field ignores the index
    EXPECT_EQ(find("Item").GetValue(Box::FromShared(first), index), Box(990));
    EXPECT_THROW(find("count").GetValue(), ArgumentException); // unbound instance member

    // A binding can be built from a method, but a method has no value: asking for its type or
    // value fails even when a target is given.
    MemberBinding method(BoundType()->GetMethod("GetItem", BindingFlags::Instance | BindingFlags::Public));
    EXPECT_THROW(method.ValueType(), ArgumentOutOfRangeException);
    EXPECT_THROW(method.GetValue(Box::FromShared(first)), ArgumentOutOfRangeException);
}

TEST(MemberBindingTest, FindsIndexersAndMembersByName) {
    EXPECT_EQ(MemberBinding::FindIndexer(BoundType(), {TypeOf<int>()}).Name(), "Item");
    // An empty parameter list matches the first property that takes no index, which is Label by
    // registration order.
    EXPECT_EQ(MemberBinding::FindIndexer(BoundType(), {}).Name(), "Label");
    try {
        MemberBinding::FindIndexer(BoundType(), {TypeOf<std::string>()});
        FAIL();
    } catch (const MissingMemberException& failure) {
        EXPECT_EQ(failure.Message(), "Attempted to access a missing member.");
    }

    // With no kind given, the field wins over the property of the same name; passing
    // MemberTypes::Property picks the other one.
    const MemberInfo* both = MemberBinding::FindMember("Both", BoundType());
    EXPECT_EQ(both->MemberType(), MemberTypes::Field);
    EXPECT_EQ(MemberBinding::FindMember("Both", BoundType(), MemberTypes::Property)->MemberType(), MemberTypes::Property);
    // By default the lookup covers public instance members, so a non-public field and a static one
    // give null without an error.
    EXPECT_EQ(MemberBinding::FindMember("hidden", BoundType()), nullptr);
    EXPECT_EQ(MemberBinding::FindMember("total", BoundType()), nullptr);
    try {
        // The last argument turns the null result into an exception that names the type and the
        // member.
        MemberBinding::FindMember("nope", BoundType(), MemberTypes::All, true);
        FAIL();
    } catch (const MissingMemberException& failure) {
        EXPECT_EQ(failure.Message(), "Member 'Tests.Bound.nope' not found.");
    }

    MemberBinding binding(both);
    EXPECT_TRUE(binding == both);
    EXPECT_FALSE(binding == nullptr);
    EXPECT_TRUE(MemberBinding::Equals(nullptr, nullptr));
    EXPECT_FALSE(MemberBinding::Equals(nullptr, both));
}
