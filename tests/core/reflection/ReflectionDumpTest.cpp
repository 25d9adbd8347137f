/*
 * Checks the text that ReflectionDump writes for object graphs and the way AsyncJit finds methods
 * to prepare. The small classes in front each provoke one situation: a null value, equal but
 * distinct nodes, short-lived copies, a throwing getter, a long chain and overloaded methods.
 * Their registration blocks decide which members the dump visits and in which order, so the
 * expected strings follow those blocks. The dump tests build a graph, dump it with the public
 * instance filter and then undo cycles of shared pointers so that the objects are freed.
 */
#include <gtest/gtest.h>

#include "core/reflection/AsyncJit.h"
#include "core/reflection/ReflectionDump.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ReflectionExceptions.h"
#include "engine/reflection/TypeBuilder.h"

#include <memory>
#include <optional>
#include <string>

using namespace Kestro::Skyrondel::Utility::Reflection;
using Engine::BindingFlags;
using Engine::Box;

namespace {

constexpr BindingFlags PublicInstance = BindingFlags::Instance | BindingFlags::Public;

class Counted {
public:
    int count = 3;
    // An empty optional is read as null, which the dump writes as NULL.
    std::optional<std::string> Label() const { return std::nullopt; }
};

struct Point {
    int x = 1;
};

// Nodes compare equal whatever they hold, so only identity tells them apart.
class Node {
public:
    std::string name;
    std::shared_ptr<Node> parent;
    std::shared_ptr<Node> child;
    std::shared_ptr<Node> sibling;
    Point first;
    Point second;
    // With this operator a visited list that compared by value would take the child and the
    // sibling for the root and skip their contents.
    friend bool operator==(const Node&, const Node&) { return true; }
};

// Members read as fresh copies: each box holds an object that lives only while it is read.
class Holder {
public:
    Counted a, b, c;
    std::shared_ptr<Holder> self;
    std::shared_ptr<Counted> Fresh() const { return std::make_shared<Counted>(); }
};

class Throwing {
public:
    int Broken() const { throw Engine::InvalidOperationException("getter broke"); }
};

class Chain {
public:
    // One link per nesting level, so the length of the chain sets the depth of the dump.
    std::shared_ptr<Chain> next;
};

class Jitted {
public:
    void Prepare() {}
    // Two overloads with the same name make a lookup by name alone ambiguous.
    void Twice(int) {}
    void Twice(int, int) {}
    static void Shared() {}
    template <class T>
    void Convert(T) {}
};

std::shared_ptr<Node> MakeNode(std::string name) {
    auto node = std::make_shared<Node>();
    node->name = std::move(name);
    return node;
}

} // namespace

ENGINE_REFLECT(Counted, "Tests.Counted", "Tests") {
    type.Field("count", &Counted::count).Property("Label", &Counted::Label);
}
ENGINE_REFLECT(Point, "Tests.Point", "Tests") {
    // Struct marks Point as a value type, which the dump writes out each time it meets one instead
    // of once per identity.
    type.Struct().Field("x", &Point::x);
}
ENGINE_REFLECT(Node, "Tests.Node", "Tests") {
    type.Field("name", &Node::name)
        .Field("parent", &Node::parent)
        .Field("child", &Node::child)
        .Field("sibling", &Node::sibling)
        .Field("first", &Node::first)
        .Field("second", &Node::second);
}
ENGINE_REFLECT(Holder, "Tests.Holder", "Tests") {
    type.Field("a", &Holder::a).Field("b", &Holder::b).Field("c", &Holder::c).Field("self", &Holder::self)
        .Property("Fresh", &Holder::Fresh);
}
ENGINE_REFLECT(Throwing, "Tests.Throwing", "Tests") {
    type.Property("Broken", &Throwing::Broken);
}
ENGINE_REFLECT(Chain, "Tests.Chain", "Tests") {
    type.Field("next", &Chain::next);
}
ENGINE_REFLECT(Jitted, "Tests.Jitted", "Tests") {
    // The casts choose one overload of Twice each, since the bare name has no single address.
    // Convert is registered for int alone, so other type arguments have no code to run.
    type.Method("Prepare", &Jitted::Prepare)
        .Method("Twice", static_cast<void (Jitted::*)(int)>(&Jitted::Twice))
        .Method("Twice", static_cast<void (Jitted::*)(int, int)>(&Jitted::Twice))
        .StaticMethod("Shared", &Jitted::Shared)
        .GenericMethod<int>("Convert", &Jitted::Convert<int>);
}

TEST(ReflectionDump, WritesTypeThenEachMemberNameAndValueOneLevelDeeper) {
    // The type name stands at depth 0, and each member adds two lines at depth 1, its name and
    // then its value.
    EXPECT_EQ(ReflectionDump::Dump(Box::FromShared(std::make_shared<Counted>()), PublicInstance),
              "Tests.Counted\n| count\n| 3\n| Label\n| NULL\n");
    // A string holding NULL and an empty box give the same text, so a reader of the dump cannot
    // tell them apart.
    EXPECT_EQ(ReflectionDump::Dump(Box("NULL"), PublicInstance), ReflectionDump::Dump(Box(), PublicInstance));
}

