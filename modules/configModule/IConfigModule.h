/*
 * Declares the pure virtual surface through which other code configures the module, starts
 * transfers and reaches the loaded sheets. Settings and handlers come as getter and setter pairs.
 * Transfers return nothing: an outcome reaches the caller through a callback or a handler. Sheets
 * are handed out as shared pointers, so a caller's copy of a pointer keeps its sheet alive.
 */
#pragma once
// The configuration module's contract: settings, handlers and the store's untyped
// operations. The typed loads and look-ups are member templates of ConfigModule, since a
// template cannot be virtual.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/configModule/ConfigHandler.h"
#include "modules/configModule/ConfigSheet.h"
#include "modules/configModule/ISerializer.h"
#include "modules/configModule/VersionMeta.h"
#include "modules/core/IModule.h"

namespace Kestro::Modules::ConfigModule {

using SheetMap = std::map<std::int32_t, std::shared_ptr<ConfigSheet<>>>;

class IConfigModule : public Core::IModule {
public:
    // The getters return const references, so a caller changes a handler by passing a whole new
    // one to its setter.
    virtual const ConfigHandler<ConfigLoadingHandlerArgs>& ConfigLoadingHandler() const = 0;
    virtual void SetConfigLoadingHandler(ConfigHandler<ConfigLoadingHandlerArgs> value) = 0;
    virtual const ConfigHandler<ConfigWritingHandlerArgs>& ConfigWritingHandler() const = 0;
    virtual void SetConfigWritingHandler(ConfigHandler<ConfigWritingHandlerArgs> value) = 0;
    virtual const ConfigHandler<ConfigServerHandlerArgs>& ConfigDownloadHandler() const = 0;
    virtual void SetConfigDownloadHandler(ConfigHandler<ConfigServerHandlerArgs> value) = 0;
    virtual const ConfigHandler<ConfigServerHandlerArgs>& ConfigUploadHandler() const = 0;
    virtual void SetConfigUploadHandler(ConfigHandler<ConfigServerHandlerArgs> value) = 0;
    virtual const std::string& GameConfigVersion() const = 0;
    virtual void SetGameConfigVersion(std::string value) = 0;
    virtual const std::string& ApiToken() const = 0;
    virtual void SetApiToken(std::string value) = 0;
    virtual void ShowDebugLogs(bool value) = 0;
    virtual bool DevelopMode() const = 0;
    virtual void SetDevelopMode(bool value) = 0;
    virtual bool MaskConfig() const = 0;
    virtual void SetMaskConfig(bool value) = 0;
    virtual void SetSerializer(std::shared_ptr<ISerializer> serializer) = 0;
    virtual void SetWebServer(std::string url) = 0;
    virtual void GetConfigSize() = 0;
    virtual bool ValidateConfig() = 0;
    virtual void ClearCache() = 0;
    virtual void WriteToFile(const std::string& path, std::int32_t sheetId) = 0;
    virtual void WriteAllToFiles(const std::string& path) = 0;
    virtual std::string GetLocalFilePath(const std::string& configName) const = 0;
    virtual void DownloadConfig(const std::string& sheetName, const std::string& versionNumber) = 0;
    // The callback is empty by default, and calling an empty std::function throws
    // std::bad_function_call, so an implementation has to test it first.
    virtual void DownloadAll(bool useCache, std::function<void()> onFinished = {}) = 0;
    virtual void DownloadAllToResources(const std::string& path) = 0;
    // Default arguments of a virtual method come from the static type of the call, so an override
    // should repeat the same default or none.
    virtual void DownloadLatestMeta(std::function<void(const VersionMeta&)> onFinished, const std::string& version = "") = 0;
    virtual void Upload(const std::string& configSheetName, const std::string& serializedConfigSheetData) = 0;
    virtual std::vector<std::shared_ptr<ConfigSheet<>>> GetAllSheets() = 0;
    // Gives the map itself, not a copy: changes made through it are changes to the referenced map.
    // Keys are unique and iteration runs in ascending sheet id.
    virtual SheetMap& GetSheets() = 0;
    // Returns a reference, so an implementation needs a string that outlives the call, also for an
    // id it does not know.
    virtual const std::string& GetSheetName(std::int32_t sheetId) = 0;
    virtual bool ConfigFileExists(const std::string& path) const = 0;
};

} // namespace Kestro::Modules::ConfigModule
