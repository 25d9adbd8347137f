// The server side of ConfigModule: version list, version choice, the all-sheets download,
// the single-sheet request and the upload.
#include "modules/configModule/ConfigModule.h"

#include <filesystem>

#include "engine/base/Console.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/scene/GameObject.h"
#include "modules/configModule/server/RequestOutcome.h"
#include "modules/configModule/server/ServerReplyReader.h"
#include "modules/configModule/server/SheetFileWriter.h"
#include "modules/configModule/server/VersionChoice.h"
#include "core/extensions/StringExtensions.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"

namespace Kestro::Modules::ConfigModule {
namespace {

using namespace Server;

// Bounds what a misbehaving server can make the game hold in memory.
constexpr std::size_t MaxReplyBytes = 64 * 1024 * 1024;

// The two empty braces are the headers and the form fields, which UploadRequest fills in the same
// positions.
Platform::HttpRequestSpec GetRequest(std::string url) {
    return {Platform::HttpMethod::Get, std::move(url), {}, {}, MaxReplyBytes};
}

// Success keeps its default here. Failures while reading the version list pass VersionMeta
// explicitly; the rest are reported against the sheets.
ConfigServerHandlerArgs Failed(ServerFailReasons reasons, DownloadType file = DownloadType::ConfigFile) {
    ConfigServerHandlerArgs args;
    args.Reasons = reasons;
    args.File = file;
    return args;
}

} // namespace

Server::ConfigServerAddress ConfigModule::Address() const { return {WebServerUrl, apiToken}; }

void ConfigModule::FireServerEvent(ServerEvent event, const ConfigServerHandlerArgs& args) {
    if (event == ServerEvent::Upload) FireUploadEventHandler(args);
    else FireDownloadEventHandler(args);
}

// The public download and upload calls ask this before they start a routine. On refusal the
// handler runs at once, inside the caller's own call, so it must cope with being invoked before
// that call returns.
bool ConfigModule::CanStartRoutine(ServerEvent event) {
    if (!IsDestroyed() && GetGameObject() && GetGameObject()->ActiveInHierarchy()) return true;
    LogError("The configuration module is inactive and cannot reach the server.");
    FireServerEvent(event, Failed(ServerFailReasons::Various));
    return false;
}

std::string ConfigModule::SerializerClassName() const {
    // The name is that of the object's actual class, cut after its last "::", so A::B::Json
    // becomes Json. It is used in error messages, which is why a missing serializer gives a word
    // and not an exception.
    std::string name = Serializer ? Engine::DemangledName(typeid(*Serializer)) : "null";
    auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Ends in one of two ways: the reply is filled, or the event has fired. Callers therefore stop
// silently when the reply is empty; firing again there would report one failure twice.
Engine::Routine ConfigModule::SendRequest(Engine::Ref<ConfigModule> self, Platform::HttpRequestSpec spec,
    ServerEvent event, Reply reply) {
    if (self->WebServerUrl.empty()) {
        // An install without a server plays on what it has: no request, one plain failure.
        if (self->ShowLogs) self->LogInfo("No configuration server is set");
        ConfigServerHandlerArgs noServer;
        noServer.Reasons = ServerFailReasons::Various;
        noServer.Response = "no configuration server is set";
        self->FireServerEvent(event, noServer);
        co_return;
    }
    // Must stay ahead of the next statement, which moves spec away. The address is logged without
    // its token.
    if (self->ShowLogs) self->LogInfo("Request to " + self->Address().WithoutToken(spec.url));
    auto request = Platform::HttpClient::Shared().Start(std::move(spec));
    // Yielding once a frame keeps the game running while the frame loop polls the shared client; a
    // blocking wait here would stop that polling and never end.
    Engine::WaitForNextFrame nextFrame;
    while (!request->done) co_yield nextFrame;
    std::vector<std::string> errorLines;
    auto failure = RequestOutcome::FailureOf(*request, errorLines);
    if (!failure) {
        *reply = request->body;
        co_return;
    }
    // These lines are logged whether or not ShowLogs is set, and before the event, so the log
    // already holds the details when a handler runs.
    for (const auto& line : errorLines) self->LogError(line);
    self->FireServerEvent(event, *failure);
}

// Waits for the list and then chooses from it. Success fires no event, because the calling routine
// decides what follows; failure fires the download event and leaves chosen empty.
Engine::Routine ConfigModule::GetVersionsMeta(Engine::Ref<ConfigModule> self, ChosenVersion chosen) {
    if (self->ShowLogs) self->LogInfo("Downloading latest config version meta...");
    // Compared as exact text, so an address that differs only by a trailing slash gives no
    // warning.
    if (self->WebServerUrl == Platform::Settings::Current().Text("DevelopWebServerUrl"))
        self->LogWarning("You are using the develop config server url! Consider using the live server url!");
    // A routine returns no value to the one waiting for it, so both share this holder: SendRequest
    // writes it and this routine reads it after resuming.
    Reply reply = std::make_shared<std::optional<std::string>>();
    Engine::Routine send = SendRequest(self, GetRequest(self->Address().VersionList(std::chrono::system_clock::now())),
        ServerEvent::Download, reply);
    // Resumes only when the request routine has ended, which the check on the next line relies on.
    co_yield std::move(send);
    if (!*reply) co_return;
    ConfigServerHandlerArgs failure;
    *chosen = self->ChooseVersion(**reply, failure);
    if (!*chosen) self->FireDownloadEventHandler(failure);
}

// Fires nothing itself: it fills failure and leaves the reporting to GetVersionsMeta. A readable
// reply without a suitable version gives NoConfigsAvailable, while an unreadable one is logged and
// gives Various.
std::optional<VersionMeta> ConfigModule::ChooseVersion(const std::string& reply, ConfigServerHandlerArgs& failure) const {
    try {
        auto metas = ServerReplyReader::VersionList(reply);
        auto chosen = metas ? VersionChoice::GetLatestVersion(*metas, gameConfigVersion, developMode) : std::nullopt;
        if (!chosen) failure = Failed(ServerFailReasons::NoConfigsAvailable, DownloadType::VersionMeta);
        return chosen;
    } catch (const std::exception& unreadable) {
        LogError(unreadable.what());
        failure = Failed(ServerFailReasons::Various, DownloadType::VersionMeta);
        return std::nullopt;
    }
}

void ConfigModule::DownloadAll(bool useCache, std::function<void()> onFinished) {
    if (CanStartRoutine(ServerEvent::Download)) StartRoutine(DownloadAllRoutine(this, useCache, std::move(onFinished)));
}

Engine::Routine ConfigModule::DownloadAllRoutine(Engine::Ref<ConfigModule> self, bool useCache,
    std::function<void()> onFinished) {
    ChosenVersion chosen = std::make_shared<std::optional<VersionMeta>>();
    Engine::Routine versions = GetVersionsMeta(self, chosen);
    co_yield std::move(versions);
    // Without a chosen version onFinished is dropped uncalled, as the failure has already gone to
    // the download event.
    if (*chosen) self->DownloadVersion(**chosen, useCache, std::move(onFinished));
}

void ConfigModule::DownloadLatestMeta(std::function<void(const VersionMeta&)> onFinished, const std::string&) {
    if (CanStartRoutine(ServerEvent::Download)) StartRoutine(DownloadLatestMetaRoutine(this, std::move(onFinished)));
}

// On success only the callback tells the caller; the download event is used here for failures
// alone.
Engine::Routine ConfigModule::DownloadLatestMetaRoutine(Engine::Ref<ConfigModule> self,
    std::function<void(const VersionMeta&)> onFinished) {
    ChosenVersion chosen = std::make_shared<std::optional<VersionMeta>>();
    Engine::Routine versions = GetVersionsMeta(self, chosen);
    co_yield std::move(versions);
    if (*chosen && onFinished) onFinished(**chosen);
}

// Both ways to success fire the event first and then call onFinished. A version served from the
// cache is reported as VersionMeta with no reply text set, a downloaded one as ConfigFile with the
// reply, so handlers can tell them apart.
void ConfigModule::DownloadVersion(const VersionMeta& meta, bool useCache, std::function<void()> onFinished) {
    if (useCache && HoldsUnchanged(meta)) {
        ConfigServerHandlerArgs cached;
        cached.Success = true;
        cached.File = DownloadType::VersionMeta;
        FireDownloadEventHandler(cached);
        if (onFinished) onFinished();
        return;
    }
    // A version that is cached but outdated is left out here, because HoldsUnchanged has already
    // logged why it is fetched again.
    if (ShowLogs && (!useCache || !VersionCache || !VersionCache->HasCached(meta.id)))
        LogInfo(useCache ? "New version is " + meta.version + " which is not cached already. Start downloading new configs.."
                         : "Start downloading " + meta.version + " new configs..");
    StartRoutine(DownloadConfigsRoutine(this, meta, useCache, std::move(onFinished)));
}

// Any doubt answers false, which costs a download but never fails the call: an unreadable record
// is logged and treated like an absent one.
bool ConfigModule::HoldsUnchanged(const VersionMeta& meta) {
    std::shared_ptr<VersionMeta> cached;
    try {
        if (!VersionCache || !VersionCache->TryGetCachedEntity(meta.id, cached) || !cached) return false;
    } catch (const std::exception& unreadable) {
        LogError("The cached record of version " + meta.version + " cannot be read: " + unreadable.what());
        return false;
    }
    if (ShowLogs) LogInfo("Config with version " + cached->version + " already cached");
    // A test for difference, not for a later date, so a date set back on the server also brings a
    // new download.
    if (cached->last_config_modification.date != meta.last_config_modification.date) {
        if (ShowLogs) LogInfo("But config was modified! Therefore downloading and caching again!");
        return false;
    }
    // Only existence is checked, not the write time. An entry that SheetFileOf refuses counts as
    // missing, and a record that lists no files passes.
    for (const auto& file : cached->LocalFiles) {
        auto path = SheetFileOf(file);
        if (!path || !std::filesystem::is_regular_file(*path)) {
            if (ShowLogs) LogInfo("But the sheet file " + file.Name + " is missing! Therefore downloading again!");
            return false;
        }
    }
    return true;
}

// meta is taken by value because the routine outlives the call that starts it; a reference would
// dangle after the first wait. StoreSheets also changes this copy.
Engine::Routine ConfigModule::DownloadConfigsRoutine(Engine::Ref<ConfigModule> self, VersionMeta meta, bool useCache,
    std::function<void()> onFinished) {
    std::int32_t stamp = 0;
    try {
        // Worked out before the request is built, so a date that cannot be read ends the download
        // without contacting the server.
        stamp = ConfigServerAddress::ModificationStamp(meta.last_config_modification.date);
    } catch (const Engine::FormatException& badDate) {
        self->LogError(badDate.what());
        self->FireDownloadEventHandler(Failed(ServerFailReasons::Various));
        co_return;
    }
    Reply reply = std::make_shared<std::optional<std::string>>();
    Engine::Routine send = SendRequest(self, GetRequest(self->Address().AllSheets(meta.version, stamp)),
        ServerEvent::Download, reply);
    co_yield std::move(send);
    if (!*reply) co_return;
    if (auto failure = self->StoreSheets(meta, **reply, useCache)) {
        self->FireDownloadEventHandler(*failure);
        co_return;
    }
    ConfigServerHandlerArgs stored;
    stored.Success = true;
    stored.Response = **reply;
    stored.File = DownloadType::ConfigFile;
    // Fired only after the files and any cache record are written, so a handler may load the new
    // sheets straight away.
    self->FireDownloadEventHandler(stored);
    if (onFinished) onFinished();
}

// Works in a fixed order: read the reply, check the names, write the files, note their write
// times, replace the cache record. An empty result means success.
std::optional<ConfigServerHandlerArgs> ConfigModule::StoreSheets(VersionMeta& meta, const std::string& reply, bool useCache) {
    ConfigServerResponse response;
    try {
        response = ServerReplyReader::Sheets(reply);
    } catch (const std::exception&) {
        LogError("Could not deserialize server response with serializer \"" + SerializerClassName() + "\". Input was: \n" +
                 reply);
        return Failed(ServerFailReasons::Various);
    }
    std::vector<SheetFile> files;
    for (const auto& config : response.configs) {
        // The check runs over the whole reply before anything is written, so one unknown name
        // leaves the existing files untouched.
        if (!SheetFileWriter::IsSheetName(config.Name)) {
            LogError("The server sent a sheet named \"" + config.Name + "\", which is none of the game's sheets; nothing was stored.");
            return Failed(ServerFailReasons::Various);
        }
        // Parse tries row arrays both plain and scrambled, so such files stay loadable after
        // maskConfig is switched.
        std::string content = maskConfig ? Unmasked(config.Content) : config.Content; // the scramble is its own inverse
        files.push_back({SheetFileWriter::SheetFileName(config.Name), std::move(content)});
    }
    try {
        SheetFileWriter::WriteAll(LocalFilePath, files);
        // Rebuilt from the files just written. The times must be read after WriteAll, since they
        // are what ValidateConfig later compares; a time that cannot be read is stored as 0.
        meta.LocalFiles.clear();
        for (const auto& file : files)
            meta.LocalFiles.push_back({file.fileName, std::string(SheetDirectoryName) + "/",
                                       CachedFile::LocalWriteTime(LocalFilePath + file.fileName).value_or(0)});
        if (useCache && VersionCache) {
            // The old record under this id goes first so that the new one takes its place. Both
            // steps follow the writing, so a failed write never records the new date as cached.
            VersionCache->RemoveFromCache(meta.id);
            VersionCache->AddToCache(meta.id, meta, "");
        }
    } catch (const std::exception& failure) {
        // Covers the writing and the cache alike, so the new files may already be on disk when the
        // cache step is what failed.
        LogError(failure.what());
        return Failed(ServerFailReasons::Various);
    }
    return std::nullopt;
}

void ConfigModule::DownloadConfig(const std::string& sheetName, const std::string& versionNumber) {
    if (ShowLogs) LogInfo("Downloading sheet with name " + sheetName);
    if (CanStartRoutine(ServerEvent::Download)) StartRoutine(DownloadConfigRoutine(this, sheetName, versionNumber));
}

// The strings are copied into the routine, since the caller's own may be gone by the time it
// resumes.
Engine::Routine ConfigModule::DownloadConfigRoutine(Engine::Ref<ConfigModule> self, std::string sheetName,
    std::string versionNumber) {
    Reply reply = std::make_shared<std::optional<std::string>>();
    Engine::Routine send = SendRequest(self, GetRequest(self->Address().OneSheet(sheetName, versionNumber)),
        ServerEvent::Download, reply);
    co_yield std::move(send);
    if (!*reply) co_return;
    Engine::Console::Report(Engine::ConsoleSeverity::Info, **reply);
    throw Engine::NotImplementedException("missing");
}

void ConfigModule::Upload(const std::string& configSheetName, const std::string& serializedConfigSheetData) {
    if (CanStartRoutine(ServerEvent::Upload)) StartRoutine(UploadRequest(this, configSheetName, serializedConfigSheetData));
}

// Takes its strings by value for the same reason as the single-sheet request. There is no
// completion callback: the upload event is the one sign of the outcome.
Engine::Routine ConfigModule::UploadRequest(Engine::Ref<ConfigModule> self, std::string configSheetName, std::string data) {
    if (self->ShowLogs) self->LogInfo("Uploading config sheet \"" + configSheetName + "\"");
    // Token and game version are read when the routine runs this line; setting them later does not
    // alter a request under way. MaxReplyBytes limits the server's answer, not the data sent.
    Platform::HttpRequestSpec spec{Platform::HttpMethod::Post, self->Address().Upload(), {{"apikey", self->apiToken}},
        {{"configName", configSheetName}, {"data", data}, {"versionNumber", self->gameConfigVersion}}, MaxReplyBytes};
    Reply reply = std::make_shared<std::optional<std::string>>();
    Engine::Routine send = SendRequest(self, std::move(spec), ServerEvent::Upload, reply);
    co_yield std::move(send);
    // SendRequest has already fired the upload event with the failure.
    if (!*reply) co_return;
    ConfigServerHandlerArgs uploaded;
    uploaded.Success = true;
    uploaded.Response = **reply;
    self->FireUploadEventHandler(uploaded);
}

} // namespace Kestro::Modules::ConfigModule
