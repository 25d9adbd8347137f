#pragma once
// The markers that fill the template variable registry.
#include <string>

#include "engine/reflection/Attribute.h"

namespace Kestro::Skyrondel::Utility::Templating::Attributes {

// On a class whose public static template variables are registered at set-up.
class TemplateContainerAttribute : public Engine::Attribute {};

// On a field, property or parameterless method whose value is the placeholder's value.
class TemplateVariableAttribute : public Engine::Attribute {
public:
    explicit TemplateVariableAttribute(std::string placeholder) : placeholder(std::move(placeholder)) {}
    const std::string& Placeholder() const { return placeholder; }

private:
    std::string placeholder;
};

// On the one instance field whose text form prefixes a container object's placeholders.
class TemplatePrefixProviderAttribute : public Engine::Attribute {};

} // namespace Kestro::Skyrondel::Utility::Templating::Attributes
