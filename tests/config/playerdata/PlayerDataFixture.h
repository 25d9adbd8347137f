#pragma once
// A fresh data directory per test, the decoded text of a save file, and a restart: every
// process-wide object dropped so the next use loads from the files again.
#include "core/serialization/Encoder.h"
#include "core/serialization/SaveFileFrame.h"
#include "engine/base/StaticReset.h"
#include "engine/base/WholeFile.h"
#include "platform/DataDirectory.h"
#include "platform/Settings.h"
#include "support/ConsoleCapture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::DataDirectory::SetCommandLineOption(directory.string()); }
    void TearDown() override { Platform::DataDirectory::Reset(); }

    std::filesystem::path PathOf(const std::string& name) const { return Platform::DataDirectory::Get() / name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    void Remove(const std::string& name) const { std::filesystem::remove(PathOf(name)); }

    // The JSON text of a save file, decrypted with the key and IV settings of its class.
    std::string DecodedText(const std::string& name, const std::string& keySetting, const std::string& ivSetting) const {
        namespace Files = Kestro::Skyrondel::Utility::Serialization;
        std::string bytes = Engine::ReadWholeFile(PathOf(name)).value_or("");
        const Platform::Settings& settings = Platform::Settings::Current();
        return Files::Encoder::Decode(Files::SaveFileFrame::ReadCipher(bytes, name), settings.HexBytes(keySetting),
                                      settings.HexBytes(ivSetting), 64);
    }

    // Writes a save file holding the given JSON text, as a save class would.
    void WriteEncoded(const std::string& name, const std::string& text, const std::string& keySetting,
                      const std::string& ivSetting) const {
        namespace Files = Kestro::Skyrondel::Utility::Serialization;
        const Platform::Settings& settings = Platform::Settings::Current();
        std::filesystem::create_directories(directory);
        std::ofstream(PathOf(name), std::ios::binary) << Files::SaveFileFrame::Build(
            Files::Encoder::Encode(text, settings.HexBytes(keySetting), settings.HexBytes(ivSetting), 64));
    }

    static void Restart() { Engine::StaticReset::ResetAll(); }

    TestSupport::TemporaryDirectory temporary;
    std::filesystem::path directory = temporary.Path() / "data";
};
