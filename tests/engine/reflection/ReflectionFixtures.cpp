/*
 * Registers the fixture types, giving each its registered name, its module and the members that
 * reflection can see. The bodies are chains on the builder, in which a qualifier applies to the
 * member just before it. Base and Sample both carry a MarkAttribute, with different tags, so a
 * lookup can tell an inherited one from the type's own.
 */
#include "ReflectionFixtures.h"

#include "engine/reflection/ModuleNames.h"

namespace ReflectionFixtures {
// The header only declares this static; it needs this single definition.
int Sample::shared = 11;
}

using namespace ReflectionFixtures;

ENGINE_REFLECT(MarkAttribute, "Fixtures.MarkAttribute", "Fixtures.Module") {
    // Both flags are true here and false for LocalMarkAttribute, so the two attributes differ in
    // each of them.
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(
        Engine::AttributeTargets::All, true, true);
}

ENGINE_REFLECT(LocalMarkAttribute, "Fixtures.LocalMarkAttribute", "Fixtures.Module") {
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(
        Engine::AttributeTargets::Class, false, false);
}

ENGINE_REFLECT(Color, "Fixtures.Color", "Fixtures.Module") {
    type.Value("Red", Color::Red).Value("Green", Color::Green);
}

ENGINE_REFLECT(IShape, "Fixtures.IShape", "Fixtures.Module") {
    type.Interface();
}

ENGINE_REFLECT(Base, "Fixtures.Base", "Fixtures.Module") {
    type.ClassAttribute<MarkAttribute>("inherited")
        .ClassAttribute<LocalMarkAttribute>()
        .Field("baseValue", &Base::baseValue);
}

ENGINE_REFLECT(Sample, "Fixtures.Sample", "Fixtures.Module") {
    // NonPublic() marks secret and With() puts an attribute on Ratio. Corners gets no setter,
    // which makes it read-only.
    type.Base<Base>()
        .Implements<IShape>()
        .ClassAttribute<MarkAttribute>("own")
        .Field("count", &Sample::count)
        .Field("big", &Sample::big)
        .Field("fixed", &Sample::fixed)
        .Field("label", &Sample::label)
        .Field("color", &Sample::color)
        .Field("items", &Sample::items)
        .Field("secret", &Sample::secret).NonPublic()
        .StaticField("shared", &Sample::shared)
        .Property("Ratio", &Sample::Ratio, &Sample::SetRatio).With<MarkAttribute>("ratio")
        .Property("Corners", &Sample::Corners)
        .Method("Add", &Sample::Add);
}

// An empty body still registers the name and module, with no members.
ENGINE_REFLECT(Target, "Fixtures.Target", Engine::ModuleNames::Engine) {}
ENGINE_REFLECT(OtherObject, "Fixtures.OtherObject", Engine::ModuleNames::Engine) {}
ENGINE_REFLECT(Holder, "Fixtures.Holder", Engine::ModuleNames::Engine) {
    type.Field("target", &Holder::target);
}
