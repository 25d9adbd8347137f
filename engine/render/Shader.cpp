#include "engine/render/Shader.h"

#include <map>
#include <vector>

namespace Engine {
namespace {
// Never reset: ids are kept in statics by their users for the whole run.
struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    static PropertyNames& names = *new PropertyNames;
    return names;
}
} // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& table = Names();
    if (auto found = table.ids.find(name); found != table.ids.end()) return found->second;
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    const auto& names = Names().names;
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : std::string();
}

} // namespace Engine
