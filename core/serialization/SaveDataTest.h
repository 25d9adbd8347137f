#pragma once
// A sample save class: three members in the file "testing".
#include "core/serialization/SaveData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kestro::Skyrondel::Utility::Serialization {

class SaveDataTest : public SaveData {
public:
    std::int32_t I = 0;
    std::string S;
    std::uint8_t B = 0;

    // Sets B 255, I 5 and S "test", saves the object as "testing" and returns it loaded back.
    static std::shared_ptr<SaveDataTest> Test();
};

} // namespace Kestro::Skyrondel::Utility::Serialization
