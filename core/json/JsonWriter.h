#pragma once
#include "core/json/JsonValue.h"

#include <string>

namespace JsonWorkaround {

// The compact JSON text of a value; NaN and infinities throw Engine::ArgumentException.
std::string WriteJson(const JsonValue& value);
std::string WriteJsonString(const std::string& text);

} // namespace JsonWorkaround
