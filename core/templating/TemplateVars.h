#pragma once
// The process-wide registry of template variables: placeholder name -> getter. Filled once
// from the public static members of template containers, and by each container object that
// registers itself under its prefix. Entries are never replaced.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/MemberInfo.h"

namespace Kestro::Skyrondel::Utility::Templating {

// Raised by a property or method getter that threw; carries that failure's message.
class TemplateGetterException : public Engine::Exception {
public:
    using Engine::Exception::Exception;
    const char* KindName() const override { return "TemplateGetterException"; }
};

class TemplateVars {
public:
    using Getter = std::function<Engine::Box()>;
    using PlaceholderMap = std::map<std::string, Getter, std::less<>>;

    static PlaceholderMap& permanentPlaceholders();
    static bool IsSetup() { return isSetup; }

    // Registers the static variables of every template container in the game's modules,
    // once. Marked done only when it succeeded; a failed set-up takes back what it added.
    static void Setup();

    // Registers obj's public instance variables under its prefix field's text + "_".
    static void RegisterContainer(const Engine::Box& obj);
    static void RegisterContainer(const Engine::Box& obj, const std::string& prefix);
    template <class T>
    static void RegisterContainer(const std::shared_ptr<T>& obj) {
        RegisterContainer(Engine::Box::FromShared(obj));
    }

    static void RegisterPermanentPlaceholder(const std::string& placeholder, Getter getter);

    // Getters reading a member of obj (none for a static member); they keep obj alive.
    static Getter RegisterFieldTemplate(const Engine::Box& obj, const Engine::FieldInfo* field);
    static Getter RegisterPropertyTemplate(const Engine::Box& obj, const Engine::PropertyInfo* property);
    static Getter RegisterMethodTemplate(const Engine::Box& obj, const Engine::MethodInfo* method);

private:
    static Getter GetterFor(const Engine::Box& obj, const Engine::MemberInfo* member);
    static bool isSetup;
};

} // namespace Kestro::Skyrondel::Utility::Templating