TEST(ReflectionDump, ObjectsAreWrittenOncePerIdentityAndValueTypesEveryTime) {
    auto root = MakeNode("root");
    auto child = MakeNode("child");
    auto sibling = MakeNode("sibling"); // equal to the others, yet a different object
    root->child = child;
    root->sibling = sibling;
    child->parent = root;
    const std::string text = ReflectionDump::Dump(Box::FromShared(root), PublicInstance);
    // The child's back reference to the root names the member with no value under it.
    EXPECT_NE(text.find("| | parent\n| | child\n"), std::string::npos) << text;
    // The sibling is written in full although it compares equal to nodes already written, which
    // shows that identity decides.
    EXPECT_NE(text.find("| sibling\n| Tests.Node\n| | name\n| | sibling\n"), std::string::npos) << text;
    // Both points hold x = 1 and are still written twice, because value types are not tracked.
    EXPECT_NE(text.find("| first\n| Tests.Point\n| | x\n| | 1\n| second\n| Tests.Point\n| | x\n| | 1\n"),
              std::string::npos) << text;
    root->child.reset(); // break the cycle
}

TEST(ReflectionDump, CopiesReadFromMembersAreAllWrittenAndARealCycleOnce) {
    auto holder = std::make_shared<Holder>();
    holder->self = holder;
    const std::string text = ReflectionDump::Dump(Box::FromShared(holder), PublicInstance);
    // The text is already taken, so the self reference can go now; otherwise the holder would keep
    // itself alive.
    holder->self.reset();
    const std::string counted = "Tests.Counted\n| | count\n| | 3\n| | Label\n| | NULL\n";
    // The name self has no value below it, since the holder is already being written. The four
    // Counted copies appear in full, even if one is allocated at the address of an earlier one
    // that has been freed.
    EXPECT_EQ(text, "Tests.Holder\n| a\n| " + counted + "| b\n| " + counted + "| c\n| " + counted + "| self\n| Fresh\n| " +
                        counted);
}

TEST(ReflectionDump, AThrowingGetterAbortsAndDeepGraphsStopAtTheDepthBound) {
    // The getter's own exception type reaches the caller, with no wrapper and no partial text.
    EXPECT_THROW(ReflectionDump::Dump(Box::FromShared(std::make_shared<Throwing>()), PublicInstance),
                 Engine::InvalidOperationException);

    auto head = std::make_shared<Chain>();
    auto tail = head;
    // The inner assignment runs first, so the new node is linked to the old tail before tail moves
    // on. The chain ends up with 41 nodes, which must stay more than the depth bound.
    for (int i = 0; i < 40; ++i) tail = tail->next = std::make_shared<Chain>();
    const std::string text = ReflectionDump::Dump(Box::FromShared(head), PublicInstance);
    std::string deepest;
    // Counting from 0 through MaxDepth gives MaxDepth + 1 indents, one level past the last one
    // written in full.
    for (int i = 0; i <= ReflectionDump::MaxDepth; ++i) deepest += ReflectionDump::Indent;
    // The 4 is the length of the three dots and the newline. The next check finds the first dots
    // at that same place, so there is just one cut and nothing follows it.
    EXPECT_EQ(text.substr(text.size() - deepest.size() - 4), deepest + "...\n");
    EXPECT_EQ(text.find("..."), text.size() - 4);
}

TEST(AsyncJit, FindsInstanceMethodsIgnoringCaseAndFailsOnTheCallersThread) {
    // These checks can see a failure only if it is thrown on the calling thread, so the lookup has
    // to finish before any work is handed elsewhere.
    EXPECT_NO_THROW(AsyncJit::Jit<Jitted>("prepare"));
    try {
        AsyncJit::Jit<Jitted>("Missing");
        ADD_FAILURE();
    } catch (const Engine::MissingMethodException& error) {
        EXPECT_EQ(error.Message(), "Method not found: 'Tests.Jitted.Missing'.");
    }
    EXPECT_THROW(AsyncJit::Jit<Jitted>("Twice"), Engine::AmbiguousMatchException);
    // Shared exists but is static, and the search covers instance methods, so it counts as
    // missing.
    EXPECT_THROW(AsyncJit::Jit<Jitted>("Shared"), Engine::MissingMethodException);
    EXPECT_NO_THROW(AsyncJit::JitGeneric<Jitted>("Convert", {Engine::TypeOf<int>()}));
    // An empty argument list is a wrong call, while float is a well-formed argument with no
    // registered instantiation; the two fail with different exceptions.
    EXPECT_THROW(AsyncJit::JitGeneric<Jitted>("Convert", {}), Engine::ArgumentException);
    EXPECT_THROW(AsyncJit::JitGeneric<Jitted>("Convert", {Engine::TypeOf<float>()}), Engine::NotSupportedException);
}
