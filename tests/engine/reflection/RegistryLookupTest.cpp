/*
 * Checks lookups by name and binding flags, and the use of what they return: adding event
 * handlers, invoking methods and setting properties. Announcer supplies the events and methods,
 * Lamp and Holder the components. The events are static and outlive each test, so the event tests
 * remove their handlers before they end.
 */
#include <gtest/gtest.h>

#include "engine/base/Event.h"
#include "engine/reflection/ReflectionExceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class Announcer {
public:
    static Event<int, const std::string&> OnSaid;
    // Registered through this function instead of by address, which covers events that live behind
    // an accessor.
    static Event<>& OnQuiet() {
        static Event<> quiet;
        return quiet;
    }
    // A std::function holds one callable, so as an event it has room for a single handler.
    static std::function<void()> Single;

    int Twice(int value) const { return value * 2; }
    int Overloaded(int value) const { return value; }
    int Overloaded(int a, int b) const { return a + b; }
    template <class T>
    T Echo(T value) const { return value; }
};
Event<int, const std::string&> Announcer::OnSaid;
std::function<void()> Announcer::Single;

// Has no registration below, yet TypeOf<Lamp>() works and knows it for a component.
class Lamp : public Behaviour {};
class Holder : public Behaviour {
public:
    Ref<Lamp> Light() const { return light; }
    void SetLight(Ref<Lamp> value) { light = value; }

private:
    Ref<Lamp> light;
};

// Static members are not found with these flags; they need BindingFlags::Static.
constexpr BindingFlags PublicInstance = BindingFlags::Public | BindingFlags::Instance;

} // namespace

ENGINE_REFLECT(Announcer, "Tests.Announcer", "Tests") {
    // The casts are needed because &Announcer::Overloaded alone does not say which of the two
    // functions is meant. Echo is listed once per type argument, and an instantiation left out
    // here cannot be made at run time.
    type.StaticEvent("OnSaid", &Announcer::OnSaid)
        .StaticEvent("OnQuiet", &Announcer::OnQuiet)
        .StaticEvent("Single", &Announcer::Single)
        .Method("Twice", &Announcer::Twice)
        .Method("Overloaded", static_cast<int (Announcer::*)(int) const>(&Announcer::Overloaded))
        .Method("Overloaded", static_cast<int (Announcer::*)(int, int) const>(&Announcer::Overloaded))
        .GenericMethod<int>("Echo", &Announcer::Echo<int>)
        .GenericMethod<std::string>("Echo", &Announcer::Echo<std::string>);
}
ENGINE_REFLECT(Holder, "Tests.Holder", "Tests") {
    type.Base<Behaviour>().Property("Light", &Holder::Light, &Holder::SetLight);
}

TEST(RegistryEvents, StaticEventsAreFoundByNameAndDeliverTheirArgumentsBoxed) {
    const EventInfo* said = TypeOf<Announcer>()->GetEvent("OnSaid", BindingFlags::Static | BindingFlags::Public);
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(said->IsMulticast());
    // The parameter declared as const std::string& is reported as plain std::string.
    EXPECT_EQ(said->ParameterTypes(), (std::vector<const TypeInfo*>{TypeOf<int>(), TypeOf<std::string>()}));
    std::vector<Box> heard;
    // A static event has no instance, so the target is an empty box. The span does not own its
    // boxes, so they are copied out to be compared after the call.
    EventToken token = said->AddHandler(Box(), [&](std::span<const Box> args) { heard.assign(args.begin(), args.end()); });
    Announcer::OnSaid.Raise(3, "hi");
    EXPECT_EQ(heard, (std::vector<Box>{Box(3), Box("hi")}));
    EXPECT_TRUE(said->RemoveHandler(Box(), token));
    EXPECT_TRUE(Announcer::OnSaid.Empty());
    // The same name with the instance flag finds nothing.
    EXPECT_EQ(TypeOf<Announcer>()->GetEvent("OnSaid", BindingFlags::Instance | BindingFlags::Public), nullptr);
}

TEST(RegistryEvents, AccessorEventsAreMulticastAndASingleSlotIsNot) {
    const TypeInfo* type = TypeOf<Announcer>();
    const auto flags = BindingFlags::Static | BindingFlags::Public;
    const EventInfo* quiet = type->GetEvent("OnQuiet", flags);
    int calls = 0;
    EventToken token = quiet->AddHandler(Box(), [&](std::span<const Box>) { ++calls; });
    Announcer::OnQuiet().Raise();
    EXPECT_EQ(calls, 1);
    // The handler refers to the local calls, so it must be gone before this test returns.
    quiet->RemoveHandler(Box(), token);

    const EventInfo* single = type->GetEvent("Single", flags);
    EXPECT_FALSE(single->IsMulticast());
    EventToken first = single->AddHandler(Box(), [&](std::span<const Box>) { calls += 10; });
    // Takes the place of the first handler. calls is 1 from the quiet event and becomes 1 + 100 =
    // 101; had both run, it would be 111.
    EventToken second = single->AddHandler(Box(), [&](std::span<const Box>) { calls += 100; });
    Announcer::Single();
    EXPECT_EQ(calls, 101);
    // The first token went stale when its handler was replaced. Using it reports false and leaves
    // the second handler in place.
    EXPECT_FALSE(single->RemoveHandler(Box(), first));
    EXPECT_TRUE(single->RemoveHandler(Box(), second));
    EXPECT_FALSE(Announcer::Single);
}

