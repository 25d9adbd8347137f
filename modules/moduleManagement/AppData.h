#pragma once
// Set-up data the start-up loader's scene description gives to module managers.
#include <string>

namespace Kestro::Skyrondel::Utility::ModuleManagement {

struct AppData {
    std::string apiKey; // the translation project key
};

} // namespace Kestro::Skyrondel::Utility::ModuleManagement
