/*
 * Fills in the run-time description of a C++ type while the program starts. ENGINE_REFLECT defines
 * a static bool whose initializer calls Register, which makes a builder, runs the Describe block
 * on it and passes the finished TypeInfo to the registry. The builder turns member pointers and
 * callables into lambdas over void* and boxes, and appends them to the TypeInfo's lists. Order
 * matters in a block: Struct and Interface overwrite the base, and a modifier acts on the member
 * before it.
 */
#pragma once
// Registration of a reflected type, written beside the class in its .cpp:
//
//   ENGINE_REFLECT(Kestro::Skyrondel::PlayerStats, "Kestro.Skyrondel.PlayerStats", Engine::ModuleNames::Game) {
//       type.Base<SaveData>()
//           .ClassAttribute<KeyAttribute>("...")
//           .Field("wins", &PlayerStats::wins).NonPublic()
//           .Property("Level", &PlayerStats::Level, &PlayerStats::SetLevel).With<TemplateVariableAttribute>("level")
//           .StaticProperty("Instance", &PlayerStats::Instance)
//           .Method("Reset", &PlayerStats::Reset)
//           .GenericMethod<int>("Read", &PlayerStats::Read<int>)   // one line per instantiation
//           .StaticEvent("OnChanged", &PlayerStats::OnChanged);    // an Engine::Event (or its accessor)
//   }
//
// Members are listed in declaration order; the modifiers (NonPublic, Protected, InitOnly,
// SpecialName, With) apply to the member just added. A class whose non-public members are
// registered grants access with ENGINE_REFLECTION_ACCESS(ClassName) in its body.
#include <array>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Specialised for each reflected type by ENGINE_REFLECT.
template <class T>
struct Reflection {
    // Has no general definition. The macro declares the specialisation for its type before the
    // call to Register that uses it, and the block after the macro becomes the body.
    static void Describe(TypeBuilder<T>& type);
    static bool Register(std::string_view fullName, std::string_view moduleName) {
        TypeBuilder<T> builder(fullName, moduleName);
        Describe(builder);
        // Comes after Describe, so the registry receives the type with its members and base
        // already in place. The returned true only gives the macro's static bool an initial value.
        TypeRegistry::Instance().Complete(builder.Type());
        return true;
    }
};

// Being noreturn, it stops an invoker before it indexes arguments that are not there.
[[noreturn]] void ThrowParameterCountMismatch();

template <class T>
class TypeBuilder {
public:
    // Writes into the very TypeInfo that TypeOf hands out, not a copy, so pointers to it taken
    // earlier by other types' registrations see the description too. The const is cast away
    // because TypeOf gives read-only access.
    TypeBuilder(std::string_view fullName, std::string_view moduleName) : type(const_cast<TypeInfo&>(*TypeOf<T>())) {
        type.fullName = std::string(fullName);
        type.moduleName = std::string(moduleName);
        // Defaults for a class, which Struct, Interface, Static, Sealed and Base may then change.
        // The test is also true for a C++ struct, so a value type must call Struct itself. An enum
        // skips this branch.
        if constexpr (std::is_class_v<T>) {
            type.kind = TypeKind::Class;
            type.valueType = false;
            type.base.type = TypeRegistry::Instance().ObjectType();
            type.abstract = std::is_abstract_v<T>;
            type.factory = nullptr;
            // The test is made at compile time because make_shared<T>() would not compile for a
            // type without a public default constructor. Such a type keeps a null factory.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                type.factory = [] { return Box::FromShared(std::make_shared<T>()); };
        }
    }

    TypeInfo& Type() { return type; }

