#pragma once
// The configuration service module: settings and handlers, the store of sheets and the
// server side. Sheets are read from the sheet directory (DATA/Config/) or from built-in
// resources, parsed into typed sheets kept by sheet id, looked up, and written back. The
// server side fetches the version list, chooses a version and downloads all its sheets in
// one reply into the sheet directory, unless the version cache on the same object holds that
// version unchanged. Requests go through the shared HTTP client, which the frame loop polls;
// the routines that wait for them run on this component.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "modules/configModule/ConfigSheet.h"
#include "modules/configModule/IConfigModule.h"
#include "modules/configModule/VersionMetaCache.h"
#include "modules/configModule/server/ConfigServerAddress.h"
#include "modules/core/ModuleLogger.h"
#include "platform/HttpRequest.h"

namespace Kestro::Modules::ConfigModule {

class ConfigModule : public Engine::Behaviour, public IConfigModule {
public:
    ConfigModule();

    // The sheet directory's name in the data directory.
    static constexpr const char* SheetDirectoryName = "Config";

    std::optional<SheetMap> Configs;
    std::string LocalFilePath;
    std::shared_ptr<ISerializer> Serializer;
    bool ShowLogs = false;
    Engine::Ref<VersionMetaCache> VersionCache;
    std::string WebServerUrl;

    // Settings and handlers.
    const ConfigHandler<ConfigLoadingHandlerArgs>& ConfigLoadingHandler() const override { return loadingHandler; }
    void SetConfigLoadingHandler(ConfigHandler<ConfigLoadingHandlerArgs> value) override { loadingHandler = std::move(value); }
    const ConfigHandler<ConfigWritingHandlerArgs>& ConfigWritingHandler() const override { return writingHandler; }
    void SetConfigWritingHandler(ConfigHandler<ConfigWritingHandlerArgs> value) override { writingHandler = std::move(value); }
    const ConfigHandler<ConfigServerHandlerArgs>& ConfigDownloadHandler() const override { return downloadHandler; }
    void SetConfigDownloadHandler(ConfigHandler<ConfigServerHandlerArgs> value) override { downloadHandler = std::move(value); }
    const ConfigHandler<ConfigServerHandlerArgs>& ConfigUploadHandler() const override { return uploadHandler; }
    void SetConfigUploadHandler(ConfigHandler<ConfigServerHandlerArgs> value) override { uploadHandler = std::move(value); }
    const std::string& GameConfigVersion() const override { return gameConfigVersion; }
    void SetGameConfigVersion(std::string value) override { gameConfigVersion = std::move(value); }
    const std::string& ApiToken() const override { return apiToken; }
    void SetApiToken(std::string value) override { apiToken = std::move(value); }
    void ShowDebugLogs(bool value) override { ShowLogs = value; }
    bool DevelopMode() const override { return developMode; }
    void SetDevelopMode(bool value) override { developMode = value; }
    bool MaskConfig() const override { return maskConfig; }
    void SetMaskConfig(bool value) override { maskConfig = value; }
    void SetSerializer(std::shared_ptr<ISerializer> serializer) override { Serializer = std::move(serializer); }
    void SetWebServer(std::string url) override { WebServerUrl = std::move(url); }

    void FireDownloadEventHandler(const ConfigServerHandlerArgs& args) { downloadHandler.Invoke(*this, args); }
    void FireUploadEventHandler(const ConfigServerHandlerArgs& args) { uploadHandler.Invoke(*this, args); }
    void FireLoadingEventHandler(const ConfigLoadingHandlerArgs& args) { loadingHandler.Invoke(*this, args); }
    void FireWritingEventHandler(const ConfigWritingHandlerArgs& args) { writingHandler.Invoke(*this, args); }

    // Store: module lifecycle.
    void OnRegister() override;
    void OnGameInitialized() override {}
    void Dispose() override { Configs.reset(); }

