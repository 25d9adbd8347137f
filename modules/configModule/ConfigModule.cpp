/*
 * Holds the configuration sheets in memory by id, reads sheet text from files or resources, writes
 * sheets out and checks or deletes the downloaded copies. OnRegister has to run before the cached
 * files are used, since it sets the sheet directory and attaches the version cache whose records
 * list those files. The readers and writers report failure through the log or the loading and
 * writing handlers, whereas GetLocalFilePath and GetSheetName throw. Paths taken from cache
 * records pass through SheetFileOf before a file is checked or deleted.
 */
#include "modules/configModule/ConfigModule.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/extensions/StringExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/base/WholeFile.h"
#include "engine/scene/GameObject.h"
#include "modules/configModule/DefaultSerializer.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "platform/Settings.h"

namespace Kestro::Modules::ConfigModule {
namespace {

namespace fs = std::filesystem;

constexpr const char* VersionCacheName = "ConfigVersions";

// Works byte by byte. The unsigned char parameter matters, because std::tolower is undefined for
// negative values other than EOF.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Refusing a leading dot rules out "." and "..", and no separator is among the accepted
// characters, so the name cannot leave its directory. "items.json" passes; "../x" and "my sheet"
// do not.
bool IsPlainSheetName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

// The sheet file for a path: the file itself when it exists, else the first file of its
// directory (by name) whose name without extension equals the path's, ignoring case.
std::optional<fs::path> FindSheetFile(const fs::path& path, const std::string& name, std::vector<std::string>& listed) {
    if (fs::is_regular_file(path)) return path;
    std::vector<fs::path> files;
    // Throws when the directory is missing or cannot be listed; ReadContentFromFile catches that
    // and reports it like its other failures.
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the choice repeatable when several files
    // match.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        listed.push_back(file.string());
        // Only the file's side is lowered here, so the caller must pass the name in lower case.
        // "Items.json" is then found for the path "items.txt".
        if (Lower(file.stem().string()) == name) return file;
    }
    return std::nullopt;
}

// Gives "a/b" for "a/b/7" and an empty text for "7", which the writers take to mean that there is
// no directory to create.
std::string DirectoryPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Creates the directory; false (with the failure logged) when that fails.
bool CreateDirectory(const std::string& directory, std::string& failure) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) failure = "Could not create the directory " + directory + ": " + error.message();
    // Judged by the error code, because create_directories also returns false when the directory
    // already exists. The caller logs the text left in failure.
    return !error;
}

// Whether the file lies inside the directory (after resolving "." and ".." and links).
bool LiesUnder(const fs::path& file, const fs::path& directory) {
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist yet.
    fs::path resolvedFile = fs::weakly_canonical(file, error);
    if (error) return false;
    fs::path resolvedDirectory = fs::weakly_canonical(directory, error);
    if (error) return false;
    fs::path relative = resolvedFile.lexically_relative(resolvedDirectory);
    // Compares whole path parts, not text prefixes. Against /d/s, the file /d/s/7 gives "7" and
    // passes, while /d/s2/7 gives "../s2/7" and is refused. The directory itself gives ".", and
    // paths with no relative form give an empty result; both are refused.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

} // namespace

ConfigModule::ConfigModule()
    : Serializer(std::make_shared<DefaultSerializer>()),
      WebServerUrl(Platform::Settings::Current().Text("WebServerUrl")) {}

// Starts with no sheets in memory, reuses a version cache already on the game object or adds one,
// and loads its index. A failure to create the sheet directory is logged and does not stop
// registration.
void ConfigModule::OnRegister() {
    Configs = SheetMap();
    VersionMetaCache* cache = GetComponent<VersionMetaCache>();
    if (!cache) cache = GetGameObject()->AddComponent<VersionMetaCache>();
    VersionCache = cache;
    cache->LoadCache(VersionCacheName);
    LocalFilePath = (Platform::DataDirectory::Get() / SheetDirectoryName).string() + "/";
    std::error_code error;
    fs::create_directories(LocalFilePath, error);
    if (error) LogError("Could not create the sheet directory " + LocalFilePath + ": " + error.message());
}

// Creates the map on first use, so the methods that go through here also work before OnRegister.
SheetMap& ConfigModule::EnsureConfigs() {
    if (!Configs) Configs = SheetMap();
    return *Configs;
}

void ConfigModule::GetConfigSize() {
    throw Engine::NotImplementedException("Sorry, found no way to count total bytes in ram for now");
}

