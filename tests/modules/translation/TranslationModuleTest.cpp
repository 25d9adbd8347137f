// The translation module's tables and look-ups, without a translation server.
#include "modules/translation/TranslationModule.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.h"
#include "modules/translation/TranslationEnvironment.h"
#include "core/compression/Gzip.h"
#include "engine/base/StaticReset.h"
#include "engine/scene/GameObject.h"
#include "modules/core/ModuleManager.h"
#include "modules/moduleManagement/TranslationManager.h"

namespace {

using namespace Kestro::Modules::Translation;
using Kestro::Languages::DeviceLanguage;
using Kestro::Skyrondel::Utility::ModuleManagement::AppData;
using Kestro::Skyrondel::Utility::ModuleManagement::TranslationManager;
using TestSupport::TranslationEnvironment;

// Uses an environment without a server address, so the texts come from a stored file, the built-in
// copy or the static table.
class TranslationModuleTest : public ::testing::Test {
protected:
    // Returns a configured module that has loaded nothing yet, so a test can still change the
    // device language, the files or the resource. The modules share one static AllData, so a new
    // one doesn't start with clean data.
    TranslationModule& Module(bool lowerKeys = false) {
        auto& module = *Engine::GameObject::Create("MODULES")->AddComponent<TranslationModule>();
        module.SetTranslationModule("KEY", "0.1.0", lowerKeys, "en");
        return module;
    }
    // The temporary stream closes before the function returns, so a load right after it sees the
    // whole text.
    void StoreTexts(const std::string& json) { std::ofstream(environment.StoredFile()) << json; }

    TranslationEnvironment environment;
};

TEST_F(TranslationModuleTest, DeviceLanguageChoosesTheTextsAndFallsBackToEnglish) {
    struct Case {
        DeviceLanguage device;
        const char* code;
        const char* play;
    };
    // Japanese has no texts and ends at "en", as an unknown device language does.
    for (const Case& c : {Case{DeviceLanguage::German, "de", "Spielen"}, Case{DeviceLanguage::English, "en", "Play"},
                          Case{DeviceLanguage::Japanese, "en", "Play"}, Case{DeviceLanguage::Unknown, "en", "Play"}}) {
        SCOPED_TRACE(c.code);
        // Set before the load, which picks the language from the device.
        environment.Device().language = c.device;
        TranslationModule& module = Module();
        module.LoadLanguageData();
        EXPECT_EQ(module.LanguageCode(), c.code);
        EXPECT_EQ(TranslationModule::AllData().lastLanguageCode, c.code);
        EXPECT_EQ(module.GetTranslation("play"), c.play);
    }
}

TEST_F(TranslationModuleTest, MissingTextsTakeTheFallbacksAndBlankOnesNameTheirKey) {
    // A text starting with "404 - " counts as untranslated. "40 km" is there to show that a
    // shorter likeness is left alone.
    StoreTexts(R"({"content":{"en":{"a":"Apple","c":"40 km"},)"
               R"("de":{"a":"404 - not translated","b":" ","c":"40 km","d":"404 - no text anywhere","e":"Ende"}}})");
    environment.Device().language = DeviceLanguage::German;
    TranslationModule& module = Module();
    module.LoadLanguageData();
    module.ChangeLanguage("en");
    module.ChangeLanguage("fr"); // no such texts: nothing changes
    EXPECT_EQ(module.GetTranslation("c"), "40 km");
    // English has no "e", and a look-up doesn't search the other languages.
    EXPECT_EQ(module.GetTranslation("e"), "translation not found for e");

    module.ChangeLanguage("de"); // the same rules as the load's
    // The first pass tests the switch to German, the second the same rules after a full reload.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The German text is marked as missing, so the English one is taken. "d" has no English
        // text to take and keeps its own marker, while the blank "b" gets one that names its key.
        EXPECT_EQ(module.GetTranslation("a"), "Apple");
        EXPECT_EQ(module.GetTranslation("b"), "404 - b not present");
        EXPECT_EQ(module.GetTranslation("c"), "40 km");
        EXPECT_EQ(module.GetTranslation("d"), "404 - no text anywhere");
        // Blanks and tabs around a key are cut off before the look-up.
        EXPECT_EQ(module.GetTranslation(" e\t"), "Ende");
        module.LoadLanguageData();
    }
    EXPECT_EQ(module.GetAvailableLanguages(), (std::vector<std::string>{"en", "de"}));
}