    // Store: untyped operations.
    void GetConfigSize() override;
    // Whether every sheet file listed in the cached version records still has the
    // last-write time recorded when it was written.
    bool ValidateConfig() override;
    // Deletes the sheet files listed in the cached records, then empties the version cache.
    void ClearCache() override;
    void WriteToFile(const std::string& path, std::int32_t sheetId) override;
    void WriteAllToFiles(const std::string& path) override;
    // LocalFilePath + "/" + configName. The name must be a plain file name (letters, digits,
    // '_', '-', '.'; not starting with '.'): ArgumentException otherwise.
    std::string GetLocalFilePath(const std::string& configName) const override;
    std::vector<std::shared_ptr<ConfigSheet<>>> GetAllSheets() override;
    SheetMap& GetSheets() override { return EnsureConfigs(); }
    const std::string& GetSheetName(std::int32_t sheetId) override;
    bool ConfigFileExists(const std::string& path) const override;

    // Server side. Every DownloadAll ends in exactly one download event; onFinished runs
    // after a success.
    void DownloadAll(bool useCache, std::function<void()> onFinished = {}) override;
    // Fetches the version list and passes the chosen version on; failures go to the
    // download event. The version text is not used.
    void DownloadLatestMeta(std::function<void(const VersionMeta&)> onFinished, const std::string& version = "") override;
    // The single-sheet download is not built: a received sheet is written to the console
    // and the routine then fails with NotImplementedException "missing".
    void DownloadConfig(const std::string& sheetName, const std::string& versionNumber) override;
    // Posts one sheet to the import address, the token in the "apikey" header; reports
    // through the upload event.
    void Upload(const std::string& configSheetName, const std::string& serializedConfigSheetData) override;
    // Uploads the sheet of T rows in memory under configTableId, written by Serializer.
    template <class T>
    void Upload(std::int32_t configTableId) {
        if (!GetSheet<T>(configTableId))
            throw Engine::KeyNotFoundException("No sheet with id " + std::to_string(configTableId) + " of that row type is in memory.");
        auto sheet = EnsureConfigs().at(configTableId);
        Upload(sheet->Name, Serializer->Serialize(Engine::ToBox(sheet)));
    }
    // Editor tool, blocking: downloads the newest version's sheets into the built-in
    // resources (ASSETS/path/NAME.txt). Throws ConfigException or the request's failure.
    void DownloadAllToResources(const std::string& path) override;

    // Store: typed loads. A load of an id already in memory returns that sheet unchanged;
    // a parse replaces it. A text that is no row array (plain or scrambled) and no sheet
    // object raises the last failure and leaves nothing under the id.
    template <class T>
    std::shared_ptr<ConfigSheet<T>> LoadConfigFromFile(const std::string& path, std::int32_t id) {
        return LoadConfigFromFile<ConfigSheet<T>, T>(path, id);
    }
    template <class TSheet, class TItem>
    std::shared_ptr<TSheet> LoadConfigFromFile(const std::string& path, std::int32_t id) {
        if (auto loaded = CheckConfig<TSheet>(id)) return loaded;
        return Parse<TSheet, TItem>(ReadContentFromFile(path), id);
    }
    template <class T>
    std::shared_ptr<ConfigSheet<T>> LoadConfigFromResources(const std::string& path, std::int32_t id) {
        return LoadConfigFromResources<ConfigSheet<T>, T>(path, id);
    }
    template <class TSheet, class TItem>
    std::shared_ptr<TSheet> LoadConfigFromResources(const std::string& path, std::int32_t id) {
        if (auto loaded = CheckConfig<TSheet>(id)) return loaded;
        return Parse<TSheet, TItem>(ReadContentFromResource(path), id);
    }
    template <class T>
    std::shared_ptr<ConfigSheet<T>> LoadConfigByName(const std::string& configName, std::int32_t id) {
        return LoadConfigByName<ConfigSheet<T>, T>(configName, id);
    }
    template <class TSheet, class TItem>
    std::shared_ptr<TSheet> LoadConfigByName(const std::string& configName, std::int32_t id) {
        auto sheet = LoadConfigFromFile<TSheet, TItem>(GetLocalFilePath(configName), id);
        sheet->Name = configName;
        return sheet;
    }
    template <class T>
    std::shared_ptr<ConfigSheet<T>> LoadConfigFromString(const std::string& content, std::int32_t id) {
        return LoadConfigFromString<ConfigSheet<T>, T>(content, id);
    }
    template <class TSheet, class TItem>
    std::shared_ptr<TSheet> LoadConfigFromString(const std::string& content, std::int32_t id) {
        return Parse<TSheet, TItem>(content, id);
    }

