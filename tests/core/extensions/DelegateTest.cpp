/*
 * Checks that delegates compare by what they call, which lets a listener be found again, and that
 * a delegate can be described as class, method and target. Names come from the bind site unless
 * the class is registered for reflection, in which case its registered full name is used. The same
 * descriptions must come out of an event's snapshot.
 */
#include "core/extensions/Delegate.h"
#include "core/extensions/MethodExtension.h"
#include "engine/base/Event.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <gtest/gtest.h>

namespace DelegateTesting {
struct Registered {
    void Show() {}
};
} // namespace DelegateTesting

// The empty body registers only the name, which is all the naming tests need.
ENGINE_REFLECT(DelegateTesting::Registered, "DelegateTesting.Registered", Engine::ModuleNames::Modules) {}

namespace {
using DelegateTesting::Registered;
using Kestro::Skyrondel::Extensions::Delegate;
using Kestro::Skyrondel::Utility::Extensions::MethodExtension;

// Deliberately not registered, so its name can only come from the bind site.
struct Prompt {
    int shown = 0;
    void Show() { ++shown; }
    void Hide() {}
};

void Tick() {}
void Tock() {}

TEST(Delegate, EqualityFindsTheSameListenerAgain) {
    Prompt a, b;
    Delegate showA = ENGINE_BIND(&a, Prompt, Show);
    EXPECT_EQ(showA, Delegate(ENGINE_BIND(&a, Prompt, Show)));
    EXPECT_NE(showA, Delegate(ENGINE_BIND(&b, Prompt, Show)));
    EXPECT_NE(showA, Delegate(ENGINE_BIND(&a, Prompt, Hide)));

    // A lambda can't be compared by content: a copy equals its original, but a delegate built from
    // another lambda does not.
    Delegate lambda([] {});
    Delegate copy = lambda;
    EXPECT_EQ(copy, lambda);
    EXPECT_NE(lambda, Delegate([] {}));
    EXPECT_EQ(Delegate::Static(&Tick, "Clock", "Tick"), Delegate::Static(&Tick, "Clock", "Tick"));
    EXPECT_NE(Delegate::Static(&Tick, "Clock", "Tick"), Delegate::Static(&Tock, "Clock", "Tock"));
    // Default and null construction give the same empty delegate, and calling it throws.
    EXPECT_EQ(Delegate(), Delegate(nullptr));

    showA();
    EXPECT_EQ(a.shown, 1);
    EXPECT_THROW(Delegate()(), Engine::NullReferenceException);
}

TEST(MethodExtension, ClassMethodNameNamesClassMethodAndTarget) {
    Prompt prompt;
    EXPECT_EQ(MethodExtension::ClassMethodName(Delegate(ENGINE_BIND(&prompt, Prompt, Show))), "Prompt::Show on Prompt");
    // A static function has no target, so NULL takes its place in the text.
    EXPECT_EQ(MethodExtension::ClassMethodName(Delegate::Static(&Tick, "Kestro.Skyrondel.Clock", "Tick")),
              "Kestro.Skyrondel.Clock::Tick on NULL");

    Engine::Event<> event;
    event.Add(ENGINE_BIND(&prompt, Prompt, Hide));
    EXPECT_EQ(MethodExtension::ClassMethodName(event.Snapshot()->front()), "Prompt::Hide on Prompt");
}

// A registered class is named by its full name, however it was typed at the bind site.
TEST(MethodExtension, ARegisteredClassIsNamedByItsFullName) {
    // Bound with the short name Registered, yet both halves of the text use the registered one.
    Registered registered;
    const std::string expected = "DelegateTesting.Registered::Show on DelegateTesting.Registered";
    EXPECT_EQ(MethodExtension::ClassMethodName(Delegate(ENGINE_BIND(&registered, Registered, Show))), expected);
    Engine::Event<> event;
    event.Add(ENGINE_BIND(&registered, Registered, Show));
    EXPECT_EQ(MethodExtension::ClassMethodName(event.Snapshot()->front()), expected);
}

} // namespace
