#pragma once
// Public types declared with the configuration module: a configuration's version facts and
// the error the editor tool throws.
#include <string>

#include "engine/base/Exceptions.h"

namespace Kestro::Modules::ConfigModule {

struct ConfigMeta {
    std::string Version;
    std::string Hash;
    std::string LastModified;
};

class ConfigException : public Engine::Exception {
public:
    using Engine::Exception::Exception;
    const char* KindName() const override { return "ConfigException"; }
};

} // namespace Kestro::Modules::ConfigModule
