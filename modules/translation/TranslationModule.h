#pragma once
// The translation module: the texts of every language, the current language's table by
// key, and the background refresh from the translation server. On registration it asks the
// server for the modification stamp of its version; when that is newer than the stamp of
// the last stored download, it downloads all texts (gzip or plain), swaps them in, writes
// them to the data directory and only then stores the new stamp. Downloads are capped in
// size by the setting "TranslationMaxBytes"; an empty "TranslationUrl" means no server.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "modules/translation/ITranslationModule.h"
#include "modules/translation/TranslationRecords.h"

namespace Platform {
struct HttpRequest;
}

namespace Kestro::Modules::Translation {

class TranslationModule : public Engine::Behaviour, public ITranslationModule {
public:
    using TextTable = std::unordered_map<std::string, std::string>;

    static constexpr const char* StoredFileName = "/translationData.txt"; // after the data directory
    static constexpr const char* StampPreference = "lastTranslationModification";
    static constexpr const char* BuiltInResource = "LanguageData/translationData";
    static constexpr const char* MissingMarker = "404 -";

    TranslationModule();
    TranslationModule(std::string apiKey, std::string version, bool lowerKeys, std::string fallbackLanguage);
    void SetTranslationModule(std::string apiKey, std::string version, bool lowerKeys, std::string fallbackLanguage);

    // The texts of all languages, shared by every module; replaced by each load and download.
    static AllLanguageData& AllData();
    // Raised when a language table has been loaded; every listener is removed after each
    // raise, so a listener that wants later loads subscribes again.
    static Engine::Event<>& OnLanguageLoaded();

    void OnRegister() override;
    void OnGameInitialized() override {}
    void Dispose() override {}

    // Chooses the device's language and loads the stored texts, else the built-in copy, then
    // builds the table. With neither, the texts are downloaded. Called again with the texts
    // and the language unchanged, it only tells the listeners that have come since.
    void LoadLanguageData();
    // "en" when the chosen language has no texts.
    void CheckProjectLanguages();
    // Builds the table of the chosen language and announces it.
    void LoadCurrentLanguage();

    std::string GetTranslation(const std::string& key) override;
    bool TryToGetTranslation(const std::string& key, std::string& text) const;
    // Refills the table from another language's texts; announces nothing.
    void ChangeLanguage(const std::string& languageCode) override;
    bool IsTranslationLoaded() const;
    std::vector<std::string> GetAvailableLanguages() const;

    // The gzip stream's text, or the bytes as UTF-8 text when they are no gzip stream; a
    // leading byte-order mark is dropped. Throws Engine::OverflowException for a text larger
    // than the module's size cap.
    std::string Decompress(std::span<const std::uint8_t> data) const;

    // Fills the built-in copy from the server, for building the game: blocking requests,
    // throws TranslationException when a reply is missing or empty. `useLiveServer` picks
    // "TranslationUrl", otherwise "TranslationEditorUrl".
    static void LoadTranslationIntoResources(const std::string& pApiKey, const std::string& pVersion, bool useLiveServer);
    // Blocking GET; passes the reply's text to onSuccess. Throws TranslationException when
    // there is no reply.
    static void SendRequest(const std::string& url, const std::function<void(const std::string&)>& onSuccess);

    // The current language's texts by key; none until the first table is built.
    std::optional<TextTable> currentLanguage;
    // The built-in resource that holds the copy of the texts.
    std::string translationDataResource = BuiltInResource;
    // Set when the download announced a load that the table build did not.
    bool Done = false;

    const std::string& LanguageCode() const { return languageCode; }
    std::int32_t ServerLastModifiedUnixTime() const { return serverLastModifiedUnixTime; }
    bool IsLoadingData() const { return loadingData; }

private:
    // The wanted language when the texts have it, else "en".
    static std::string LanguageToShow(const std::string& wanted);
    static Engine::Routine GetLastModificationTimestamp(Engine::Ref<TranslationModule> self);
    static Engine::Routine GetAllTranslationData(Engine::Ref<TranslationModule> self);
    static Engine::Routine SaveAfterLoadingAndChecking(Engine::Ref<TranslationModule> self, std::int32_t stamp);

    // One download at a time: a second start while one runs is dropped.
    void StartDownload();
    std::shared_ptr<const Platform::HttpRequest> Get(const std::string& path, bool gzip) const;
    std::optional<AllLanguageData> ReadStoredTexts();
    void FillTable(const LanguageTexts& texts);
    std::string NormalizeKey(const std::string& key) const;
    enum class Lookup { Found, NotLoaded, NotFound };
    Lookup Find(const std::string& normalizedKey, std::string& found) const;
    // Announces a load to the listeners and drops them.
    void RaiseLanguageLoaded();
    // When no table could be built, those waiting for a language still hear that loading
    // has ended.
    void AnnounceWithoutTable();

    std::string apiKey;
    std::string languageCode;
    std::string fallbackLanguage;
    std::string translationDataString;
    bool loadingData = false;
    std::string url;
    std::string version;
    bool dataLoaded = false;
    std::int32_t serverLastModifiedUnixTime = 0;
    bool lowerKeys = false;
    std::int32_t lastSavedModification = 0;
    std::size_t maxBytes = 0;
    Engine::RoutineHandle download;
};

} // namespace Kestro::Modules::Translation