    // Kinds other than a class.
    TypeBuilder& Struct() {
        // Replaces the base set by the constructor or by an earlier Base call. The factory stays,
        // so a default-constructible struct can still be created by reflection.
        type.kind = TypeKind::Struct;
        type.valueType = true;
        type.sealed = true;
        type.base.type = TypeRegistry::Instance().ValueTypeBase();
        return *this;
    }
    // An interface has no base at all, not even the common object type, so the one set by the
    // constructor is removed.
    TypeBuilder& Interface() {
        type.kind = TypeKind::Interface;
        type.abstract = true;
        type.base.type = nullptr;
        type.factory = nullptr;
        return *this;
    }
    // A class of static members only: abstract and sealed.
    TypeBuilder& Static() {
        // The factory is cleared even when the C++ class could be default-constructed, so no
        // object is made through it.
        type.abstract = type.sealed = true;
        type.factory = nullptr;
        return *this;
    }
    TypeBuilder& Sealed() {
        type.sealed = true;
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // The cast goes through T because a base may lie at another address inside the object.
        // With class D : A, B, the B part usually starts after A, and a bare void* could not be
        // adjusted. This assignment replaces the default object base.
        type.base = {TypeOf<B>(), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }};
        return *this;
    }
    template <class I>
    TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T>);
        // Each call adds an interface with its own pointer adjustment, whereas a second Base call
        // would replace the first.
        type.interfaces.push_back({TypeOf<I>(), [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); }});
        return *this;
    }

    template <class A, class... Args>
    TypeBuilder& ClassAttribute(Args&&... args) {
        type.attributes.push_back(std::make_shared<const A>(std::forward<Args>(args)...));
        return *this;
    }

    // Values are kept as signed 64-bit numbers whatever the enum's underlying type, so the largest
    // unsigned 64-bit value is stored as -1.
    TypeBuilder& Value(std::string name, T value)
        requires std::is_enum_v<T>
    {
        type.enumValues.emplace_back(std::move(name), static_cast<std::int64_t>(value));
        return *this;
    }

    template <class Owner, class M>
    TypeBuilder& Field(std::string name, M Owner::*member) {
        // Owner may be a base of T: naming an inherited member through the derived class yields a
        // pointer typed with the class that declares it.
        static_assert(std::is_base_of_v<Owner, T>);
        using Plain = std::remove_cv_t<M>;
        // Stays empty for a const member, since the assignment would not compile. CanWrite is then
        // false.
        FieldInfo::Setter setter;
        if constexpr (!std::is_const_v<M>)
            setter = [member](void* p, const Box& value) { Self(p).*member = value.As<Plain>(); };
        auto field = std::make_unique<FieldInfo>(std::move(name), &type, TypeOf<Plain>(), false,
            [member](void* p) { return ToBox<Plain>(Self(p).*member); }, std::move(setter));
        field->isInitOnly = std::is_const_v<M>;
        // Gives the address of the member itself, so a caller can work on the stored value without
        // a boxed copy. Other fields leave HasPlace false and are reached through GetValue and
        // SetValue.
        if constexpr (!std::is_const_v<M> && StorableInPlace<Plain>)
            field->place = [member](void* p) -> void* { return &(Self(p).*member); };
        return Add(type.fields, std::move(field));
    }
    template <class M>
    TypeBuilder& StaticField(std::string name, M* variable) {
        using Plain = std::remove_cv_t<M>;
        // The lambdas keep the pointer and read or write the variable at each call, so it has to
        // outlive the registry's use of it. The object pointer is ignored.
        FieldInfo::Setter setter;
        if constexpr (!std::is_const_v<M>)
            setter = [variable](void*, const Box& value) { *variable = value.As<Plain>(); };
        auto field = std::make_unique<FieldInfo>(std::move(name), &type, TypeOf<Plain>(), true,
            [variable](void*) { return ToBox<Plain>(*variable); }, std::move(setter));
        field->isInitOnly = std::is_const_v<M>;
        return Add(type.fields, std::move(field));
    }

    // Getter: a const member function or a callable taking the object. Setter: a member
    // function or a callable taking the object and the value.
    template <class G>
    TypeBuilder& Property(std::string name, G getter) {
        // The null setter is what makes CanWrite false for this property.
        return AddProperty<ValueOf<G, T&>>(std::move(name), false, {}, WrapGetter(getter), nullptr);
    }
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = ValueOf<G, T&>;
        // The box is read as the getter's plain type V, not as the setter's parameter type, so the
        // setter must accept a V.
        return AddProperty<V>(std::move(name), false, {}, WrapGetter(getter), WrapSetter<V>(setter));
    }
    template <class V, class S>
    TypeBuilder& WriteOnlyProperty(std::string name, S setter) {
        // V is given explicitly because there is no getter to deduce it from. The null getter
        // makes CanRead false.
        return AddProperty<V>(std::move(name), false, {}, nullptr, WrapSetter<V>(setter));
    }
    template <class G>
    TypeBuilder& StaticProperty(std::string name, G getter) {
        return AddProperty<ValueOf<G>>(std::move(name), true, {}, WrapStaticGetter(getter), nullptr);
    }
    template <class G, class S>
    TypeBuilder& StaticProperty(std::string name, G getter, S setter) {
        using V = ValueOf<G>;
        return AddProperty<V>(std::move(name), true, {}, WrapStaticGetter(getter),
            [setter](void*, std::span<const Box>, const Box& value) { std::invoke(setter, value.As<V>()); });
    }
    // A property with index parameters: getter(object, index...), setter(object, index..., value).
    template <class... Index, class G>
    TypeBuilder& Indexer(std::string name, G getter) {
        return IndexerWith<Index...>(std::move(name), getter, nullptr);
    }
    template <class... Index, class G, class S>
    TypeBuilder& Indexer(std::string name, G getter, S setter) {
        using V = ValueOf<G, T&, Index...>;
        // The index boxes are unpacked first, then the setter receives the object, the indices in
        // order and the value last.
        return IndexerWith<Index...>(std::move(name), getter,
            [setter](void* p, std::span<const Box> index, const Box& value) {
                CallWithIndex<Index...>(index, [&](Index... i) { std::invoke(setter, Self(p), i..., value.As<V>()); });
            });
    }

    template <class R, class Owner, class... Args>
    TypeBuilder& Method(std::string name, R (Owner::*method)(Args...)) {
        // The explicit return type R keeps a returned reference a reference until AddMethod boxes
        // it; a deduced return type would copy it here.
        return AddMethod<R, Args...>(std::move(name), false,
            [method](void* p, auto&&... args) -> R { return (Self(p).*method)(std::forward<decltype(args)>(args)...); });
    }
    template <class R, class Owner, class... Args>
    TypeBuilder& Method(std::string name, R (Owner::*method)(Args...) const) {
        // A pointer to a const member function is a different type, so it needs its own overload.
        return AddMethod<R, Args...>(std::move(name), false,
            [method](void* p, auto&&... args) -> R { return (Self(p).*method)(std::forward<decltype(args)>(args)...); });
    }
    template <class R, class... Args>
    TypeBuilder& StaticMethod(std::string name, R (*function)(Args...)) {
        return AddMethod<R, Args...>(std::move(name), true,
            [function](void*, auto&&... args) -> R { return function(std::forward<decltype(args)>(args)...); });
    }

    // One instantiation of a generic method, for the type arguments given first. The first
    // call for a name adds the generic definition; later calls add instantiations to it.
    template <class... TypeArguments, class M>
    TypeBuilder& GenericMethod(std::string name, M method) {
        // An arity above zero is what marks a definition, so an instantiation without type
        // arguments could not be told from an ordinary method.
        static_assert(sizeof...(TypeArguments) > 0, "a generic method has type arguments");
        MethodInfo* definition = nullptr;
        // An ordinary method with the same name has arity 0 and is passed over, so it can stand
        // beside the generic one.
        for (auto& declared : type.methods)
            if (declared->Name() == name && declared->IsGenericMethodDefinition()) definition = declared.get();
        if (!definition) {
            // The definition has no invoker or return type of its own. The name is copied, not
            // moved, because it is used again below for the instantiation.
            auto made = std::make_unique<MethodInfo>(name, &type, nullptr, false, std::vector<const TypeInfo*>{}, nullptr);
            made->genericArity = sizeof...(TypeArguments);
            definition = made.get();
            Add(type.methods, std::move(made));
        }
        // Registration runs in a static initializer, so an exception that leaves it ends the
        // program at start.
        if (definition->genericArity != sizeof...(TypeArguments))
            throw std::logic_error("every instantiation of a generic method has the same number of type arguments");
        // Method and StaticMethod append to type.methods, so an empty list is swapped in to catch
        // the instantiation alone. With methods [Reset, Read], the list becomes [], then
        // [Read<int>], whose entry is taken out, and the second swap brings back [Reset, Read].
        // The definition pointer stays valid, as swapping moves no objects.
        std::vector<std::unique_ptr<MethodInfo>> scratch;
        std::swap(scratch, type.methods);
        if constexpr (std::is_member_function_pointer_v<M>) Method(name, method);
        else StaticMethod(name, method);
        std::unique_ptr<MethodInfo> closed = std::move(type.methods.back());
        std::swap(scratch, type.methods);
        closed->genericArguments = {TypeOf<TypeArguments>()...};
        // The definition was made as non-static before this was known, so it takes the setting
        // from the instantiation.
        definition->isStatic = closed->isStatic;
        definition->instantiations.push_back(std::move(closed));
        // The inner Method call left last on the instantiation. Pointing it at the definition
        // makes NonPublic or With after this call apply there, not to the single instantiation.
        last = definition;
        lastField = nullptr;
        return *this;
    }

    // A static event: an Engine::Event variable or a function returning one (multicast),
    // or a single-listener slot (std::function) that keeps only the last handler added.
    template <class... Args>
    TypeBuilder& StaticEvent(std::string name, Event<Args...>* event) {
        return AddEvent<Args...>(std::move(name), true,
            [event](void*, EventInfo::Handler handler) { return event->Add(Forward<Args...>(std::move(handler))); },
            [event](void*, EventToken token) { return event->Remove(token); });
    }
    template <class... Args>
    TypeBuilder& StaticEvent(std::string name, Event<Args...>& (*accessor)()) {
        // The accessor runs at each add or remove and not during registration, so an event built
        // on first use is not created early.
        return AddEvent<Args...>(std::move(name), true,
            [accessor](void*, EventInfo::Handler handler) { return accessor().Add(Forward<Args...>(std::move(handler))); },
            [accessor](void*, EventToken token) { return accessor().Remove(token); });
    }
    template <class... Args>
    TypeBuilder& StaticEvent(std::string name, std::function<void(Args...)>* slot) {
        // Shared by both lambdas and by their copies, so adding and removing agree on which
        // handler holds the slot. Zero means that none does.
        auto current = std::make_shared<EventToken>(0);
        return AddEvent<Args...>(std::move(name), false,
            [slot, current](void*, EventInfo::Handler handler) {
                *slot = Forward<Args...>(std::move(handler));
                return *current = detail::NextEventToken();
            },
            [slot, current](void*, EventToken token) {
                // Only the current holder may empty the slot. If A gets token 7 and B then
                // replaces it with token 8, removing 7 returns false and leaves B in place, while
                // removing 8 clears the slot.
                if (*current == 0 || *current != token) return false;
                *slot = nullptr;
                *current = 0;
                return true;
            });
    }

    // An event of each object: a member function returning its Engine::Event.
    template <class Owner, class... Args>
    TypeBuilder& InstanceEvent(std::string name, Event<Args...>& (Owner::*accessor)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        // The accessor is called on the target object, so each object's own event receives the
        // handler. The final false marks the event as an instance member.
        return AddEvent<Args...>(std::move(name), true,
            [accessor](void* p, EventInfo::Handler handler) { return (Self(p).*accessor)().Add(Forward<Args...>(std::move(handler))); },
            [accessor](void* p, EventToken token) { return (Self(p).*accessor)().Remove(token); }, false);
    }

    // Modifiers of the member just added.
    TypeBuilder& NonPublic() { return SetVisibility(Visibility::Private); }
    TypeBuilder& Protected() { return SetVisibility(Visibility::Protected); }
    // Turns CanWrite off even for a field that is not const in C++ and so has a setter.
    TypeBuilder& InitOnly() {
        LastField().isInitOnly = true;
        return *this;
    }
    TypeBuilder& SpecialName() {
        LastField().isSpecialName = true;
        return *this;
    }
    template <class A, class... Args>
    TypeBuilder& With(Args&&... args) {
        // Attributes are held as shared pointers to const, so a look-up can hand one out without
        // copying it or letting it be changed.
        Last().attributes.push_back(std::make_shared<const A>(std::forward<Args>(args)...));
        return *this;
    }

