/*
 * Holds an interface for callable template functions and one process-wide map that lists them by
 * name.
 */
#pragma once
// Named template functions: declared for later use; nothing registers or calls one yet.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/Box.h"

namespace Kestro::Skyrondel::Utility::Templating {

class ITemplateFunction {
public:
    virtual ~ITemplateFunction() = default;
    virtual std::string Name() const = 0;
    virtual int ParameterCount() const = 0;
    virtual Engine::Box Invoke(const std::vector<Engine::Box>& arguments) = 0;
};

class TemplateFunctions {
public:
    // The map is built on the first call and returned by reference, so callers share and change
    // the same one. One name can hold several functions.
    static std::map<std::string, std::vector<std::shared_ptr<ITemplateFunction>>>& namedFunctions() {
        static std::map<std::string, std::vector<std::shared_ptr<ITemplateFunction>>> functions;
        return functions;
    }
    static void Setup() {}
};

} // namespace Kestro::Skyrondel::Utility::Templating