std::string ConfigModule::GetLocalFilePath(const std::string& configName) const {
    if (!IsPlainSheetName(configName))
        throw Engine::ArgumentException("The sheet name \"" + configName + "\" is not a plain file name.");
    return LocalFilePath + "/" + configName;
}

std::vector<std::shared_ptr<ConfigSheet<>>> ConfigModule::GetAllSheets() {
    std::vector<std::shared_ptr<ConfigSheet<>>> sheets;
    for (const auto& [id, sheet] : EnsureConfigs()) sheets.push_back(sheet);
    return sheets;
}

// The reference leads into the sheet, so copy the name if the sheet may be replaced or erased.
const std::string& ConfigModule::GetSheetName(std::int32_t sheetId) {
    auto& configs = EnsureConfigs();
    auto found = configs.find(sheetId);
    if (found == configs.end())
        throw Engine::KeyNotFoundException("The given key '" + std::to_string(sheetId) + "' was not present in the dictionary.");
    return found->second->Name;
}

bool ConfigModule::ConfigFileExists(const std::string& path) const { return fs::is_regular_file(path); }

// The old sheet is dropped at once, so between this call and the next store the id has no sheet.
void ConfigModule::CheckAndOverrideConfig(std::int32_t id) {
    auto& configs = EnsureConfigs();
    if (!configs.contains(id)) return;
    LogWarning("Config already set! Overriding..");
    configs.erase(id);
}

std::string ConfigModule::Unmasked(const std::string& content) {
    return Extensions::StringExtensions::Mask(Extensions::StringExtensions::GetBytes(content));
}

// Turns the empty result of a failed read into an exception. Text that is present but empty
// passes.
std::string ConfigModule::RequireContent(const std::optional<std::string>& content) const {
    if (!content) throw Engine::ArgumentNullException("There is no sheet text to read.");
    return *content;
}

bool ConfigModule::IsNullText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    // Cuts the blanks off both ends before comparing. For a blank, "null" and a newline, first is
    // 1 and the last match is 4, so 4 + 1 - 1 = 4 characters remain. Text of blanks alone has
    // already returned false.
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first) == "null";
}

// Every check throws into the one handler below, so a missing file, an unreadable one and a bad
// path all end as CannotReadFile with no text returned.
std::optional<std::string> ConfigModule::ReadContentFromFile(const std::string& path) {
    try {
        fs::path file(path);
        // A path that ends in a slash has no file name and is refused here.
        if (path.empty() || file.filename().empty()) throw Engine::ArgumentException("No file given in path!");
        const std::string name = Lower(file.stem().string());
        std::vector<std::string> listed;
        auto found = FindSheetFile(file, name, listed);
        if (!found) {
            Engine::Console::Report(Engine::ConsoleSeverity::Warning,
                "File with name\"" + name + "\" missing. Maybe the configSheet was not set up in the config web tool!");
            // With no match, listed holds each regular file of the directory, so the warning shows
            // what was there to choose from.
            std::string joined;
            for (const auto& entry : listed) joined += (joined.empty() ? "" : " | ") + entry;
            Engine::Console::Report(Engine::ConsoleSeverity::Warning, "Files in this directory are " + joined);
            throw Engine::IOException("Could not find the sheet file " + path);
        }
        auto text = Engine::ReadWholeFile(*found);
        if (!text) throw Engine::IOException("Could not read the sheet file " + found->string());
        return maskConfig ? Unmasked(*text) : *text;
    } catch (const std::exception& failure) {
        LogError(failure.what());
        FireLoadingEventHandler({false, LoadingConfigFailReasons::CannotReadFile});
        return std::nullopt;
    }
}

std::optional<std::string> ConfigModule::ReadContentFromResource(const std::string& path) {
    auto text = Engine::Resources::Load(path);
    if (!text) {
        // Unlike the file reader, this one reports an absent text as FileNotFound and logs nothing
        // itself.
        FireLoadingEventHandler({false, LoadingConfigFailReasons::FileNotFound});
        return std::nullopt;
    }
    return maskConfig ? Unmasked(*text) : *text;
}

std::optional<std::string> ConfigModule::SheetFileOf(const CachedFile& file) const {
    // Records hold the sheet directory relative to the data directory, so a moved or copied
    // data directory keeps its cache; older records hold it absolute.
    fs::path directory = file.Path;
    if (directory.is_relative()) directory = Platform::DataDirectory::Get() / directory;
    std::string path = (directory / file.Name).string();
    // Both parts come from a stored record, and ClearCache deletes what is returned here, so the
    // name and the resolved location must both pass.
    if (IsPlainSheetName(file.Name) && LiesUnder(path, LocalFilePath)) return path;
    LogError("The cached sheet file " + path + " lies outside the sheet directory; it is left alone.");
    return std::nullopt;
}

