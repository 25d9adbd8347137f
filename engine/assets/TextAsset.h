#pragma once
// The built-in asset type: the text of a file (".json", ".txt"), as the catalogue and the
// built-in resources hand it out.
#include "engine/base/Object.h"

#include <string>

namespace Engine {

class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string text) : Object(std::move(name)), text(std::move(text)) {}
    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace Engine
