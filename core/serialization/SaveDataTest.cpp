/*
 * Sends a small object through the whole save path and back, and shows the registration a save
 * class needs: SaveData as base, a key, an IV and its file members.
 */
#include "core/serialization/SaveDataTest.h"

#include "core/serialization/FilenameAttribute.h"
#include "core/serialization/IvAttribute.h"
#include "core/serialization/KeyAttribute.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Kestro::Skyrondel::Utility::Serialization {

// Nothing is compared here: the caller judges the returned object. A failed Save throws before
// Load runs, so an older file is not loaded in its place. The file stays in the data directory
// afterwards.
std::shared_ptr<SaveDataTest> SaveDataTest::Test() {
    SaveDataTest data;
    data.B = 255;
    data.I = 5;
    data.S = "test";
    data.Save("testing");
    return Load<SaveDataTest>("testing");
}

} // namespace Kestro::Skyrondel::Utility::Serialization

namespace Serialization = Kestro::Skyrondel::Utility::Serialization;

// The sample's file guards nothing, so its key and IV are fixed here rather than settings.
ENGINE_REFLECT(Serialization::SaveDataTest, "Kestro.Skyrondel.Utility.Serialization.SaveDataTest",
               Engine::ModuleNames::Core) {
    // Both arrays must hold exactly 16 bytes, or the attribute's constructor throws. The
    // FilenameAttribute only repeats the name that Test passes to Save and Load.
    type.Base<Serialization::SaveData>()
        .ClassAttribute<Serialization::KeyAttribute>(std::vector<std::uint8_t>{
            0x5e, 0x21, 0x9c, 0x04, 0xb7, 0x3a, 0x68, 0xd1, 0x0f, 0x92, 0x4c, 0xe3, 0x7b, 0x16, 0xa8, 0x55})
        .ClassAttribute<Serialization::IvAttribute>(std::vector<std::uint8_t>{
            0xc2, 0x39, 0x7e, 0x10, 0x8d, 0x64, 0xf5, 0x2b, 0x96, 0x03, 0xda, 0x4f, 0x71, 0xbe, 0x28, 0x86})
        .ClassAttribute<Serialization::FilenameAttribute>("testing")
        .Field("I", &Serialization::SaveDataTest::I)
        .Field("S", &Serialization::SaveDataTest::S)
        .Field("B", &Serialization::SaveDataTest::B);
}