// Without a version cache the list is empty. An unreadable record is left out when skipUnreadable
// is set and otherwise ends the call with an exception.
std::vector<VersionMeta> ConfigModule::CachedVersions(bool skipUnreadable) const {
    std::vector<VersionMeta> records;
    if (!VersionCache) return records;
    for (const auto& entity : VersionCache->GetCachedEntities()) {
        std::shared_ptr<VersionMeta> record;
        try {
            VersionCache->TryGetCachedEntity(entity.Url, record);
        } catch (const std::exception&) {
            // A record that throws is treated like one that was not found, so the test below
            // handles both.
            record = nullptr;
        }
        if (record) records.push_back(*record);
        else if (!skipUnreadable) throw Engine::Exception("Config cache is corrupt");
    }
    return records;
}

// Compares each file's write time with the recorded one and stops at the first mismatch; a path
// that SheetFileOf refuses also fails. No records means valid, and an unreadable record throws
// instead of returning false.
bool ConfigModule::ValidateConfig() {
    for (const auto& record : CachedVersions(false)) {
        for (const auto& file : record.LocalFiles) {
            auto path = SheetFileOf(file);
            if (!path || CachedFile::LocalWriteTime(*path) != file.Creation) {
                LogError("File was touched! Cheater detected?");
                return false;
            }
        }
    }
    return true;
}

void ConfigModule::ClearCache() {
    // Unreadable records are skipped so that the rest can still be deleted. The sheet files go
    // first, because the records that name them are lost once the version cache is cleared.
    for (const auto& record : CachedVersions(true)) {
        for (const auto& file : record.LocalFiles) {
            auto path = SheetFileOf(file);
            std::error_code ignored;
            if (path) fs::remove(*path, ignored);
        }
    }
    if (VersionCache) VersionCache->ClearCache();
}

// Each failure fires the writing handler with its own reason and returns normally; a successful
// write fires nothing here.
void ConfigModule::WriteToFile(const std::string& path, std::int32_t sheetId) {
    auto& configs = EnsureConfigs();
    auto found = configs.find(sheetId);
    if (found == configs.end()) {
        LogWarning("Config of type " + std::to_string(sheetId) + " does not exists in RAM therefore it was not saved!");
        FireWritingEventHandler({false, WritingConfigFailReasons::ConfigIdInvalid});
        return;
    }
    const std::string directory = DirectoryPart(path);
    if (!directory.empty() && !fs::is_directory(directory)) {
        LogWarning("Directory " + path + " does not exists! Try creating..");
        std::string failure;
        if (!CreateDirectory(directory, failure)) {
            LogError(failure);
            FireWritingEventHandler({false, WritingConfigFailReasons::CannotCreateDirectory});
            return;
        }
    }
    try {
        // Serializing sits inside the try as well, so a sheet that cannot be serialized is also
        // reported as CannotCreateAndWriteToFile.
        Platform::WriteFileAtomically(path, Serializer->Serialize(Engine::ToBox(found->second)));
    } catch (const std::exception& failure) {
        LogError(failure.what());
        FireWritingEventHandler({false, WritingConfigFailReasons::CannotCreateAndWriteToFile});
    }
}

// The id is appended straight to path, so a directory needs its closing slash: "out/" with id 7
// writes "out/7", while "out" writes "out7". Making the directory up front lets a failure be
// reported once instead of for each sheet.
void ConfigModule::WriteAllToFiles(const std::string& path) {
    const std::string directory = DirectoryPart(path);
    if (!directory.empty() && !fs::is_directory(directory)) {
        LogWarning("Directory does not exists! Directory was created!");
        std::string failure;
        if (!CreateDirectory(directory, failure)) {
            LogError(failure);
            FireWritingEventHandler({false, WritingConfigFailReasons::CannotCreateDirectory});
            return;
        }
    }
    auto& configs = EnsureConfigs();
    if (configs.empty()) {
        LogWarning("No configs in RAM, no configs were saved!");
        return;
    }
    // The ids are copied first because WriteToFile can call listeners, and one that changes the
    // map would break a loop running over it.
    std::vector<std::int32_t> ids;
    for (const auto& [id, sheet] : configs) ids.push_back(id);
    for (std::int32_t id : ids) WriteToFile(path + std::to_string(id), id);
}

} // namespace Kestro::Modules::ConfigModule
