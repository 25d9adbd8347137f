/*
 * Answers key lookups from an in-memory table and refreshes the texts behind it in the background.
 * The routine started by OnRegister fetches the server's stamp, loads local texts, builds the
 * table and then starts the download, which on success hands over to the save routine. AllData is
 * shared between modules, while the table, stamps and flags belong to one module. The routines
 * hold a Ref and test it after waiting, because the module may be gone by then. The saved stamp
 * has to be read before the download starts, since the download first compares it with the
 * server's.
 */
#include "modules/translation/TranslationModule.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/compression/Gzip.h"
#include "core/extensions/StringExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/base/WholeFile.h"
#include "modules/translation/LanguageHelper.h"
#include "modules/translation/ModificationStamp.h"
#include "modules/translation/TranslationJson.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "platform/HttpClient.h"
#include "platform/PlainPreferences.h"
#include "platform/Settings.h"

namespace Kestro::Modules::Translation {

namespace {

// A download reply with exactly this text counts as a success that brings no new texts.
constexpr const char* EmptyReply = "[]";
// The pause between two looks at loadingData while another download is busy.
constexpr float SecondsBetweenTries = 1.0f;

void Print(const std::string& message) {
    Engine::Console::Report(Engine::ConsoleSeverity::Info, message);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\n\r\f\v") - first + 1);
}

std::string DeviceLanguageCode() {
    return Lower(Languages::LanguageHelper::GetLanguageCode(Languages::IDeviceLanguageSource::Current().Language()));
}

std::filesystem::path StoredFile() {
    // The file name starts with a slash, so the parts are joined as strings. The path operator "/"
    // would take it for an absolute path on POSIX systems and drop the directory.
    return Platform::DataDirectory::Get().string() + TranslationModule::StoredFileName;
}

// An error status is a failed request as much as a network error is.
std::optional<std::string> FailureOf(const Platform::HttpRequest& request) {
    // A network error takes precedence over the status. Statuses below 400 count as success, so
    // 404 gives a failure text and 204 does not.
    if (!request.error.empty()) return request.error;
    if (request.status >= 400) return "the server answered with status " + std::to_string(request.status);
    return std::nullopt;
}

std::string BuiltInServer() {
    return Platform::Settings::Current().Text("TranslationUrl");
}

} // namespace

// Assigning to the returned data replaces every language's texts, so a pointer obtained from Find
// must not be kept across a load or a download.
AllLanguageData& TranslationModule::AllData() {
    static Engine::ResettableStatic<AllLanguageData> data;
    return *data;
}

Engine::Event<>& TranslationModule::OnLanguageLoaded() {
    static Engine::ResettableStatic<Engine::Event<>> event([](Engine::Event<>& e) { e.Clear(); });
    return *event;
}

TranslationModule::TranslationModule() : url(BuiltInServer()) {
    // A negative setting becomes 0 before the cast; cast directly, -1 would turn into the largest
    // size and lift the cap.
    maxBytes = static_cast<std::size_t>(std::max<std::int64_t>(0, Platform::Settings::Current().Integer("TranslationMaxBytes")));
}

TranslationModule::TranslationModule(std::string key, std::string versionName, bool lower, std::string fallback)
    : TranslationModule() {
    // The delegated constructor has already read the size cap, which SetTranslationModule does not
    // touch.
    SetTranslationModule(std::move(key), std::move(versionName), lower, std::move(fallback));
}

void TranslationModule::SetTranslationModule(std::string key, std::string versionName, bool lower, std::string fallback) {
    apiKey = std::move(key);
    version = std::move(versionName);
    lowerKeys = lower;
    fallbackLanguage = std::move(fallback);
    url = BuiltInServer();
}

void TranslationModule::OnRegister() {
    StartRoutine(GetLastModificationTimestamp(Engine::Ref<TranslationModule>(this)));
}

void TranslationModule::LoadLanguageData() {
    // The comparison uses the language that would be shown, not the raw device code. With a device
    // set to "da" and no Danish texts, languageCode is "en" and LanguageToShow("da") is "en" too,
    // so the shortcut still applies.
    if (dataLoaded && currentLanguage && languageCode == LanguageToShow(DeviceLanguageCode())) {
        // The same texts and language as the load before: tell the listeners that have come
        // since, without reading, parsing and announcing the texts a second time.
        if (!OnLanguageLoaded().Empty()) RaiseLanguageLoaded();
        return;
    }
    // This is the raw device code for now. Whether it has texts can be judged only after AllData
    // holds the new ones, which is why CheckProjectLanguages runs later.
    languageCode = DeviceLanguageCode();
    std::optional<AllLanguageData> parsed = ReadStoredTexts();
    if (!parsed) {
        std::optional<std::string> builtIn = Engine::Resources::Load(translationDataResource);
        if (!builtIn) {
            // With no local copy at all, only the server can supply texts, so no table is built
            // here and the download builds it when it ends.
            StartDownload();
            return;
        }
        Print("Loading resource language data");
        translationDataString = std::move(*builtIn);
        try {
            parsed = TranslationJson::ReadAllLanguageData(translationDataString);
        } catch (const Engine::Exception& error) {
            Print("The built-in texts cannot be read: " + error.Message());
            StartDownload();
            return;
        }
    }
    // The order matters: the texts are replaced first, then the language is checked against them,
    // then the table is built for the checked language.
    AllData() = std::move(*parsed);
    CheckProjectLanguages();
    LoadCurrentLanguage();
}

// An unreadable stored file gives way to the built-in copy, and its stamp is forgotten so
// that the next check downloads the texts again.
std::optional<AllLanguageData> TranslationModule::ReadStoredTexts() {
    const std::filesystem::path file = StoredFile();
    std::error_code error;
    // The overload with an error code does not throw on a file system error; such a file counts as
    // absent.
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    Print("Loading local language data");
    std::optional<std::string> content = Engine::ReadWholeFile(file);
    try {
        // Throwing inside the try sends an unreadable file down the same recovery path as
        // malformed text.
        if (!content) throw Engine::IOException("the file cannot be read");
        translationDataString = std::move(*content);
        return TranslationJson::ReadAllLanguageData(translationDataString);
    } catch (const Engine::Exception& failure) {
        Print("The stored texts cannot be read (" + failure.Message() + "); the built-in copy is used");
        // Both copies of the stamp have to go. The member was read from the preferences before
        // this load, and it is the one GetAllTranslationData compares; at 0, any positive server
        // stamp starts a download.
        Platform::PlainPreferences::Shared().DeleteKey(StampPreference);
        lastSavedModification = 0;
        return std::nullopt;
    }
}

void TranslationModule::CheckProjectLanguages() { languageCode = LanguageToShow(languageCode); }

std::string TranslationModule::LanguageToShow(const std::string& wanted) {
    // "en" is returned without a check that it has texts; LoadCurrentLanguage copes with its
    // absence.
    return AllData().Find(wanted) ? wanted : std::string("en");
}

void TranslationModule::LoadCurrentLanguage() {
    AllLanguageData& data = AllData();
    // When the language has no texts, a table built earlier stays in use, and without one
    // currentLanguage stays empty.
    if (const LanguageTexts* texts = data.Find(languageCode)) {
        currentLanguage.emplace();
        FillTable(*texts);
    }
    data.lastLanguageCode = languageCode;
    // Without a table the listeners are kept, so that a later download or AnnounceWithoutTable can
    // still reach them.
    if (!OnLanguageLoaded().Empty() && currentLanguage) {
        Print("Language Loaded");
        RaiseLanguageLoaded();
    }
    // Set even when no table was built: it records that a load was carried out, not that texts
    // exist.
    dataLoaded = true;
}

// A text marked missing takes the fallback language's text of the same key, and keeps its
// own when the fallback has none; a blank text says which key has no text.
void TranslationModule::FillTable(const LanguageTexts& texts) {
    const LanguageTexts* fallback = AllData().Find(fallbackLanguage);
    // The index is built at the first missing text, so a complete language never pays for it. It
    // holds views and pointers into AllData, which stays unchanged while the table is filled.
    std::optional<std::unordered_map<std::string_view, const std::string*>> fallbackIndex;
    auto fallbackText = [&](const std::string& key) -> const std::string* {
        if (!fallback) return nullptr;
        if (!fallbackIndex) {
            fallbackIndex.emplace();
            // For a key that occurs twice in the fallback, the first text is kept.
            for (const auto& [k, text] : *fallback) fallbackIndex->try_emplace(k, &text);
        }
        auto it = fallbackIndex->find(key);
        return it == fallbackIndex->end() ? nullptr : it->second;
    };
    TextTable& table = *currentLanguage;
    table.reserve(texts.size());
    for (const auto& [key, text] : texts) {
        // An empty text counts as blank too, because a test over no characters is true.
        if (IsBlank(text)) {
            table[key] = "404 - " + key + " not present";
        } else if (text.find(MissingMarker) != std::string::npos) {
            // With the fallback "en", a German text "404 - title" under the key "title" is
            // replaced by the English "title" text. The replacement is copied as it stands, even
            // if it carries the marker itself.
            const std::string* replacement = fallbackText(key);
            table[lowerKeys ? Lower(key) : key] = replacement ? *replacement : text;
        } else {
            table[lowerKeys ? Lower(key) : key] = text;
        }
    }
}

std::string TranslationModule::NormalizeKey(const std::string& key) const {
    std::string trimmed = Trim(key);
    return lowerKeys ? Lower(std::move(trimmed)) : trimmed;
}

TranslationModule::Lookup TranslationModule::Find(const std::string& key, std::string& found) const {
    // NotLoaded needs a table that exists but is empty before any load has finished. With no table
    // at all the answer is NotFound.
    if (currentLanguage && !dataLoaded && currentLanguage->empty()) return Lookup::NotLoaded;
    if (!currentLanguage) return Lookup::NotFound;
    auto it = currentLanguage->find(key);
    if (it == currentLanguage->end()) return Lookup::NotFound;
    found = it->second;
    return Lookup::Found;
}

std::string TranslationModule::GetTranslation(const std::string& key) {
    const std::string k = NormalizeKey(key);
    std::string text;
    switch (Find(k, text)) {
    case Lookup::Found: return text;
    case Lookup::NotLoaded: return "translation not loaded yet";
    case Lookup::NotFound: break;
    }
    return "translation not found for " + k;
}

// The text is written in every case: on false it holds a message for display, so callers must test
// the result and not the text.
bool TranslationModule::TryToGetTranslation(const std::string& key, std::string& text) const {
    const std::string k = NormalizeKey(key);
    switch (Find(k, text)) {
    case Lookup::Found: return true;
    case Lookup::NotLoaded: text = "Translations not loaded yet"; return false;
    case Lookup::NotFound: break;
    }
    text = "Translation not found for " + k;
    return false;
}

// An unknown code leaves the table as it is. languageCode is not changed, so a later
// LoadCurrentLanguage builds the table for the earlier language again.
void TranslationModule::ChangeLanguage(const std::string& code) {
    const LanguageTexts* texts = AllData().Find(code);
    if (!texts) return;
    if (currentLanguage) currentLanguage->clear();
    else currentLanguage.emplace();
    FillTable(*texts);
}

bool TranslationModule::IsTranslationLoaded() const {
    return currentLanguage && !currentLanguage->empty();
}

std::vector<std::string> TranslationModule::GetAvailableLanguages() const {
    std::vector<std::string> codes;
    for (const auto& [code, texts] : AllData().content) codes.push_back(code);
    return codes;
}

std::string TranslationModule::Decompress(std::span<const std::uint8_t> data) const {
    std::string text;
    try {
        // Only a format error leads to the plain text path. An overflow passes through to the
        // caller, so an oversized stream is not mistaken for plain text.
        text = Compression::Gzip::Decompress(data, maxBytes);
    } catch (const Engine::FormatException&) {
        text.assign(reinterpret_cast<const char*>(data.data()), data.size());
    }
    // The helper's result may point into the local text, so it is copied into a string of its own
    // before returning.
    return std::string(Kestro::Extensions::StringExtensions::WithoutByteOrderMark(text));
}

void TranslationModule::RaiseLanguageLoaded() {
    OnLanguageLoaded().Raise();
    OnLanguageLoaded().Clear();
}

void TranslationModule::AnnounceWithoutTable() {
    // Does nothing once a table exists, even one from an earlier load, or when nobody is
    // listening.
    if (currentLanguage || OnLanguageLoaded().Empty()) return;
    Print("No texts for the language " + languageCode + " or \"en\"; the keys are shown");
    RaiseLanguageLoaded();
}

void TranslationModule::StartDownload() {
    // LoadLanguageData may already have started a download when the stamp routine asks for one,
    // and this check keeps it from being started twice.
    if (download.IsRunning()) return;
    download = StartRoutine(GetAllTranslationData(Engine::Ref<TranslationModule>(this)));
}

// With no server set, the request fails at once without going out.
std::shared_ptr<const Platform::HttpRequest> TranslationModule::Get(const std::string& path, bool gzip) const {
    if (url.empty()) {
        auto failed = std::make_shared<Platform::HttpRequest>();
        // Marking the request as done lets the waiting loops end after one round, and FailureOf
        // then reports the error like that of a real request.
        failed->done = true;
        failed->error = "no translation server is set";
        return failed;
    }
    Platform::HttpRequestSpec spec;
    spec.url = url + path;
    if (gzip) spec.headers.emplace_back("Accept-Encoding", "gzip");
    // The same cap limits the body received here and the text Decompress unpacks from it.
    spec.maxBodyBytes = maxBytes;
    return Platform::HttpClient::Shared().Start(std::move(spec));
}

Engine::Routine TranslationModule::GetLastModificationTimestamp(Engine::Ref<TranslationModule> self) {
    auto request = self->Get("/api/project/" + self->apiKey + "/versions", false);
    do {
        co_yield nullptr;
    } while (!request->done);
    // The module may have been destroyed during the wait, so nothing of it may be touched before
    // this test.
    if (!self) co_return;
    if (std::optional<std::string> failure = FailureOf(*request)) {
        // A failed check does not end the routine: the server stamp keeps its earlier value and
        // the local texts are still loaded below.
        Print("The translation versions could not be fetched: " + *failure);
    } else {
        try {
            self->serverLastModifiedUnixTime = ModificationStamp::FromVersions(
                TranslationJson::ReadVersions(request->body), self->version, self->serverLastModifiedUnixTime);
        } catch (const Engine::Exception& error) {
            Print("The translation versions cannot be read: " + error.Message());
        }
    }
    request.reset();
    // Read before LoadLanguageData, which may set it back to 0 when the stored file is unreadable;
    // the other way round, that reset would be overwritten.
    self->lastSavedModification = Platform::PlainPreferences::Shared().GetInt(StampPreference, 0);
    self->LoadLanguageData();
    self->StartDownload();
    // With no download running, nothing further will build a table, so waiting listeners are told
    // now.
    if (!self->download.IsRunning()) self->AnnounceWithoutTable();
}

Engine::Routine TranslationModule::GetAllTranslationData(Engine::Ref<TranslationModule> self) {
    // Equal stamps mean the stored texts are current: saved 100 against server 100 ends here,
    // against 101 it goes on. An Unreadable server stamp is the lowest value and ends here as
    // well.
    if (self->lastSavedModification >= self->serverLastModifiedUnixTime) co_return;
    self->languageCode = DeviceLanguageCode();
    while (self->loadingData) {
        Engine::WaitForSecondsRealtime wait{SecondsBetweenTries};
        co_yield wait;
        if (!self) co_return;
    }
    self->loadingData = true;
    // The stamp is copied because the member can change during the wait, and the one saved later
    // has to belong to the texts requested here.
    const std::int32_t stamp = self->serverLastModifiedUnixTime;
    // For the key "K", version "2" and stamp 100 the path is
    // "/api/project/all/K/2$100_format=json_gzip".
    auto request = self->Get("/api/project/all/" + self->apiKey + "/" + self->version + "$" + std::to_string(stamp) +
                                 "_format=json_gzip",
                             true);
    do {
        co_yield nullptr;
    } while (!request->done);
    if (!self) co_return;

    std::optional<std::string> failure = FailureOf(*request);
    if (!failure) {
        try {
            const std::string text = self->Decompress(request->BodyBytes());
            // The empty reply is an array, which the reader would reject, so it is tested first
            // and the present texts are kept. Parsing finishes before the assignment, so a
            // malformed reply leaves AllData unchanged.
            if (text != EmptyReply) AllData() = TranslationJson::ReadAllLanguageData(text);
        } catch (const Engine::OverflowException& error) {
            failure = error.Message();
        } catch (const Engine::Exception& error) {
            failure = "the texts cannot be read: " + error.Message();
        }
    }
    request.reset();
    // This runs after a failure too: languageCode was set to the raw device code above and has to
    // be matched to the texts in memory again.
    self->CheckProjectLanguages();
    self->LoadCurrentLanguage();
    // Cleared only after the table is built, and on failure as well; otherwise routines waiting on
    // the flag would wait on.
    self->loadingData = false;
    if (failure) {
        // The stamp stays as it was, so the next start tries again.
        Print("The translations could not be downloaded: " + *failure);
        self->AnnounceWithoutTable();
        co_return;
    }
    self->StartRoutine(SaveAfterLoadingAndChecking(self, stamp));
    // LoadCurrentLanguage has already announced and dropped the listeners if there was a table.
    // Some can remain here when, for example, neither the language nor "en" has texts.
    if (!OnLanguageLoaded().Empty()) {
        self->Done = true;
        self->RaiseLanguageLoaded();
        self->dataLoaded = true;
    }
}

// The stamp is stored only once the texts are on disk: a crash in between leaves the old
// stamp, and the next start downloads again.
Engine::Routine TranslationModule::SaveAfterLoadingAndChecking(Engine::Ref<TranslationModule> self, std::int32_t stamp) {
    // Another download may have begun, so the save waits until AllData is no longer being
    // refreshed by this module.
    while (self->loadingData) {
        Engine::WaitForSecondsRealtime wait{SecondsBetweenTries};
        co_yield wait;
        if (!self) co_return;
    }
    // The text is written from the parsed records rather than from the reply, so the stored file
    // has the same form whether the server sent gzip or plain text.
    self->translationDataString = TranslationJson::Write(AllData());
    try {
        Platform::WriteFileAtomically(StoredFile(), self->translationDataString);
        Platform::PlainPreferences& preferences = Platform::PlainPreferences::Shared();
        preferences.SetInt(StampPreference, stamp);
        preferences.Save();
    } catch (const Engine::Exception& error) {
        // A failed write costs only the stored copy; the new texts stay in memory and in use.
        Print("The downloaded translations could not be stored: " + error.Message());
    }
}

} // namespace Kestro::Modules::Translation
