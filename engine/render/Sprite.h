#pragma once
// A picture asset: the PNG or SVG file it comes from, which images and renderers draw
// through the texture cache (so an SVG is rasterised at the size it is drawn at). The
// catalogue loads it like any other asset; the file must exist and be readable.
#include "engine/base/Object.h"

#include <filesystem>
#include <string>

namespace Engine {

class Sprite : public Object {
public:
    explicit Sprite(std::filesystem::path file) : Object(file.stem().string()), file(std::move(file)) {}
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
};

} // namespace Engine
