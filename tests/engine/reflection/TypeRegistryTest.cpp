/*
 * Drives the reflection registry through the fixture types: a test fetches a TypeInfo by name or
 * C++ type, picks a field, property, method or attribute from it, and moves values in and out
 * through Box. The expected lists are compared whole, so they pin the order of types and members
 * as well as their names. The registry is one shared instance which the tests query, while the
 * reflected objects are made anew in the tests that need them. Two local enums, registered near
 * the end, cover enum numbering and the flags marker.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ReflectionFixtures.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/FlagsAttribute.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using namespace Engine;
using namespace ReflectionFixtures;

namespace {

// Leaves out statics and non-public members, so lookups of "shared" and "secret" have to spell out
// their own flags.
const auto PublicInstance = BindingFlags::Instance | BindingFlags::Public;

// Keeps the order it is given and does not sort, so the comparisons below check order too.
template <class Members>
std::vector<std::string> NamesOf(const Members& members) {
    std::vector<std::string> names;
    for (const auto* member : members) names.push_back(member->Name());
    return names;
}

// The box is the only owner left once this returns, so it must keep the Sample alive by itself.
Box NewSample() {
    return Box::FromShared(std::make_shared<Sample>());
}

} // namespace

TEST(TypeRegistryTest, FindsTypesByNameAndCppTypeInRegistrationOrder) {
    auto& registry = TypeRegistry::Instance();
    const TypeInfo* sample = TypeOf<Sample>();
    EXPECT_EQ(registry.Find("Fixtures.Sample"), sample);
    EXPECT_EQ(registry.Find(typeid(Sample)), sample);
    // An unknown name gives null here, while CreateInstance throws for one.
    EXPECT_EQ(registry.Find("Fixtures.Missing"), nullptr);
    EXPECT_EQ(sample->Name(), "Sample");
    EXPECT_EQ(sample->Namespace(), "Fixtures");
    EXPECT_EQ(sample->ModuleName(), "Fixtures.Module");

    auto fixtures = NamesOf(registry.TypesOfModule("Fixtures.Module"));
    // Fixtures.Holder, used further down, is not in this list, so the prefix of a type's name does
    // not decide its module. Adding or moving a type in this module means updating the list.
    EXPECT_EQ(fixtures, (std::vector<std::string>{"MarkAttribute", "LocalMarkAttribute", "Color", "IShape", "Base", "Sample"}));
    auto all = registry.AllTypes();
    // Other modules add to this list as well, so only the presence of Sample is checked, not the
    // size or position.
    EXPECT_NE(std::find(all.begin(), all.end(), sample), all.end());
}

TEST(TypeRegistryTest, ListsMembersInDeclarationOrderByFilter) {
    const TypeInfo* sample = TypeOf<Sample>();
    // Sample's own fields come first and inherited ones after them, which is why baseValue stands
    // last.
    EXPECT_EQ(NamesOf(sample->GetFields(PublicInstance)),
        (std::vector<std::string>{"count", "big", "fixed", "label", "color", "items", "baseValue"}));
    EXPECT_EQ(NamesOf(sample->GetFields(BindingFlags::Instance | BindingFlags::NonPublic)),
        (std::vector<std::string>{"secret"}));
    EXPECT_EQ(NamesOf(sample->GetFields(BindingFlags::Static | BindingFlags::Public)),
        (std::vector<std::string>{"shared"}));
    // The seven names above less the inherited baseValue leave 6.
    EXPECT_EQ(NamesOf(sample->GetFields(PublicInstance | BindingFlags::DeclaredOnly)).size(), 6u);
    EXPECT_TRUE(sample->GetField("count", PublicInstance)->CanWrite());
    EXPECT_TRUE(sample->GetField("fixed", PublicInstance)->IsInitOnly());
    // Names match by exact case unless IgnoreCase is given, so "ratio" misses the property Ratio
    // at first and then finds it.
    EXPECT_EQ(sample->GetProperty("ratio", PublicInstance), nullptr);
    EXPECT_NE(sample->GetProperty("ratio", PublicInstance | BindingFlags::IgnoreCase), nullptr);
    EXPECT_FALSE(sample->GetProperty("Corners", PublicInstance)->CanWrite());
}

TEST(TypeRegistryTest, BoxesKeepTheExactKind) {
    const TypeInfo* sample = TypeOf<Sample>();
    Box object = NewSample();
    EXPECT_EQ(sample->GetField("count", PublicInstance)->GetValue(object).GetKind(), Box::Kind::Int32);
    Box big = sample->GetField("big", PublicInstance)->GetValue(object);
    EXPECT_EQ(big.GetKind(), Box::Kind::Int64);
    EXPECT_EQ(big.Type(), TypeOf<std::int64_t>());
    // Writing does not widen: an Int32 box is refused for a 64-bit field although 5 would fit, so
    // callers must box the exact type.
    EXPECT_THROW(sample->GetField("big", PublicInstance)->SetValue(object, Box(std::int32_t{5})), InvalidCastException);

    // The box keeps the enum's type beside its number, which is what lets ToText give the name
    // "Green" instead of a figure.
    Box color = sample->GetField("color", PublicInstance)->GetValue(object);
    EXPECT_EQ(color.GetKind(), Box::Kind::Enum);
    EXPECT_EQ(color.Type(), TypeOf<Color>());
    EXPECT_EQ(color.ToText(), "Green");
    EXPECT_EQ(color.As<Color>(), Color::Green);
    EXPECT_EQ(Box(1.5f).ToText(), "1.5");
    EXPECT_EQ(Box(true).ToText(), "True");
}

TEST(TypeRegistryTest, ReadsAndWritesMembersThroughBasesAndStatics) {
    const TypeInfo* sample = TypeOf<Sample>();
    // Held as a typed pointer beside the box, so that writes made through reflection can be
    // checked on the very same object.
    auto instance = std::make_shared<Sample>();
    Box object = Box::FromShared(instance);
    // Through a base pointer the box still holds the most-derived type.
    EXPECT_EQ(Box::FromShared(std::shared_ptr<Base>(instance)).Type(), sample);

    sample->GetField("baseValue", PublicInstance)->SetValue(object, Box(42));
    EXPECT_EQ(instance->baseValue, 42);
    sample->GetField("secret", BindingFlags::Instance | BindingFlags::NonPublic)->SetValue(object, Box(8));
    EXPECT_EQ(instance->Secret(), 8);
    sample->GetProperty("Ratio", PublicInstance)->SetValue(object, Box(2.5));
    EXPECT_EQ(instance->Ratio(), 2.5);
    EXPECT_EQ(sample->GetProperty("Corners", PublicInstance)->GetValue(object), Box(4));
    // A static field needs no object, so an empty box is accepted here; the instance field "count"
    // refuses one below.
    EXPECT_EQ(sample->GetField("shared", BindingFlags::Static | BindingFlags::Public)->GetValue(Box()), Box(11));
    // Arguments go by position and their number must fit: the boxes 1 and 2 give 3, and the empty
    // list at the end of this test is refused.
    Box three[] = {Box(1), Box(2)};
    EXPECT_EQ(sample->GetMethod("Add", PublicInstance)->Invoke(object, three), Box(3));

    EXPECT_THROW(sample->GetField("count", PublicInstance)->GetValue(Box()), ArgumentException);
    EXPECT_THROW(sample->GetField("count", PublicInstance)->GetValue(Box(1)), ArgumentException);
    // The two kinds of read-only member fail differently: an init-only field gives
    // InvalidOperationException, a property that cannot be written gives ArgumentException.
    EXPECT_THROW(sample->GetField("fixed", PublicInstance)->SetValue(object, Box(1)), InvalidOperationException);
    EXPECT_THROW(sample->GetProperty("Corners", PublicInstance)->SetValue(object, Box(1)), ArgumentException);
    EXPECT_THROW(sample->GetMethod("Add", PublicInstance)->Invoke(object, {}), ArgumentException);
}

TEST(TypeRegistryTest, WalksBasesAndInterfaces) {
    const TypeInfo* sample = TypeOf<Sample>();
    EXPECT_EQ(sample->BaseType(), TypeOf<Base>());
    // A class without a reflected base still ends at the common object type. An interface has no
    // base at all, so code that walks up from one must expect null.
    EXPECT_EQ(TypeOf<Base>()->BaseType(), TypeRegistry::Instance().ObjectType());
    EXPECT_EQ(sample->Interfaces(), std::vector<const TypeInfo*>{TypeOf<IShape>()});
    EXPECT_TRUE(sample->IsAssignableTo(TypeOf<IShape>()));
    EXPECT_TRUE(sample->IsAssignableTo(TypeRegistry::Instance().ObjectType()));
    EXPECT_FALSE(TypeOf<Base>()->IsAssignableTo(sample));
    EXPECT_EQ(TypeOf<IShape>()->BaseType(), nullptr);
    EXPECT_EQ(TypeOf<int>()->BaseType(), TypeRegistry::Instance().ValueTypeBase());
    EXPECT_EQ(TypeOf<Color>()->BaseType(), TypeRegistry::Instance().EnumBase());
}

TEST(TypeRegistryTest, FindsAttributesOnMembersAndClasses) {
    const TypeInfo* sample = TypeOf<Sample>();
    const PropertyInfo* ratio = sample->GetProperty("Ratio", PublicInstance);
    ASSERT_TRUE(ratio->HasAttribute<MarkAttribute>());
    EXPECT_EQ(ratio->GetAttribute<MarkAttribute>()->Tag, "ratio");
    EXPECT_EQ(ratio->GetAttribute<MarkAttribute>()->TypeName(), "Fixtures.MarkAttribute");
    EXPECT_FALSE(sample->GetField("count", PublicInstance)->HasAttribute<Attribute>());

    // Inherited class attributes follow their usage declaration.
    auto marks = FindAttributes<MarkAttribute>(sample->GetAttributes());
    // The type's own attribute comes before the one from its base, and having its own does not
    // hide the inherited one.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->Tag, "own");
    EXPECT_EQ(marks[1]->Tag, "inherited");
    // The attribute sits on Base and is found there, but a lookup on Sample does not pass it on.
    EXPECT_EQ(sample->GetAttribute<LocalMarkAttribute>(), nullptr);
    EXPECT_NE(TypeOf<Base>()->GetAttribute<LocalMarkAttribute>(), nullptr);
    auto usage = TypeOf<LocalMarkAttribute>()->GetAttribute<AttributeUsageAttribute>();
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(usage->ValidOn, AttributeTargets::Class);
}

TEST(TypeRegistryTest, CreatesInstancesByName) {
    Box made = TypeRegistry::Instance().CreateInstance("Fixtures.Sample");
    EXPECT_EQ(made.Type(), TypeOf<Sample>());
    // The box unpacks as a pointer to an interface or base of the object, not just to its exact
    // class; an unrelated class throws.
    EXPECT_EQ(made.As<std::shared_ptr<IShape>>()->Corners(), 4);
    EXPECT_EQ(made.As<std::shared_ptr<Base>>()->baseValue, 1);
    EXPECT_THROW(made.As<std::shared_ptr<Holder>>(), InvalidCastException);
    EXPECT_THROW(TypeRegistry::Instance().CreateInstance("Fixtures.Nope"), ArgumentException);
    EXPECT_THROW(TypeOf<IShape>()->CreateInstance(), MissingMemberException);
    EXPECT_EQ(TypeOf<int>()->DefaultValue(), Box(0));
    // A value type defaults to its zero, a class to a null box rather than a new object.
    EXPECT_TRUE(TypeOf<Sample>()->DefaultValue().IsNull());
}

TEST(TypeRegistryTest, SetsEngineObjectReferencesLikeASceneLoader) {
    const TypeInfo* holderType = TypeRegistry::Instance().Find("Fixtures.Holder");
    Box holder = holderType->CreateInstance();
    // Looks up by name alone, without binding flags, and gives null when nothing fits, so the
    // result must be checked before use.
    const MemberInfo* member = holderType->FindSettableMember("target");
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->ValueType()->IsEngineObject());

    auto target = std::make_shared<Target>();
    member->SetValue(holder, Box::EngineObject(target));
    EXPECT_EQ(holder.As<std::shared_ptr<Holder>>()->target, target);
    EXPECT_EQ(member->GetValue(holder).Type(), TypeOf<Target>());
    // The box knows the class of its object, so an engine object of the wrong class is refused
    // instead of being stored in the field.
    EXPECT_THROW(member->SetValue(holder, Box::EngineObject(std::make_shared<OtherObject>())), InvalidCastException);
    EXPECT_EQ(holderType->FindSettableMember("missing"), nullptr);
}

namespace {

// Out of order, with a negative number and two names for 7, so the result has to be sorted and
// freed of repeats: 40, -3, 7, 7 becomes -3, 7, 40. The 16-bit base also shows that -3 keeps its
// sign when widened to 64 bits.
enum class Unordered : std::int16_t { High = 40, Low = -3, Middle = 7, AlsoMiddle = 7 };
enum class Marked { A = 1, B = 2 };

} // namespace

ENGINE_REFLECT(Unordered, "Tests.Unordered", Engine::ModuleNames::Engine) {
    type.Value("High", Unordered::High).Value("Low", Unordered::Low).Value("Middle", Unordered::Middle).Value("AlsoMiddle", Unordered::AlsoMiddle);
}
ENGINE_REFLECT(Marked, "Tests.Marked", Engine::ModuleNames::Engine) {
    // The attribute is what makes IsFlagsEnum true; Unordered is registered without it and answers
    // false.
    type.Value("A", Marked::A).Value("B", Marked::B).ClassAttribute<Engine::FlagsAttribute>();
}

namespace {

TEST(EnumEntries, NumbersAscendWithoutRepeatsAndTheFlagsMarkerIsTheTypesOwn) {
    EXPECT_EQ(Engine::TypeOf<Unordered>()->EnumNumbersAscending(), (std::vector<std::int64_t>{-3, 7, 40}));
    EXPECT_FALSE(Engine::TypeOf<Unordered>()->IsFlagsEnum());
    EXPECT_TRUE(Engine::TypeOf<Marked>()->IsFlagsEnum());
}

} // namespace