    // Store: typed look-ups; null when absent or of another row type.
    template <class T>
    std::shared_ptr<ConfigSheet<T>> GetSheet(std::int32_t id) {
        return GetSheet<ConfigSheet<T>, T>(id);
    }
    template <class TSheet, class TItem>
    std::shared_ptr<TSheet> GetSheet(std::int32_t id) {
        auto& configs = EnsureConfigs();
        auto found = configs.find(id);
        return found == configs.end() ? nullptr : std::dynamic_pointer_cast<TSheet>(found->second);
    }
    // The first row of the sheet whose Id equals configId.
    template <class T>
    std::shared_ptr<T> GetConfig(std::int32_t sheetId, std::int32_t configId) {
        auto sheet = GetSheet<T>(sheetId);
        if (!sheet) return nullptr;
        for (const auto& row : sheet->ConfigItems)
            if (row && row->Id() == configId) return row;
        return nullptr;
    }

private:
    enum class ServerEvent { Download, Upload };

    SheetMap& EnsureConfigs();
    void LogInfo(std::string_view message) const { Core::ModuleLogger::Log(*this, message); }
    void LogWarning(std::string_view message) const { Core::ModuleLogger::LogWarning(*this, message); }
    void LogError(std::string_view message) const { Core::ModuleLogger::LogError(*this, message); }

    // The sheet already in memory under id (with the warning), or null.
    template <class TSheet>
    std::shared_ptr<TSheet> CheckConfig(std::int32_t id) {
        auto& configs = EnsureConfigs();
        auto found = configs.find(id);
        if (found == configs.end()) return nullptr;
        LogWarning("Config with id " + std::to_string(id) + " already loaded to memory. No new config loaded!");
        if (auto typed = std::dynamic_pointer_cast<TSheet>(found->second)) return typed;
        throw Engine::InvalidCastException("The sheet " + std::to_string(id) + " in memory has another row type.");
    }
    void CheckAndOverrideConfig(std::int32_t id);
    std::optional<std::string> ReadContentFromFile(const std::string& path);
    std::optional<std::string> ReadContentFromResource(const std::string& path);
    static std::string Unmasked(const std::string& content);
    // The file of a cached record's entry when it lies in the sheet directory; otherwise
    // the refusal is logged and there is none.
    std::optional<std::string> SheetFileOf(const CachedFile& file) const;
    // The readable cached version records; an unreadable one fails with "Config cache is
    // corrupt" unless skipped.
    std::vector<VersionMeta> CachedVersions(bool skipUnreadable) const;
    std::string RequireContent(const std::optional<std::string>& content) const;
    // Whether the text is the JSON null literal, blanks around it allowed.
    static bool IsNullText(std::string_view text);