TEST_F(TranslationModuleTest, LookUpsSayWhyATextIsMissing) {
    StoreTexts(R"({"content":{"en":{"Title":"Skyrondel"}}})");
    // With lower-case keys on, both the keys in the file and the requested ones are lowered, so "
    // TITLE " finds "Title" after the load.
    TranslationModule& module = Module(true);
    std::string text;
    EXPECT_EQ(module.GetTranslation("Title"), "translation not found for title");
    EXPECT_FALSE(module.TryToGetTranslation("Title", text));
    // The two look-ups word their messages differently: this one starts with a capital letter.
    EXPECT_EQ(text, "Translation not found for title");
    EXPECT_FALSE(module.IsTranslationLoaded());

    module.LoadLanguageData();
    EXPECT_TRUE(module.IsTranslationLoaded());
    EXPECT_TRUE(module.TryToGetTranslation(" TITLE ", text));
    EXPECT_EQ(text, "Skyrondel");
    EXPECT_FALSE(module.TryToGetTranslation("Other", text));
    EXPECT_EQ(text, "Translation not found for other");

    // Puts an empty table in place directly. Having no table reports a missing key, while an empty
    // table reports that nothing is loaded yet.
    TranslationModule::AllData().content = {{"en", {}}};
    TranslationModule& empty = Module();
    empty.ChangeLanguage("en"); // a table, empty, before any load
    EXPECT_EQ(empty.GetTranslation("x"), "translation not loaded yet");
    EXPECT_FALSE(empty.TryToGetTranslation("x", text));
    EXPECT_EQ(text, "Translations not loaded yet");
}

TEST_F(TranslationModuleTest, EachRaiseReachesOnlyTheListenersAddedBeforeIt) {
    TranslationModule& module = Module();
    // A listener is used up by one raise. The load calls the first; of the two reloads, the first
    // calls the second listener and the last finds none.
    int first = 0, second = 0;
    TranslationModule::OnLanguageLoaded().Add([&] { ++first; });
    module.LoadLanguageData();
    TranslationModule::OnLanguageLoaded().Add([&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    module.LoadCurrentLanguage();
    module.LoadCurrentLanguage();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// With no server the check fails at once, without a request, and the start-up still hears
// of the loaded language: from the texts at hand, or without any texts at all.
TEST_F(TranslationModuleTest, WithoutAServerTheStartUpGoesOnWithTheTextsAtHand) {
    for (bool builtIn : {true, false}) {
        SCOPED_TRACE(builtIn);
        // Gives each pass a new manager and fresh static data, so Instance has to be fetched after
        // it.
        Engine::StaticReset::ResetAll();
        TestSupport::LogCapture log;
        TranslationManager& manager = TranslationManager::Instance();
        if (builtIn) {
            manager.Setup(*Engine::GameObject::Create("MODULES"), AppData{"KEY"});
        } else {
            TranslationModule& module = Module();
            module.translationDataResource = "LanguageData/absent";
            manager.SetModule(&module);
            Kestro::Modules::Core::ModuleManager::RegisterModule<TranslationModule>(&module);
            // Setup isn't called in this branch, so the test itself has to mark the manager as
            // done when the load is announced.
            manager.AddModuleFinished([&manager] { manager.SetDone(true); });
        }
        // The result of the check arrives with the frames, even though no request is made.
        EXPECT_FALSE(manager.IsDone());
        TranslationEnvironment::RunFrames(2);
        EXPECT_TRUE(manager.IsDone());
        EXPECT_EQ(Platform::HttpClient::Shared().RunningCount(), 0u);
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "no translation server is set"));
        EXPECT_EQ(manager.Module()->GetTranslation("play"), builtIn ? "Play" : "translation not found for play");
    }
}

TEST_F(TranslationModuleTest, ManagerListenersRunAtTheNextLoadOnly) {
    TranslationManager& manager = TranslationManager::Instance();
    manager.Setup(*Engine::GameObject::Create("MODULES"), AppData{"KEY"});
    // A removed listener that still ran would make this 100 or more, and one that survived the
    // first load would make it 2.
    int heard = 0;
    const Engine::EventToken removed = manager.AddModuleFinished([&] { heard += 100; });
    manager.RemoveModuleFinished(removed);
    manager.AddModuleFinished([&] { ++heard; });
    manager.Module()->LoadLanguageData();
    manager.Module()->LoadLanguageData();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(manager.IsDone());
    EXPECT_EQ(Kestro::Modules::Core::ModuleManager::GetModule<TranslationModule>(), manager.Module());
}

TEST_F(TranslationModuleTest, DecompressReadsGzipOrPlainTextWithoutAByteOrderMark) {
    TranslationModule& module = Module();
    // The span doesn't own its bytes. The temporary string behind it lives until the end of the
    // full expression, long enough for Decompress but not for a span kept in a variable.
    auto bytes = [](const std::string& text) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    // The mark is inside the compressed data, so it can be removed only after unpacking.
    EXPECT_EQ(module.Decompress(bytes(Kestro::Compression::Gzip::Compress("\xEF\xBB\xBF[]"))), "[]");
    EXPECT_EQ(module.Decompress(bytes("\xEF\xBB\xBF{}")), "{}");
    EXPECT_EQ(module.Decompress(bytes("")), "");
}

} // namespace