TEST(RegistryMethods, LookUpIgnoresCaseOnRequestAndReportsOverloadsAsAmbiguous) {
    const TypeInfo* type = TypeOf<Announcer>();
    EXPECT_EQ(type->GetMethod("twice", PublicInstance), nullptr);
    const MethodInfo* twice = type->GetMethod("twice", PublicInstance | BindingFlags::IgnoreCase);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->Name(), "Twice");
    // A name alone cannot choose between the one- and two-argument versions, so the lookup throws
    // instead of picking one.
    EXPECT_THROW(type->GetMethod("Overloaded", PublicInstance), AmbiguousMatchException);
}

TEST(RegistryMethods, GenericMethodsOfferOnlyTheirRegisteredInstantiations) {
    // Both instantiations sit behind one generic definition, so this name is not ambiguous as
    // Overloaded is.
    const MethodInfo* echo = TypeOf<Announcer>()->GetMethod("Echo", PublicInstance);
    ASSERT_NE(echo, nullptr);
    EXPECT_TRUE(echo->IsGenericMethodDefinition());
    Announcer announcer;
    Box target = BorrowedBox(announcer);
    const MethodInfo* ofInt = echo->MakeGenericMethod({TypeOf<int>()});
    Box five(5);
    // The braces hold a pointer and a count, a view of one argument.
    EXPECT_EQ(ofInt->Invoke(target, {&five, 1}), Box(5));
    EXPECT_NE(echo->MakeGenericMethod({TypeOf<std::string>()}), ofInt);
    // The error tells the cause. Two type arguments are the wrong number, while double is the
    // right number but was not registered. Invoking the open definition, or instantiating a method
    // that is not generic, is an invalid operation.
    EXPECT_THROW(echo->MakeGenericMethod({TypeOf<int>(), TypeOf<int>()}), ArgumentException);
    EXPECT_THROW(echo->MakeGenericMethod({TypeOf<double>()}), NotSupportedException);
    EXPECT_THROW(echo->Invoke(target, {&five, 1}), InvalidOperationException);
    EXPECT_THROW(TypeOf<Announcer>()->GetMethod("Twice", PublicInstance)->MakeGenericMethod({TypeOf<int>()}),
                 InvalidOperationException);
}

TEST(RegistryComponents, ComponentTypesAndInstancesAreKnownAndRefPropertiesTakeComponents) {
    EXPECT_TRUE(TypeOf<Lamp>()->IsComponentType());
    // A Ref is reflected as its target, so it gives the same answer as Lamp.
    EXPECT_TRUE(TypeOf<Ref<Lamp>>()->IsComponentType());
    // A GameObject carries components but is not one itself.
    EXPECT_FALSE(TypeOf<GameObject>()->IsComponentType());
    EXPECT_FALSE(TypeOf<Announcer>()->IsComponentType());

    GameObject* object = GameObject::Create("lit");
    Lamp* lamp = object->AddComponent<Lamp>();
    Holder* holder = object->AddComponent<Holder>();
    EXPECT_TRUE(TypeOf<Lamp>()->IsInstanceOfType(lamp));
    EXPECT_TRUE(TypeOf<Behaviour>()->IsInstanceOfType(lamp));
    EXPECT_FALSE(TypeOf<Lamp>()->IsInstanceOfType(holder));
    // The reference is to Behaviour, so the answer has to come from the object's actual class.
    EXPECT_EQ(DynamicTypeOf(static_cast<Behaviour&>(*holder)), TypeOf<Holder>());

    const PropertyInfo* light = TypeOf<Holder>()->GetProperty("Light", PublicInstance);
    // AddComponent gives plain pointers, while a box takes shared ownership, hence
    // shared_from_this.
    Box box = Box::EngineObject(holder->shared_from_this());
    light->SetValue(box, Box::EngineObject(lamp->shared_from_this()));
    EXPECT_EQ(holder->Light().Get(), lamp);
    // An empty box clears the reference.
    light->SetValue(box, Box());
    EXPECT_FALSE(holder->Light().Exists());
    // Holder is a component as well, but not a Lamp, so being a component is not enough.
    EXPECT_THROW(light->SetValue(box, Box::EngineObject(holder->shared_from_this())), InvalidCastException);
}
