#pragma once
// Records a save class's file name for readers of the code; the operations always use the
// name passed to them.
#include "engine/reflection/Attribute.h"

#include <string>

namespace Kestro::Skyrondel::Utility::Serialization {

class FilenameAttribute : public Engine::Attribute {
public:
    explicit FilenameAttribute(std::string fileName) : FileName(std::move(fileName)) {}
    std::string FileName;
};

} // namespace Kestro::Skyrondel::Utility::Serialization
