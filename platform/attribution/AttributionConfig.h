/*
 * Plain values passed to the attribution service's Start; token and environment are required, the
 * rest have defaults.
 */
#pragma once
// What the attribution service is started with: the app's credentials and how much it logs.
#include <cstdint>
#include <string>

namespace Platform {

enum class AttributionEnvironment { Sandbox, Production };
// The recording service writes a level as its number, Info as 2, so reordering these changes what
// its records mean.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    AttributionConfig(std::string appToken, AttributionEnvironment environment)
        : appToken(std::move(appToken)), environment(environment) {}

    // Replaces all five secret values together; they stay zero when this is not called.
    void SetAppSecret(std::int64_t id, std::int64_t first, std::int64_t second, std::int64_t third, std::int64_t fourth) {
        secretId = id;
        info1 = first;
        info2 = second;
        info3 = third;
        info4 = fourth;
    }
    void SetLogLevel(AttributionLogLevel level) { logLevel = level; }

    std::string appToken;
    AttributionEnvironment environment;
    std::int64_t secretId = 0;
    std::int64_t info1 = 0, info2 = 0, info3 = 0, info4 = 0;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

} // namespace Platform
