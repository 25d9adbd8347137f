/*
 * Writes the prefixed message as one line to std::cerr, which is flushed after each output.
 */
#include "platform/PlatformLog.h"

#include <iostream>

namespace Platform {

void LogWarning(std::string_view message) { std::cerr << "skyrondel: " << message << "\n"; }

} // namespace Platform
