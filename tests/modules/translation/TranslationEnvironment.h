#pragma once
// What a translation test runs in: its own data directory, settings that name the given
// server (or none), a scripted device language, and frames that poll the HTTP client.
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "support/FakeDeviceLanguageSource.h"
#include "support/TemporaryDirectory.h"
#include "engine/runtime/Runtime.h"
#include "platform/DataDirectory.h"
#include "platform/HttpClient.h"
#include "platform/PlainPreferences.h"
#include "platform/Settings.h"

namespace TestSupport {

class TranslationEnvironment {
public:
    // `overrides`: JSON members added to the settings, e.g. R"("TranslationMaxBytes": 64)".
    explicit TranslationEnvironment(const std::string& serverUrl = "", const std::string& overrides = "") {
        Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
        Platform::PlainPreferences::ResetShared();
        Platform::HttpClient::ResetShared();
        const auto file = directory.Path() / "settings-run.json";
        std::ofstream(file) << "{\"TranslationUrl\": \"" << serverUrl << "\"" << (overrides.empty() ? "" : ", ")
                            << overrides << "}";
        Platform::Settings::SetCurrent(Platform::Settings::Load(Platform::Settings::DefaultsFile(), file));
    }
    ~TranslationEnvironment() {
        Platform::HttpClient::ResetShared();
        Platform::PlainPreferences::ResetShared();
        Platform::Settings::ResetCurrent();
        Platform::DataDirectory::Reset();
    }
    TranslationEnvironment(const TranslationEnvironment&) = delete;
    TranslationEnvironment& operator=(const TranslationEnvironment&) = delete;

    Kestro::Test::FakeDeviceLanguageSource& Device() { return language.Fake(); }
    std::filesystem::path StoredFile() const { return directory.Path() / "translationData.txt"; }
    std::int32_t StoredStamp() const {
        return Platform::PlainPreferences(directory.Path() / Platform::PlainPreferences::FileName)
            .GetInt("lastTranslationModification", 0);
    }

    // Frames of 1/16 s until the condition holds; false after 10 s of real time, so a broken
    // test fails instead of hanging.
    static bool RunUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Runtime::Step(0.0625f);
        }
    }

private:
    TemporaryDirectory directory;
    Kestro::Test::DeviceLanguageSourceScope language;
};

} // namespace TestSupport
