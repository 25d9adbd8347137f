#pragma once
// The platform's few log lines (a damaged file set aside, a regenerated id). They go to the
// console until the engine's logging hook exists; keep every call going through here.
#include <string_view>

namespace Platform {

void LogWarning(std::string_view message);

} // namespace Platform
