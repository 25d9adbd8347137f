/*
 * Receives the configuration, converts it and holds the result for the rest of the game.
 * Initialize prepares the module and starts the download, whose result arrives in
 * ConfigDownloadHandler. That tries the stored files through ConvertDownloaded and, if they are
 * refused or the download failed, loads and converts the built-in copies. ConvertConfig fills the
 * tables behind State(), and the getters read from those, so they have nothing to return before a
 * conversion has run. ConversionUndo clears away what a failed attempt left behind, since the
 * second conversion adds the same ids to the same tables.
 */
#include "config/moduleManagement/ConfigManager.h"

#include "config/moduleManagement/ConfigCheck.h"
#include "config/moduleManagement/ConfigManagerSerializer.h"
#include "config/variables/ConfigMapper.h"
#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariable.h"
#include "config/variables/ConfigVariableContainer.h"
#include "config/playerdata/SecurePrefs.h"
#include "core/templating/TemplateVars.h"
#include "core/extensions/EnumerableExtension.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/WhiteSpace.h"
#include "gameplay/palettes/ColorGroup.h"
#include "modules/configModule/ConfigModule.h"
#include "modules/core/ModuleManager.h"
#include "platform/KeepAside.h"
#include "platform/Settings.h"
#include "screens/Skin.h"

#include <array>
#include <charconv>
#include <set>

