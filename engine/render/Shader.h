#pragma once
// Material property names as ids: each name gets one id for the whole run, the same on
// every call, so code looks a name up once and keeps the id.
#include <string>
#include <string_view>

namespace Engine {

class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an id never handed out.
    static std::string PropertyName(int id);
};

} // namespace Engine
