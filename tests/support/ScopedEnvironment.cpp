/*
 * Changes environment variables and puts back the saved values on destruction.
 */
#include "ScopedEnvironment.h"

#include <cstdlib>

namespace TestSupport {

namespace {

void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
}

} // namespace

void ScopedEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first change of a name saves its value: if A was 1 and is set to 2, then 3, the
    // destructor restores 1.
    if (!saved.contains(name)) {
        const char* old = std::getenv(name.c_str());
        // Nothing is saved for a variable that was unset, so restoring clears it again.
        saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Apply(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : saved) Apply(name, value);
}

} // namespace TestSupport