namespace Kestro::Skyrondel::ModuleManagement {

namespace {

using Modules::ConfigModule::ConfigServerHandlerArgs;
using Modules::ConfigModule::ServerFailReasons;

// What the conversion produces is kept in one struct, so that a rollback can replace the tables in
// a single assignment instead of emptying them one by one.
struct Tables {
    Modules::ConfigModule::ConfigModule* configModule = nullptr;
    IdTable<ConfigManager::LevelData> levels;
    IdTable<ConfigManager::SkinData> skinData;
    IdTable<ConfigManager::SkinPointer> skins;
    IdTable<ConfigManager::PalettePointer> colors;
    IdTable<std::vector<ConfigManager::NotificationData>> notificationGroups;
    bool done = false;
    bool downloadRetried = false;
};

// A stored sheet file that cannot be read: which one, and why.
class DamagedSheet : public Engine::FormatException {
public:
    // The base class is initialised before the member, so the message is built from the parameter
    // before the path is moved out of it.
    DamagedSheet(std::string path, const std::string& reason)
        : Engine::FormatException("The stored sheet " + path + " cannot be read: " + reason), path(std::move(path)) {}
    const std::string path;
};

Tables& State() {
    static Engine::ResettableStatic<Tables> tables;
    return *tables;
}

// The events live outside Tables, so the subscribers survive a rollback that replaces the tables.
Engine::Event<>& FinishedEvent() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<const std::exception_ptr&>& FailedEvent() {
    static Engine::Event<const std::exception_ptr&> event;
    return event;
}

void Info(const std::string& message) { Engine::Console::Report(Engine::ConsoleSeverity::Info, message); }
void Error(const std::string& message) { Engine::Console::Report(Engine::ConsoleSeverity::Error, message); }

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, or the loop would find a match
// at each position without end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Just the low 8 bits count, so a number outside 0 to 255 wraps round instead of being clamped:
// 300 becomes 44, about 0.17, and -1 becomes 255, which is 1.0.
float Channel(std::int32_t value) { return static_cast<float>(value & 0xFF) / 255.0f; }

const char* ReasonName(ServerFailReasons reason) {
    switch (reason) {
    case ServerFailReasons::ConnectionTimeOut: return "ConnectionTimeOut";
    case ServerFailReasons::ApiTokenInvalid: return "ApiTokenInvalid";
    case ServerFailReasons::Various: return "Various";
    case ServerFailReasons::NoConfigsAvailable: return "NoConfigsAvailable";
    }
    // Reached for a value that is none of the enumerators, which a switch over an enum does not
    // rule out.
    return "Various";
}

// Reads one part of a delay. The whole part must be a number that fits 32 bits: " +5 " gives 5,
// while "1a", an empty part and 99999999999 give 0 instead of an error. White space and a plus
// sign are removed first because from_chars accepts neither; a minus sign is accepted.
std::int64_t ReadPart(std::string_view part) {
    part = Engine::TrimWhiteSpace(part);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

// What a conversion changes outside the configuration module, taken before it starts, so a
// conversion of downloaded sheets that fails part-way can be taken back entirely and the
// built-in copies converted on a clean slate.
class ConversionUndo {
public:
    // Must be built before the conversion starts, as it records the state that Restore goes back
    // to.
    ConversionUndo()
        : preferences(Serialization::SecurePrefs::Snapshot()), placeholders(PlaceholderNames()) {}

    void Restore() const {
        using namespace Utility::ConfigInstructions::ConfigHelpers;
        Tables& tables = State();
        Tables cleared;
        cleared.configModule = tables.configModule;
        tables = std::move(cleared);
        // The variables, their binding, the active skin and the current palette are kept outside
        // the tables, so replacing the tables would leave them as the failed conversion set them.
        ConfigVariableContainer::Instance().RemoveAll();
        ConfigMapper::Unmap();
        UI::Skins::Skin::ForgetActive();
        ColorGroup::ForgetCurrent();
        // Placeholders are told apart by name: those known when the snapshot was taken stay, and
        // those added since are removed.
        std::erase_if(Utility::Templating::TemplateVars::permanentPlaceholders(),
                      [this](const auto& entry) { return !placeholders.contains(entry.first); });
        Serialization::SecurePrefs::Restore(preferences);
    }

private:
    static std::set<std::string> PlaceholderNames() {
        std::set<std::string> names;
        for (const auto& entry : Utility::Templating::TemplateVars::permanentPlaceholders()) names.insert(entry.first);
        return names;
    }

    // Making a skin may grant and equip it, so the stored preferences belong to what a failed
    // conversion can have changed.
    Serialization::SecurePrefs::Values preferences;
    std::set<std::string> placeholders;
};

// The failure wrapped for the code that raised the download event. The failure itself
// becomes the inner exception, so no second exception is made (and reported) for it.
[[noreturn]] void RethrowWrapped(const std::exception_ptr& failure, bool downloaded) {
    std::shared_ptr<const Engine::Exception> inner;
    try {
        // An exception_ptr cannot be inspected directly. Throwing it again makes it the current
        // exception, which is the one CaptureCurrentException picks up.
        std::rethrow_exception(failure);
    } catch (...) {
        inner = Engine::CaptureCurrentException();
    }
    Engine::Exception wrapped(downloaded ? "error while loading config from Server"
                                         : "error while loading config from Resources");
    wrapped.SetInner(std::move(inner));
    throw wrapped;
}

// Indexed by sheet id, so the order must match the Configs enum: Variables is 3 and finds
// "Variables". A changed name here changes both the resource path and the name of the downloaded
// file.
constexpr std::array<const char*, 5> SheetNames = {"Level", "Skins", "Colors", "Variables", "Notifications"};

} // namespace

void ConfigManager::Initialize() {
    Tables& tables = State();
    // Forgets a module remembered earlier, so that Module() asks the module manager for the one
    // registered now.
    tables.configModule = nullptr;
    auto& module = Module();
    const auto& settings = Platform::Settings::Current();
    module.SetSerializer(std::make_shared<ConfigManagerSerializer>());
    module.SetApiToken(settings.Text("ApiToken"));
    module.SetGameConfigVersion(settings.Text("GameConfigVersion"));
    module.SetWebServer(settings.Text("WebServerUrl"));
    module.SetDevelopMode(settings.Bool("DevelopMode"));
    module.ShowDebugLogs(true);
    // Combined with the handler the module already has instead of put in its place.
    module.SetConfigDownloadHandler(module.ConfigDownloadHandler().Combine(&ConfigManager::ConfigDownloadHandler));
    // Has to come last: the download relies on the serializer, the settings and the handler set
    // above.
    module.DownloadAll(true);
}

bool ConfigManager::Done() { return State().done; }
Engine::Event<>& ConfigManager::OnFinishedGeneration() { return FinishedEvent(); }
Engine::Event<const std::exception_ptr&>& ConfigManager::OnGenerationFailed() { return FailedEvent(); }

// Looks the module up on first use and remembers it. Callers get a reference and need no null
// check, because a missing module throws here.
Modules::ConfigModule::ConfigModule& ConfigManager::Module() {
    Tables& tables = State();
    if (!tables.configModule)
        tables.configModule = Modules::Core::ModuleManager::GetModule<Modules::ConfigModule::ConfigModule>();
    if (!tables.configModule) throw Engine::InvalidOperationException("No configuration module is registered.");
    return *tables.configModule;
}

void ConfigManager::ConfigDownloadHandler(Modules::ConfigModule::IConfigModule&, const ConfigServerHandlerArgs& args) {
    bool converted = false;
    std::exception_ptr failure;
    if (args.Success) {
        Info("Successfully downloaded config");
        // A success that concerns just the version data is taken to mean that the sheets on disk
        // come from an earlier download. ConvertDownloaded uses this to tell a damaged old copy
        // from a bad new one.
        const Downloaded outcome = ConvertDownloaded(args.File == Modules::ConfigModule::DownloadType::VersionMeta);
        // Leaves before done is set and before an event is raised, so the game keeps waiting until
        // the handler is called again.
        if (outcome == Downloaded::DownloadingAgain) return; // its download event comes later
        converted = outcome == Downloaded::Converted;
    } else {
        Error(std::string("Could not download config: ") + ReasonName(args.Reasons));
    }
    // Raising the finished event is inside the try as well, so an exception that leaves it is
    // handled as a failed generation, even if the conversion itself succeeded.
    try {
        if (!converted) {
            LoadConfigFromResources();
            Info("finished loading");
            ConvertConfig();
        }
        FinishedEvent().Raise();
    } catch (...) {
        failure = std::current_exception();
    }
    // Set before the failure event, so its subscribers already see Done as true. The finished
    // event is raised earlier, and on the first download its subscribers still see false.
    State().done = true;
    if (failure) {
        FailedEvent().Raise(failure);
        // After a fallback the failure is the built-in copies', and says so.
        RethrowWrapped(failure, converted);
    }
}

ConfigManager::Downloaded ConfigManager::ConvertDownloaded(bool fromCache) {
    // Taken ahead of loading, so that it holds nothing of the downloaded sheets.
    const ConversionUndo undo;
    std::string problem = "an error of unknown kind";
    bool damagedCopy = false;
    try {
        LoadConfigFromFile();
        // Runs between loading and converting: it needs the sheets in the module, and finding a
        // problem now is cheaper than undoing a conversion that stopped half-way.
        ConfigCheck::Verify(Module());
        Info("finished loading");
        ConvertConfig();
        return Downloaded::Converted;
    } catch (const DamagedSheet& damaged) {
        // The same rule as for the save files: a damaged file is kept, never deleted.
        Error(damaged.Message() + "; " + Platform::KeepAside(damaged.path));
        problem = damaged.Message();
        // A file that is unreadable straight after a full download does not count as a damaged
        // copy, and the built-in config is used for it.
        damagedCopy = fromCache;
    } catch (const std::exception& refused) {
        problem = refused.what();
    } catch (...) {
    }
    // The stored sheets would be used again on every start: forget them, and whatever of
    // them was converted.
    undo.Restore();
    Module().ClearCache();
    // Loading may have stopped after some of the sheets. Those already in memory are dropped too,
    // so that downloaded and built-in sheets do not mix.
    Module().GetSheets().clear();
    // A stored copy damaged on this machine says nothing about the server's: the version is
    // downloaded again, once, as when a stored file is missing.
    if (damagedCopy && !State().downloadRetried) {
        State().downloadRetried = true;
        Info("Downloading the config again");
        Module().DownloadAll(true);
        return Downloaded::DownloadingAgain;
    }
    Error("The downloaded config cannot be used, the built-in config is used instead: " + problem);
    return Downloaded::Refused;
}

// The numbers 0 to 4 are the Configs ids written out. They must stay in step with the enum,
// because ConvertConfig looks the sheets up by it.
void ConfigManager::LoadConfigFromResources() {
    auto& module = Module();
    module.LoadConfigFromResources<Config::LevelDataTemplate>(ResourcePath(Configs::Levels), 0);
    module.LoadConfigFromResources<Config::SkinDataTemplate>(ResourcePath(Configs::Skins), 1);
    module.LoadConfigFromResources<Config::ColorTemplate>(ResourcePath(Configs::Colors), 2);
    module.LoadConfigFromResources<Config::VariableTemplate>(ResourcePath(Configs::Variables), 3);
    module.LoadConfigFromResources<Config::NotificationTemplate>(ResourcePath(Configs::Notifications), 4);
}

void ConfigManager::LoadConfigFromFile() {
    auto& module = Module();
    // Adds the path to a read failure, so that ConvertDownloaded knows which file to set aside.
    // The first unreadable sheet ends the loading.
    const auto load = [&module]<class Row>(Configs sheet) {
        const std::string path = module.GetLocalFilePath(FileName(sheet));
        try {
            module.LoadConfigFromFile<Row>(path, static_cast<std::int32_t>(sheet));
        } catch (const std::exception& unreadable) {
            throw DamagedSheet(path, unreadable.what());
        }
    };
    // The row type appears in no parameter and cannot be deduced, hence the explicit call of
    // operator().
    load.operator()<Config::LevelDataTemplate>(Configs::Levels);
    load.operator()<Config::SkinDataTemplate>(Configs::Skins);
    load.operator()<Config::ColorTemplate>(Configs::Colors);
    load.operator()<Config::VariableTemplate>(Configs::Variables);
    load.operator()<Config::NotificationTemplate>(Configs::Notifications);
}

// Levels gives "Configs/Level": the names are singular or plural as the table has them, not as the
// enum has them.
std::string ConfigManager::ResourcePath(Configs sheet) {
    return std::string("Configs/") + SheetNames.at(static_cast<std::size_t>(sheet));
}

std::string ConfigManager::FileName(Configs sheet) {
    std::string name = SheetNames.at(static_cast<std::size_t>(sheet));
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and a plain char may be negative.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void ConfigManager::ConvertConfig() {
    auto& module = Module();
    // The built-in copies do not pass through ConfigCheck, so for them this is where a missing
    // sheet is noticed.
    const auto sheet = [&module]<class T>(Configs id) -> const Sheet<T>& {
        auto found = module.GetSheet<T>(static_cast<std::int32_t>(id));
        if (!found) throw Engine::NullReferenceException("The sheet " + FileName(id) + " is not loaded.");
        return *found;
    };
    ConvertLevels(sheet.operator()<Config::LevelDataTemplate>(Configs::Levels));
    ConvertVariables(sheet.operator()<Config::VariableTemplate>(Configs::Variables));
    Info("generated " + std::to_string(State().levels.Count()) + " Levels");
    ConvertSkins(sheet.operator()<Config::SkinDataTemplate>(Configs::Skins));
    ConvertColors(sheet.operator()<Config::ColorTemplate>(Configs::Colors));
    ConvertNotifications(sheet.operator()<Config::NotificationTemplate>(Configs::Notifications));
}

ConfigManager::LevelData ConfigManager::MakeLevelData(const Config::LevelDataTemplate& row) {
    LevelData level;
    level.Id = row.Id();
    level.Name = row.Name();
    level.DiamondTurnLimits = row.DiamondTurnLimits;
    level.DropDistance = row.DropDistance;
    level.Elements = row.Elements;
    level.MaxMoves = row.MaxMoves;
    level.MinMoves = row.MinMoves;
    level.Powerups = row.Powerups;
    // Subtracted in 64 bits because the difference of two 32-bit numbers may not fit 32: from
    // -2000000000 to 2000000000 is 4000000000, which is refused, whereas a 32-bit subtraction
    // would overflow unnoticed.
    const std::int64_t width = std::int64_t{row.MaxDifficulty} - row.MinDifficulty;
    if (width < INT32_MIN || width > INT32_MAX)
        throw Engine::FormatException("Sheet level: the difficulties of level " + std::to_string(row.Id()) + " span too wide a range");
    // The range takes a start and a width, not two ends: difficulties 3 to 7 give (3, 4). A
    // maximum below the minimum is let through with a negative width.
    level.DifficultyRange = Engine::RangeInt(row.MinDifficulty, static_cast<std::int32_t>(width));
    return level;
}

void ConfigManager::ConvertLevels(const Sheet<Config::LevelDataTemplate>& sheet) {
    for (const auto& row : sheet.ConfigItems) State().levels.Add(row->Id(), MakeLevelData(*row));
}

void ConfigManager::ConvertVariables(const Sheet<Config::VariableTemplate>& sheet) {
    using namespace Utility::ConfigInstructions::ConfigHelpers;
    // The whole sheet is turned into variables first, because the mapping below binds to them by
    // then existing.
    for (const auto& row : sheet.ConfigItems) ConfigVariable::Create(row->name, row->description, row->standard);
    const ConfigMapper::MapTarget targets[] = {
        Engine::Box::FromShared(Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance())};
    ConfigMapper::MapTo(targets);
}

// A condition "wins==10" becomes "wins>=10", so a player with 12 wins meets it too. ConfigCheck
// calls this function as well, so both see the same text.
ConfigManager::SkinData ConfigManager::MakeSkinData(const Config::SkinDataTemplate& row) {
    SkinData data;
    data.id = row.id;
    data.cost = row.cost;
    data.name = row.name;
    // Unlock conditions count up: reaching the number is enough.
    data.condition = ReplaceAll(row.condition, "==", ">=");
    data.ability = row.ability;
    return data;
}

void ConfigManager::ConvertSkins(const Sheet<Config::SkinDataTemplate>& sheet) {
    Tables& tables = State();
    for (const auto& row : sheet.ConfigItems) {
        SkinData data = MakeSkinData(*row);
        // The record goes in before the skin is made, so GetSkinData already finds it while
        // Skin::Create runs.
        tables.skinData.Add(data.id, data);
        tables.skins.Add(data.id, UI::Skins::Skin::Create(data));
    }
    // Waits until the loop is done, since whether the equipped id names a skin is known only when
    // the last one exists.
    UI::Skins::Skin::EquipFallback();
    Info("generated " + std::to_string(tables.skinData.Count()) + " skins");
}

void ConfigManager::ConvertColors(const Sheet<Config::ColorTemplate>& sheet) {
    Tables& tables = State();
    for (const auto& row : sheet.ConfigItems) {
        // White takes index 0, which moves the sheet's colours up by one: element slot 0 is found
        // at index 1.
        std::vector<Engine::Color> colors{Engine::Color::White()};
        for (std::size_t slot = 0; slot < Config::ColorTemplate::ElementColorCount; ++slot)
            colors.push_back(GetColor(row->ElementColor(slot)));
        tables.colors.Add(row->Id(), std::make_shared<ColorGroup>(row->Id(), GetColor(row->frame_top),
                                                                  GetColor(row->frame_bottom), std::move(colors)));
    }
    Info("generated " + std::to_string(tables.colors.Count()) + " Colors");
    // Hands over the lookup function instead of a palette, so the table must be filled before this
    // call.
    ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet);
}

ConfigManager::NotificationData ConfigManager::MakeNotification(const Config::NotificationTemplate& row) {
    NotificationData notification;
    notification.Title = row.title;
    notification.Text = row.text;
    notification.LargeIcon = row.icon;
    // The small icon is found by naming convention: "gift" needs a second icon called
    // "gift_small".
    notification.SmallIcon = row.icon + "_small";
    notification.Delay = GetDelay(row.delay);
    notification.Data = row.effect;
    return notification;
}

void ConfigManager::ConvertNotifications(const Sheet<Config::NotificationTemplate>& sheet) {
    auto& groups = State().notificationGroups;
    for (const auto& row : sheet.ConfigItems) {
        NotificationData notification = MakeNotification(*row);
        // A group is created when its first row turns up. The notification is made before that, so
        // a bad delay throws without leaving an empty group.
        if (!groups.Contains(row->groupId)) groups.Add(row->groupId, {});
        groups.GetMutable(row->groupId).push_back(std::move(notification));
    }
}

// These getters return references into the tables. Do not hold them across a conversion, which
// adds to the tables, or across a rollback, which replaces them.
const ConfigManager::LevelData& ConfigManager::GetLevelData(std::int32_t id) { return State().levels.Get(id); }
const std::vector<ConfigManager::LevelData>& ConfigManager::GetAllLevels() { return State().levels.Values(); }
const ConfigManager::SkinData& ConfigManager::GetSkinData(std::int32_t id) { return State().skinData.Get(id); }
const std::vector<ConfigManager::SkinData>& ConfigManager::GetAllSkinData() { return State().skinData.Values(); }
const ConfigManager::SkinPointer& ConfigManager::GetSkin(std::int32_t id) { return State().skins.Get(id); }
const std::vector<ConfigManager::SkinPointer>& ConfigManager::GetAllSkins() { return State().skins.Values(); }
const ConfigManager::PalettePointer& ConfigManager::GetColorpallet(std::int32_t id) { return State().colors.Get(id); }
const std::vector<ConfigManager::PalettePointer>& ConfigManager::GetColorpallets() { return State().colors.Values(); }

// Callers can count group ids from 0 up to this number if the ids have no gaps, which ConfigCheck
// demands of downloaded sheets.
std::int32_t ConfigManager::GetNotificationGroupCount() {
    return static_cast<std::int32_t>(State().notificationGroups.Count());
}

std::vector<ConfigManager::NotificationData> ConfigManager::GetAllNotifications() {
    std::vector<NotificationData> all;
    for (const auto& group : State().notificationGroups.Values()) all.insert(all.end(), group.begin(), group.end());
    return all;
}

ConfigManager::NotificationData ConfigManager::GetRandomNotificationFromGroup(std::int32_t groupId) {
    // A group in the table has at least one notification, because ConvertNotifications fills it
    // right after creating it, so there is something to pick from.
    return Utility::Extensions::EnumerableExtension::Random(State().notificationGroups.Get(groupId));
}

Engine::Color ConfigManager::GetColor(const std::vector<std::int32_t>& rgb) {
    // Numbers after the third are ignored, so an alpha value in the sheet has no effect.
    if (rgb.size() < 3) throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return {Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2]), 1};
}

std::chrono::seconds ConfigManager::GetDelay(std::string_view text) {
    std::vector<std::string_view> parts;
    // Cuts at each colon and keeps empty parts, so "1:2:" has three parts and is accepted with 0
    // seconds, while an empty text has one part and fails below.
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 3) throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    // Parts are summed without a range check: "1:30:15" gives 3600 + 1800 + 15 = 5415 seconds, and
    // "0:90:0" is a valid way to write 5400.
    return std::chrono::hours(ReadPart(parts[0])) + std::chrono::minutes(ReadPart(parts[1])) +
           std::chrono::seconds(ReadPart(parts[2]));
}

} // namespace Kestro::Skyrondel::ModuleManagement
