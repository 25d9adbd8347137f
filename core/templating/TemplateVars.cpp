/*
 * Fills a map from placeholder names to getters that read a member each time they are called, so
 * templates see present values. Setup brings in the static variables and RegisterContainer those
 * of one object; both build the getter in GetterFor and store it through
 * RegisterPermanentPlaceholder, which refuses a name already taken. The map and the isSetup flag
 * belong together and are reset together.
 */
#include "core/templating/TemplateVars.h"

#include <fmt/format.h>

#include <vector>

#include "core/reflection/ReflectionUtility.h"
#include "core/templating/TemplateAttributes.h"
#include "engine/base/ResettableStatic.h"

namespace Kestro::Skyrondel::Utility::Templating {

using Attributes::TemplateContainerAttribute;
using Attributes::TemplatePrefixProviderAttribute;
using Attributes::TemplateVariableAttribute;
using Engine::BindingFlags;
using Engine::Box;

bool TemplateVars::isSetup = false;

TemplateVars::PlaceholderMap& TemplateVars::permanentPlaceholders() {
    // Clears the flag along with the map; if it stayed true, Setup would return at once and leave
    // the static variables out.
    static Engine::ResettableStatic<PlaceholderMap> placeholders([](PlaceholderMap& map) {
        map.clear();
        isSetup = false;
    });
    return *placeholders;
}

void TemplateVars::Setup() {
    if (isSetup) return;
    // Names added by this run only, so that undoing a failure leaves the entries of container
    // objects alone.
    std::vector<std::string> added;
    try {
        for (const auto& usage :
             ReflectionUtility::FindAllUsagesInThisAssembly<TemplateVariableAttribute>(BindingFlags::Static | BindingFlags::Public)) {
            // The marker on a member is not enough; its declaring class must be marked as a
            // container too.
            if (!usage.Member->DeclaringType()->GetAttribute<TemplateContainerAttribute>()) continue;
            // Static members have no object, hence the empty box.
            RegisterPermanentPlaceholder(usage.Attribute->Placeholder(), GetterFor(Box(), usage.Member));
            // Noted only after registration succeeded. A refused duplicate belongs to an earlier
            // entry, and noting it first could erase that entry.
            added.push_back(usage.Attribute->Placeholder());
        }
    } catch (...) {
        for (const auto& placeholder : added) permanentPlaceholders().erase(placeholder);
        throw;
    }
    isSetup = true;
}

void TemplateVars::RegisterContainer(const Box& obj) {
    const Engine::TypeInfo* type = obj.Type();
    // Gathers all prefix fields, public or not, because exactly one is required and the message
    // gives the number found.
    std::vector<Usage<TemplatePrefixProviderAttribute>> providers;
    for (const auto& usage : ReflectionUtility::FindAllUsagesOf<TemplatePrefixProviderAttribute>(
             type, BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic))
        providers.push_back(usage);
    const std::string attributeName = "TemplatePrefixProviderAttribute";
    if (providers.empty()) throw Engine::Exception(fmt::format("No {0} found in {1}", attributeName, type->FullName()));
    if (providers.size() > 1)
        throw Engine::Exception(fmt::format("Too many {0} in {1}\ngiven:{2}\nexpected:1", attributeName, type->FullName(),
                                            providers.size()));
    // The prefix is read once, here; changing the field later does not rename the placeholders.
    RegisterContainer(obj, providers.front().Member->GetValue(obj).ToText());
}

// With prefix "Hero", a variable "Level" is registered as "Hero_Level". The underscore counts as a
// word character, so the parser reads "$Hero_Level" as one name.
void TemplateVars::RegisterContainer(const Box& obj, const std::string& prefix) {
    for (const auto& usage : ReflectionUtility::FindAllUsagesOf<TemplateVariableAttribute>(
             obj.Type(), BindingFlags::Instance | BindingFlags::Public))
        RegisterPermanentPlaceholder(prefix + "_" + usage.Attribute->Placeholder(), GetterFor(obj, usage.Member));
}

void TemplateVars::RegisterPermanentPlaceholder(const std::string& placeholder, Getter getter) {
    // emplace leaves an existing entry as it was and reports false.
    if (!permanentPlaceholders().emplace(placeholder, std::move(getter)).second)
        throw Engine::Exception("Duplicate Placeholder '" + placeholder + "' registered");
}

TemplateVars::Getter TemplateVars::GetterFor(const Box& obj, const Engine::MemberInfo* member) {
    // The member kind is what makes the downcasts below valid.
    switch (member->MemberType()) {
    case Engine::MemberTypes::Field: return RegisterFieldTemplate(obj, static_cast<const Engine::FieldInfo*>(member));
    case Engine::MemberTypes::Property:
        return RegisterPropertyTemplate(obj, static_cast<const Engine::PropertyInfo*>(member));
    case Engine::MemberTypes::Method: return RegisterMethodTemplate(obj, static_cast<const Engine::MethodInfo*>(member));
    default: throw Engine::ArgumentOutOfRangeException();
    }
}

// Does not go through CallGetter, so a failing field read reaches the parser under its own kind
// and not as a getter failure.
TemplateVars::Getter TemplateVars::RegisterFieldTemplate(const Box& obj, const Engine::FieldInfo* field) {
    return [obj, field] { return field->GetValue(obj); };
}

namespace {

// Runs an accessor, passing its failure on as a getter failure with the same message.
template <class Call>
Box CallGetter(const Call& call) {
    try {
        return call();
    } catch (const std::exception& failure) {
        // Only the message is kept. The new type tells TemplateParser::Convert that the variable's
        // own code failed.
        throw TemplateGetterException(failure.what());
    }
}

} // namespace

TemplateVars::Getter TemplateVars::RegisterPropertyTemplate(const Box& obj, const Engine::PropertyInfo* property) {
    // The outer lambda is stored and must hold copies; the inner one runs before it returns and
    // can use references.
    return [obj, property] { return CallGetter([&] { return property->GetValue(obj); }); };
}

TemplateVars::Getter TemplateVars::RegisterMethodTemplate(const Box& obj, const Engine::MethodInfo* method) {
    return [obj, method] { return CallGetter([&] { return method->Invoke(obj); }); };
}

} // namespace Kestro::Skyrondel::Utility::Templating