    // Server side.
    using Reply = std::shared_ptr<std::optional<std::string>>;
    using ChosenVersion = std::shared_ptr<std::optional<VersionMeta>>;
    Server::ConfigServerAddress Address() const;
    void FireServerEvent(ServerEvent event, const ConfigServerHandlerArgs& args);
    // Whether routines can run here; otherwise the failure goes to the event at once.
    bool CanStartRoutine(ServerEvent event);
    std::string SerializerClassName() const;
    // Sends the request and waits for it frame by frame; the reply goes to `reply`, a
    // failure to the event.
    static Engine::Routine SendRequest(Engine::Ref<ConfigModule> self, Platform::HttpRequestSpec spec, ServerEvent event,
        Reply reply);
    // Fetches the version list; the chosen version goes to `chosen`, a failure to the event.
    static Engine::Routine GetVersionsMeta(Engine::Ref<ConfigModule> self, ChosenVersion chosen);
    std::optional<VersionMeta> ChooseVersion(const std::string& reply, ConfigServerHandlerArgs& failure) const;
    static Engine::Routine DownloadAllRoutine(Engine::Ref<ConfigModule> self, bool useCache, std::function<void()> onFinished);
    static Engine::Routine DownloadLatestMetaRoutine(Engine::Ref<ConfigModule> self,
        std::function<void(const VersionMeta&)> onFinished);
    void DownloadVersion(const VersionMeta& meta, bool useCache, std::function<void()> onFinished);
    // Whether the cache holds the version with the same configuration date and all its files.
    bool HoldsUnchanged(const VersionMeta& meta);
    static Engine::Routine DownloadConfigsRoutine(Engine::Ref<ConfigModule> self, VersionMeta meta, bool useCache,
        std::function<void()> onFinished);
    // Stores the sheets of an all-sheets reply and the cache record; the failure otherwise.
    std::optional<ConfigServerHandlerArgs> StoreSheets(VersionMeta& meta, const std::string& reply, bool useCache);
    static Engine::Routine DownloadConfigRoutine(Engine::Ref<ConfigModule> self, std::string sheetName, std::string versionNumber);
    static Engine::Routine UploadRequest(Engine::Ref<ConfigModule> self, std::string configSheetName, std::string data);

    // Three attempts: a row array, the same scrambled, a whole sheet object.
    template <class TSheet, class TItem>
    std::shared_ptr<TSheet> Parse(const std::optional<std::string>& content, std::int32_t id) {
        constexpr bool plainSheet = std::is_same_v<TSheet, ConfigSheet<TItem>>;
        using Rows = std::vector<std::shared_ptr<TItem>>;
        if constexpr (plainSheet) ConfigSheet<TItem>::ReflectedType(); // for whole-sheet reads and writes
        CheckAndOverrideConfig(id);
        auto sheet = std::make_shared<TSheet>();
        // The JSON null literal reads as no row list at all, not as an empty sheet.
        auto readRows = [this](const std::string& text) {
            if (IsNullText(text)) throw Engine::NullReferenceException("The sheet text holds no row list.");
            return Serializer->DeSerialize<Rows>(text);
        };
        try {
            sheet->ConfigItems = readRows(RequireContent(content));
        } catch (const std::exception& first) {
            if (!plainSheet && ShowLogs) LogError(std::string("Could not deserialize config as list. Error: ") + first.what());
            try {
                sheet->ConfigItems = readRows(Unmasked(RequireContent(content)));
                if (ShowLogs)
                    LogWarning("Cached configs were(n't) masked. Module could load config, but it would be better to "
                               "release a new config versionso that the new config is cached masked!");
            } catch (const std::exception&) {
                try {
                    sheet = Serializer->DeSerialize<std::shared_ptr<TSheet>>(RequireContent(content));
                    if (!sheet) throw Engine::FormatException("The sheet text holds no sheet.");
                } catch (const std::exception&) {
                    if (plainSheet) LogError(first.what());
                    throw;
                }
            }
            if (plainSheet) LogError(first.what());
        }
        if constexpr (plainSheet) sheet->Id = id;
        for (const auto& row : sheet->ConfigItems) {
            if (!row) throw Engine::NullReferenceException("The sheet text holds a null row.");
            row->ConfigTableId = id;
        }
        EnsureConfigs()[id] = sheet;
        return sheet;
    }

    ConfigHandler<ConfigWritingHandlerArgs> writingHandler;
    ConfigHandler<ConfigServerHandlerArgs> downloadHandler;
    ConfigHandler<ConfigServerHandlerArgs> uploadHandler;
    ConfigHandler<ConfigLoadingHandlerArgs> loadingHandler;
    std::string gameConfigVersion;
    std::string apiToken;
    bool developMode = false;
    bool maskConfig = false;
};

} // namespace Kestro::Modules::ConfigModule
