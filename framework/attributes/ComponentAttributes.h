#pragma once
// Annotations on a component-typed field or property of a BehaviourExpanded: where its
// component is looked for. Without any of them it is looked for everywhere. The two markers
// at the end are read by nothing here.
#include "engine/reflection/Attribute.h"

namespace Kestro::Skyrondel::Utility::Attributes {

// On the object itself.
class SelfComponentAttribute : public Engine::Attribute {};
// On the object and its descendants.
class ChildComponentAttribute : public Engine::Attribute {};
// On the object and its ancestors.
class ParentComponentAttribute : public Engine::Attribute {};

class EditorCallable : public Engine::Attribute {};
class ExposedProperty : public Engine::Attribute {};

} // namespace Kestro::Skyrondel::Utility::Attributes