private:
    // The type a value has inside a box: a getter returning const std::string& gives std::string.
    template <class G, class... Args>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<G, Args...>>;

    // The pointer must address a T exactly, since a cast from void* adjusts nothing. Being static,
    // it lets the stored lambdas work without capturing the builder, which is gone once Register
    // returns.
    static T& Self(void* p) { return *static_cast<T*>(p); }

    template <class Member>
    TypeBuilder& Add(std::vector<std::unique_ptr<Member>>& list, std::unique_ptr<Member> member) {
        // Taken before the move. The pointer stays good afterwards because the list owns the
        // object by unique_ptr, and growing the list does not move the object.
        last = member.get();
        // Cleared for other kinds of member, so InitOnly after a Property throws and does not
        // quietly change an earlier field.
        if constexpr (std::is_same_v<Member, FieldInfo>) lastField = member.get();
        else lastField = nullptr;
        list.push_back(std::move(member));
        return *this;
    }
    MemberInfo& Last() {
        if (!last) throw std::logic_error("a member modifier needs a member before it");
        return *last;
    }
    FieldInfo& LastField() {
        if (!lastField) throw std::logic_error("this modifier applies to fields only");
        return *lastField;
    }
    TypeBuilder& SetVisibility(Visibility visibility) {
        Last().visibility = visibility;
        return *this;
    }

    template <class G>
    static PropertyInfo::Getter WrapGetter(G getter) {
        using V = ValueOf<G, T&>;
        // std::invoke lets one wrapper serve both a member function pointer and a callable that
        // takes the object.
        return [getter](void* p, std::span<const Box>) { return ToBox<V>(std::invoke(getter, Self(p))); };
    }
    template <class G>
    static PropertyInfo::Getter WrapStaticGetter(G getter) {
        using V = ValueOf<G>;
        return [getter](void*, std::span<const Box>) { return ToBox<V>(std::invoke(getter)); };
    }
    template <class V, class S>
    static PropertyInfo::Setter WrapSetter(S setter) {
        return [setter](void* p, std::span<const Box>, const Box& value) { std::invoke(setter, Self(p), value.As<V>()); };
    }

    template <class V>
    TypeBuilder& AddProperty(std::string name, bool isStatic, std::vector<const TypeInfo*> index,
                             PropertyInfo::Getter getter, PropertyInfo::Setter setter) {
        return Add(type.properties, std::make_unique<PropertyInfo>(std::move(name), &type, TypeOf<V>(), isStatic,
            std::move(index), std::move(getter), std::move(setter)));
    }

    template <class... Index, class F>
    static decltype(auto) CallWithIndex(std::span<const Box> index, F&& call) {
        // Pairs each index type with its position. For <int, std::string> the call becomes
        // call(index[0].As<int>(), index[1].As<std::string>()). The length is not checked here, so
        // the span must hold a box for each index type.
        return [&]<std::size_t... I>(std::index_sequence<I...>) -> decltype(auto) {
            return call(index[I].template As<Index>()...);
        }(std::index_sequence_for<Index...>{});
    }

    template <class... Index, class G>
    TypeBuilder& IndexerWith(std::string name, G getter, PropertyInfo::Setter setter) {
        using V = ValueOf<G, T&, Index...>;
        // The inner lambda returns by value, so a getter that returns a reference has its result
        // copied before the unpacked indices go away.
        PropertyInfo::Getter wrapped = [getter](void* p, std::span<const Box> index) {
            return ToBox<V>(CallWithIndex<Index...>(index, [&](Index... i) { return std::invoke(getter, Self(p), i...); }));
        };
        return AddProperty<V>(std::move(name), false, {TypeOf<Index>()...}, std::move(wrapped), std::move(setter));
    }

    template <class R, class... Args, class Call>
    TypeBuilder& AddMethod(std::string name, bool isStatic, Call call) {
        MethodInfo::Invoker invoker = [call](void* p, std::span<const Box> arguments) -> Box {
            // Must come before the unpacking below, which reads one box for each parameter without
            // a further check.
            if (arguments.size() != sizeof...(Args)) ThrowParameterCountMismatch();
            return [&]<std::size_t... I>(std::index_sequence<I...>) -> Box {
                // A void call yields no value to box, so it is kept apart at compile time and
                // answers with an empty Box.
                if constexpr (std::is_void_v<R>) {
                    call(p, arguments[I].template As<std::remove_cvref_t<Args>>()...);
                    return Box();
                } else {
                    return ToBox<std::remove_cvref_t<R>>(call(p, arguments[I].template As<std::remove_cvref_t<Args>>()...));
                }
            }(std::index_sequence_for<Args...>{});
        };
        // Null stands for void, so users of ReturnType have to test for it.
        const TypeInfo* returnType = nullptr;
        if constexpr (!std::is_void_v<R>) returnType = TypeOf<std::remove_cvref_t<R>>();
        // Parameter types are listed without const or reference: a method taking const
        // std::string& reports std::string.
        return Add(type.methods, std::make_unique<MethodInfo>(std::move(name), &type, returnType, isStatic,
            std::vector<const TypeInfo*>{TypeOf<std::remove_cvref_t<Args>>()...}, std::move(invoker)));
    }

    // An event's arguments, boxed for a handler that takes them as boxes.
    template <class... Args>
    static std::function<void(Args...)> Forward(EventInfo::Handler handler) {
        return [handler = std::move(handler)](Args... args) {
            // The boxes live only for this call, so a handler that needs an argument later has to
            // copy its Box and not keep the span. An event without arguments passes an empty span.
            std::array<Box, sizeof...(Args)> boxed{ToBox<std::remove_cvref_t<Args>>(args)...};
            handler(std::span<const Box>(boxed.data(), boxed.size()));
        };
    }

    // isStatic defaults to true because the StaticEvent overloads leave it out; InstanceEvent
    // passes false.
    template <class... Args>
    TypeBuilder& AddEvent(std::string name, bool multicast, EventInfo::Adder adder, EventInfo::Remover remover,
                          bool isStatic = true) {
        return Add(type.events, std::make_unique<EventInfo>(std::move(name), &type, isStatic, multicast,
            std::vector<const TypeInfo*>{TypeOf<std::remove_cvref_t<Args>>()...}, std::move(adder), std::move(remover)));
    }

    // Refers to the description that outlives the builder; the two pointers below serve only the
    // modifiers during registration.
    TypeInfo& type;
    MemberInfo* last = nullptr;
    FieldInfo* lastField = nullptr;
};

} // namespace Engine

#define ENGINE_REFLECT_CONCAT_(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_(a, b)

// Registers CppType under its full name and module when the program starts; the block that
// follows describes it through `type` (a TypeBuilder).
#define ENGINE_REFLECT(CppType, FullName, ModuleName)                                                       \
    template <>                                                                                            \
    void ::Engine::Reflection<CppType>::Describe(::Engine::TypeBuilder<CppType>& type);                   \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CONCAT(engineReflected, __LINE__) =                  \
        ::Engine::Reflection<CppType>::Register(FullName, ModuleName);                                     \
    template <>                                                                                            \
    void ::Engine::Reflection<CppType>::Describe([[maybe_unused]] ::Engine::TypeBuilder<CppType>& type)

// Inside a class body: lets its registration reach non-public members.
#define ENGINE_REFLECTION_ACCESS(ClassName) friend struct ::Engine::Reflection<ClassName>
