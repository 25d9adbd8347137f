#pragma once
// The configuration module's result records and the handler properties that carry them: a
// handler is a combined listener list, read, combined with a listener and written back.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modules/configModule/ConfigEnums.h"

namespace Kestro::Modules::ConfigModule {

class IConfigModule;

struct ConfigServerHandlerArgs {
    ServerFailReasons Reasons{};
    bool Success = false;
    std::string Response;
    DownloadType File{};
};

struct ConfigLoadingHandlerArgs {
    bool Success = false;
    LoadingConfigFailReasons Reasons{};
};

struct ConfigWritingHandlerArgs {
    bool Success = false;
    WritingConfigFailReasons Reasons{};
};

template <class Args>
class ConfigHandler {
public:
    using Listener = std::function<void(IConfigModule& sender, const Args& args)>;

    // A new list: these listeners, then the given one.
    ConfigHandler Combine(Listener listener) const {
        ConfigHandler combined = *this;
        combined.listeners.push_back(std::move(listener));
        return combined;
    }
    bool Empty() const { return listeners.empty(); }
    void Invoke(IConfigModule& sender, const Args& args) const {
        auto snapshot = listeners;
        for (const auto& listener : snapshot) listener(sender, args);
    }

private:
    std::vector<Listener> listeners;
};

} // namespace Kestro::Modules::ConfigModule
