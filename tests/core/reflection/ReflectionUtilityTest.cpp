/*
 * Checks the search for attribute usages, the lookup of singletons, default values by type and the
 * copying of members between objects. The registration blocks set up both the members and the
 * module names, Tests.Search and Tests.Other, and the searches read these. An attribute's declared
 * targets decide which member kinds are searched, so the attribute classes are registered with
 * different targets. The copy test relies on a setter that counts its calls to show that
 * properties are written through their setters.
 */
#include <gtest/gtest.h>

#include "core/reflection/CopyUtility.h"
#include "core/reflection/GenericsUtility.h"
#include "core/reflection/ReflectionUtility.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"

using namespace Kestro::Skyrondel::Utility;
using namespace Engine;

namespace {

struct FoundAttribute : Attribute {
    // The tag travels with each usage, so a test can tell that a member was paired with its own
    // attribute.
    explicit FoundAttribute(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
};
struct ClassOnlyAttribute : Attribute {};
// Registered without AttributeUsageAttribute, which makes it unusable for a search.
struct NotAnAttribute {};

// Declared method, field, property; the search yields property, field, method.
class Searched {
public:
    int Method() const { return 1; }
    int field = 2;
    int Property() const { return 3; }
    static int staticField;
    int hidden = 4;
};
int Searched::staticField = 5;

class Single {
public:
    // Two distinct objects, one reached through the property and one through the field, so a test
    // can tell which route was taken.
    static std::shared_ptr<Single> fromProperty;
    static std::shared_ptr<Single> fromField;
    static std::shared_ptr<Single> Instance() { return fromProperty; }
};
std::shared_ptr<Single> Single::fromProperty = std::make_shared<Single>();
std::shared_ptr<Single> Single::fromField = std::make_shared<Single>();

class StaticHolder {
public:
    // Makes a new object on each call, so a test can check the result for null but not for
    // identity.
    static std::shared_ptr<StaticHolder> Instance() { return std::make_shared<StaticHolder>(); }
};

struct Zeroed {
    int a = 0;
    double b = 0;
};

class Copied {
public:
    int number = 0;
    std::string text;
    std::shared_ptr<Zeroed> shared;
    int Value() const { return value; }
    // The counter shows whether a copy went through the setter and how often; sets is not
    // registered, so copying leaves it alone.
    void SetValue(int v) {
        value = v;
        ++sets;
    }
    int ReadOnly() const { return readOnly; }
    int value = 0;
    int sets = 0;
    int readOnly = 0;
};

// Turns each usage into a name and tag such as field:f, in the order the search yields them.
template <class Generator>
std::vector<std::string> Members(Generator usages) {
    std::vector<std::string> names;
    for (const auto& usage : usages) names.push_back(usage.Member->Name() + ":" + usage.Attribute->Tag);
    return names;
}

} // namespace

ENGINE_REFLECT(FoundAttribute, "Tests.FoundAttribute", "Tests.Search") {
    // The targets leave out types, so a search for this attribute looks at fields, properties and
    // methods.
    type.Base<Attribute>().ClassAttribute<AttributeUsageAttribute>(
        AttributeTargets::Field | AttributeTargets::Property | AttributeTargets::Method);
}
ENGINE_REFLECT(ClassOnlyAttribute, "Tests.ClassOnlyAttribute", "Tests.Search") {
    type.Base<Attribute>().ClassAttribute<AttributeUsageAttribute>(AttributeTargets::Class | AttributeTargets::Struct);
}
ENGINE_REFLECT(NotAnAttribute, "Tests.NotAnAttribute", "Tests.Search") {}
ENGINE_REFLECT(Searched, "Tests.Searched", "Tests.Search") {
    // Registered as method, field, property, the reverse of the order expected from the search, so
    // registration order alone could not pass the test.
    type.ClassAttribute<ClassOnlyAttribute>()
        .Method("Method", &Searched::Method).With<FoundAttribute>("m")
        .Field("field", &Searched::field).With<FoundAttribute>("f")
        .Property("Property", &Searched::Property).With<FoundAttribute>("p")
        .StaticField("staticField", &Searched::staticField).With<FoundAttribute>("s")
        .Field("hidden", &Searched::hidden).NonPublic().With<FoundAttribute>("h");
}
ENGINE_REFLECT(Single, "Tests.Single", "Tests.Other") {
    // The field fromProperty is not registered itself; reflection reaches it only through
    // Instance.
    type.StaticProperty("Instance", &Single::Instance).StaticField("fromField", &Single::fromField);
}
ENGINE_REFLECT(StaticHolder, "Tests.StaticHolder", "Tests.Other") {
    type.Static().StaticProperty("Instance", &StaticHolder::Instance);
}
ENGINE_REFLECT(Zeroed, "Tests.Zeroed", "Tests.Other") {
    type.Struct().Field("a", &Zeroed::a).Field("b", &Zeroed::b);
}
ENGINE_REFLECT(Copied, "Tests.Copied", "Tests.Other") {
    // The plain fields value, sets and readOnly are not registered, so a copy can change value
    // only through the property.
    type.Field("number", &Copied::number)
        .Field("text", &Copied::text)
        .Field("shared", &Copied::shared)
        .Property("Value", &Copied::Value, &Copied::SetValue)
        .Property("ReadOnly", &Copied::ReadOnly);
}

TEST(ReflectionUtilityTest, UsagesComePropertiesFieldsThenMethodsByFilter) {
    const TypeInfo* searched = TypeOf<Searched>();
    // The default filter takes instance and static members but no non-public ones, so hidden is
    // missing.
    EXPECT_EQ(Members(ReflectionUtility::FindAllUsagesOf<FoundAttribute>(searched)),
        (std::vector<std::string>{"Property:p", "field:f", "staticField:s", "Method:m"}));
    EXPECT_EQ(Members(ReflectionUtility::FindAllUsagesOf<FoundAttribute>(searched, BindingFlags::Instance | BindingFlags::Public)),
        (std::vector<std::string>{"Property:p", "field:f", "Method:m"}));
    // Naming the kind and NonPublic narrows the search to hidden, since the other fields are
    // public.
    EXPECT_EQ(Members(ReflectionUtility::FindAllUsagesOf<FoundAttribute>(searched, MemberTypes::Field,
                  BindingFlags::Instance | BindingFlags::NonPublic)),
        (std::vector<std::string>{"hidden:h"}));
    EXPECT_EQ(Members(ReflectionUtility::FindAllUsagesInAssembly<FoundAttribute>("Tests.Search")),
        (std::vector<std::string>{"Property:p", "field:f", "staticField:s", "Method:m"}));
    // Four is the same set as in the module search: the five marked members less the non-public
    // one.
    EXPECT_EQ(Members(ReflectionUtility::FindAllUsagesGlobally<FoundAttribute>()).size(), 4u);

    // Placed only on types: nothing to yield.
    EXPECT_EQ(ReflectionUtility::GenerateMemberTypes(TypeOf<ClassOnlyAttribute>()), MemberTypes::TypeInfo);
    // Searched does carry this attribute, but on the class, and the search yields members, so the
    // sequence ends at once.
    auto onTypes = ReflectionUtility::FindAllUsagesOf<ClassOnlyAttribute>(searched);
    EXPECT_EQ(onTypes.begin(), std::default_sentinel);
}

TEST(ReflectionUtilityTest, SearchFailuresComeAtTheCall) {
    try {
        ReflectionUtility::GenerateMemberTypes(TypeOf<NotAnAttribute>());
        FAIL();
    } catch (const Engine::Exception& failure) {
        EXPECT_EQ(failure.Message(), "Attribute Tests.NotAnAttribute must have AttributeUsageAttribute");
    }
    // The returned sequence is never iterated, so the exception must come from the call itself;
    // checks left inside a lazy generator body would not run here.
    EXPECT_THROW(ReflectionUtility::FindAllUsagesInAssembly<FoundAttribute>("No.Such.Module"), InvalidOperationException);
}

TEST(ReflectionUtilityTest, FindsSingletonsAndDefaults) {
    // The static field is preferred to the property when a type offers both.
    EXPECT_EQ(ReflectionUtility::GetSingletonReference(TypeOf<Single>()).As<std::shared_ptr<Single>>(), Single::fromField);
    // For a type registered as static, GetObjectReference gives null although
    // GetSingletonReference still reads its Instance property.
    EXPECT_TRUE(ReflectionUtility::GetObjectReference(TypeOf<StaticHolder>()).IsNull());
    EXPECT_FALSE(ReflectionUtility::GetSingletonReference(TypeOf<StaticHolder>()).IsNull());
    EXPECT_TRUE(ReflectionUtility::GetSingletonReference(TypeOf<Copied>()).IsNull());

    EXPECT_EQ(GenericsUtility::GetDefault(TypeOf<int>()), Box(0));
    // The box holds the exact type asked for, a 64-bit zero here and not a plain int.
    EXPECT_EQ(GenericsUtility::GetDefault(TypeOf<std::int64_t>()), Box(std::int64_t{0}));
    // A type registered as a struct gives a zeroed instance, while the class and the string below
    // give null.
    Zeroed zeroed = GenericsUtility::GetDefault(TypeOf<Zeroed>()).As<Zeroed>();
    EXPECT_EQ(zeroed.a, 0);
    EXPECT_EQ(zeroed.b, 0.0);
    EXPECT_TRUE(GenericsUtility::GetDefault(TypeOf<Copied>()).IsNull());
    EXPECT_TRUE(GenericsUtility::GetDefault(TypeOf<std::string>()).IsNull());
}

TEST(ReflectionUtilityTest, CopiesPublicFieldsThenReadWriteProperties) {
    Copied source;
    source.number = 4;
    source.text = "t";
    source.shared = std::make_shared<Zeroed>();
    source.value = 8;
    source.readOnly = 6;
    Copied target;
    // The fields are copied by type information, so source needs no copy code of its own. Its
    // value was set directly, leaving its own sets at 0.
    CopyUtility::ReflectionCopy(source, target);
    EXPECT_EQ(target.number, 4);
    EXPECT_EQ(target.text, "t");
    EXPECT_EQ(target.shared, source.shared); // shallow
    EXPECT_EQ(target.value, 8);
    // One call of the setter, and the source's counter was not copied over it.
    EXPECT_EQ(target.sets, 1);
    // The property has no setter, so the source's 6 stays behind.
    EXPECT_EQ(target.readOnly, 0);

    Copied other;
    // The listed names are left out of the copy. TEXT does not match text, so that field is still
    // copied, while number and Value keep their 0.
    CopyUtility::ReflectionCopy(source, other, {"number", "Value", "TEXT"});
    EXPECT_EQ(other.number, 0);
    EXPECT_EQ(other.value, 0);
    EXPECT_EQ(other.text, "t"); // names match case-sensitively
}
