#include "config/moduleManagement/ConfigManager.h"

#include "config/moduleManagement/ConfigCheck.h"
#include "config/moduleManagement/ConfigManagerSerializer.h"
#include "config/variables/ConfigMapper.h"
#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariable.h"
#include "core/extensions/EnumerableExtension.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/WhiteSpace.h"
#include "gameplay/palettes/ColorGroup.h"
#include "modules/configModule/ConfigModule.h"
#include "modules/core/ModuleManager.h"
#include "platform/Settings.h"
#include "screens/Skin.h"

#include <array>
#include <charconv>

namespace Kestro::Skyrondel::ModuleManagement {

namespace {

using Modules::ConfigModule::ConfigServerHandlerArgs;
using Modules::ConfigModule::ServerFailReasons;

struct Tables {
    Modules::ConfigModule::ConfigModule* configModule = nullptr;
    IdTable<ConfigManager::LevelData> levels;
    IdTable<ConfigManager::SkinData> skinData;
    IdTable<ConfigManager::SkinPointer> skins;
    IdTable<ConfigManager::PalettePointer> colors;
    IdTable<std::vector<ConfigManager::NotificationData>> notificationGroups;
    bool done = false;
};

Tables& State() {
    static Engine::ResettableStatic<Tables> tables;
    return *tables;
}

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

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

float Channel(std::int32_t value) { return static_cast<float>(value & 0xFF) / 255.0f; }

const char* ReasonName(ServerFailReasons reason) {
    switch (reason) {
    case ServerFailReasons::ConnectionTimeOut: return "ConnectionTimeOut";
    case ServerFailReasons::ApiTokenInvalid: return "ApiTokenInvalid";
    case ServerFailReasons::Various: return "Various";
    case ServerFailReasons::NoConfigsAvailable: return "NoConfigsAvailable";
    }
    return "Various";
}

std::int64_t ReadPart(std::string_view part) {
    part = Engine::TrimWhiteSpace(part);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

// The failure wrapped for the code that raised the download event.
[[noreturn]] void RethrowWrapped(const std::exception_ptr& failure, bool downloaded) {
    Engine::Exception wrapped(downloaded ? "error while loading config from Server"
                                         : "error while loading config from Resources");
    try {
        std::rethrow_exception(failure);
    } catch (const Engine::Exception& inner) {
        wrapped.SetInner(std::make_shared<Engine::Exception>(std::string(inner.KindName()) + ": " + inner.Message()));
    } catch (const std::exception& inner) {
        wrapped.SetInner(std::make_shared<Engine::Exception>(inner.what()));
    }
    throw wrapped;
}

constexpr std::array<const char*, 5> SheetNames = {"Level", "Skins", "Colors", "Variables", "Notifications"};

} // namespace

void ConfigManager::Initialize() {
    Tables& tables = State();
    tables.configModule = nullptr;
    auto& module = Module();
    const auto& settings = Platform::Settings::Current();
    module.SetSerializer(std::make_shared<ConfigManagerSerializer>());
    module.SetApiToken(settings.Text("ApiToken"));
    module.SetGameConfigVersion(settings.Text("GameConfigVersion"));
    module.SetWebServer(settings.Text("WebServerUrl"));
    module.SetDevelopMode(settings.Bool("DevelopMode"));
    module.ShowDebugLogs(true);
    module.SetConfigDownloadHandler(module.ConfigDownloadHandler().Combine(&ConfigManager::ConfigDownloadHandler));
    module.DownloadAll(true);
}

bool ConfigManager::Done() { return State().done; }
Engine::Event<>& ConfigManager::OnFinishedGeneration() { return FinishedEvent(); }
Engine::Event<const std::exception_ptr&>& ConfigManager::OnGenerationFailed() { return FailedEvent(); }

Modules::ConfigModule::ConfigModule& ConfigManager::Module() {
    Tables& tables = State();
    if (!tables.configModule)
        tables.configModule = Modules::Core::ModuleManager::GetModule<Modules::ConfigModule::ConfigModule>();
    if (!tables.configModule) throw Engine::InvalidOperationException("No configuration module is registered.");
    return *tables.configModule;
}

void ConfigManager::ConfigDownloadHandler(Modules::ConfigModule::IConfigModule&, const ConfigServerHandlerArgs& args) {
    bool downloaded = args.Success;
    std::exception_ptr failure;
    if (downloaded) {
        Info("Successfully downloaded config");
        try {
            LoadConfigFromFile();
            ConfigCheck::Verify(Module());
        } catch (const std::exception& refused) {
            // The stored sheets would be used again on every start: forget them.
            Error(std::string("The downloaded config cannot be used, the built-in config is used instead: ") +
                  refused.what());
            Module().ClearCache();
            Module().GetSheets().clear();
            downloaded = false;
        }
    } else {
        Error(std::string("Could not download config: ") + ReasonName(args.Reasons));
    }
    try {
        if (!downloaded) LoadConfigFromResources();
        Info("finished loading");
        ConvertConfig();
        FinishedEvent().Raise();
    } catch (...) {
        failure = std::current_exception();
        // A conversion that fails part-way leaves the downloaded version unusable.
        if (args.Success) Module().ClearCache();
    }
    State().done = true;
    if (failure) {
        FailedEvent().Raise(failure);
        // After a fallback the failure is the built-in copies', and says so.
        RethrowWrapped(failure, downloaded);
    }
}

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
    const auto path = [&module](Configs sheet) { return module.GetLocalFilePath(FileName(sheet)); };
    module.LoadConfigFromFile<Config::LevelDataTemplate>(path(Configs::Levels), 0);
    module.LoadConfigFromFile<Config::SkinDataTemplate>(path(Configs::Skins), 1);
    module.LoadConfigFromFile<Config::ColorTemplate>(path(Configs::Colors), 2);
    module.LoadConfigFromFile<Config::VariableTemplate>(path(Configs::Variables), 3);
    module.LoadConfigFromFile<Config::NotificationTemplate>(path(Configs::Notifications), 4);
}

std::string ConfigManager::ResourcePath(Configs sheet) {
    return std::string("Configs/") + SheetNames.at(static_cast<std::size_t>(sheet));
}

std::string ConfigManager::FileName(Configs sheet) {
    std::string name = SheetNames.at(static_cast<std::size_t>(sheet));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void ConfigManager::ConvertConfig() {
    auto& module = Module();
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
    level.DifficultyRange = Engine::RangeInt(row.MinDifficulty, row.MaxDifficulty - row.MinDifficulty);
    return level;
}

void ConfigManager::ConvertLevels(const Sheet<Config::LevelDataTemplate>& sheet) {
    for (const auto& row : sheet.ConfigItems) State().levels.Add(row->Id(), MakeLevelData(*row));
}

void ConfigManager::ConvertVariables(const Sheet<Config::VariableTemplate>& sheet) {
    using namespace Utility::ConfigInstructions::ConfigHelpers;
    for (const auto& row : sheet.ConfigItems) ConfigVariable::Create(row->name, row->description, row->standard);
    const ConfigMapper::MapTarget targets[] = {
        Engine::Box::FromShared(Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance())};
    ConfigMapper::MapTo(targets);
}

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
        tables.skinData.Add(data.id, data);
        tables.skins.Add(data.id, UI::Skins::Skin::Create(data));
    }
    UI::Skins::Skin::EquipFallback();
    Info("generated " + std::to_string(tables.skinData.Count()) + " skins");
}

void ConfigManager::ConvertColors(const Sheet<Config::ColorTemplate>& sheet) {
    Tables& tables = State();
    for (const auto& row : sheet.ConfigItems) {
        std::vector<Engine::Color> colors{Engine::Color::White()};
        for (std::size_t slot = 0; slot < Config::ColorTemplate::ElementColorCount; ++slot)
            colors.push_back(GetColor(row->ElementColor(slot)));
        tables.colors.Add(row->Id(), std::make_shared<ColorGroup>(row->Id(), GetColor(row->frame_top),
                                                                  GetColor(row->frame_bottom), std::move(colors)));
    }
    Info("generated " + std::to_string(tables.colors.Count()) + " Colors");
    ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet);
}

ConfigManager::NotificationData ConfigManager::MakeNotification(const Config::NotificationTemplate& row) {
    NotificationData notification;
    notification.Title = row.title;
    notification.Text = row.text;
    notification.LargeIcon = row.icon;
    notification.SmallIcon = row.icon + "_small";
    notification.Delay = GetDelay(row.delay);
    notification.Data = row.effect;
    return notification;
}

void ConfigManager::ConvertNotifications(const Sheet<Config::NotificationTemplate>& sheet) {
    auto& groups = State().notificationGroups;
    for (const auto& row : sheet.ConfigItems) {
        NotificationData notification = MakeNotification(*row);
        if (!groups.Contains(row->groupId)) groups.Add(row->groupId, {});
        groups.GetMutable(row->groupId).push_back(std::move(notification));
    }
}

const ConfigManager::LevelData& ConfigManager::GetLevelData(std::int32_t id) { return State().levels.Get(id); }
const std::vector<ConfigManager::LevelData>& ConfigManager::GetAllLevels() { return State().levels.Values(); }
const ConfigManager::SkinData& ConfigManager::GetSkinData(std::int32_t id) { return State().skinData.Get(id); }
const std::vector<ConfigManager::SkinData>& ConfigManager::GetAllSkinData() { return State().skinData.Values(); }
const ConfigManager::SkinPointer& ConfigManager::GetSkin(std::int32_t id) { return State().skins.Get(id); }
const std::vector<ConfigManager::SkinPointer>& ConfigManager::GetAllSkins() { return State().skins.Values(); }
const ConfigManager::PalettePointer& ConfigManager::GetColorpallet(std::int32_t id) { return State().colors.Get(id); }
const std::vector<ConfigManager::PalettePointer>& ConfigManager::GetColorpallets() { return State().colors.Values(); }

std::int32_t ConfigManager::GetNotificationGroupCount() {
    return static_cast<std::int32_t>(State().notificationGroups.Count());
}

std::vector<ConfigManager::NotificationData> ConfigManager::GetAllNotifications() {
    std::vector<NotificationData> all;
    for (const auto& group : State().notificationGroups.Values()) all.insert(all.end(), group.begin(), group.end());
    return all;
}

ConfigManager::NotificationData ConfigManager::GetRandomNotificationFromGroup(std::int32_t groupId) {
    return Utility::Extensions::EnumerableExtension::Random(State().notificationGroups.Get(groupId));
}

Engine::Color ConfigManager::GetColor(const std::vector<std::int32_t>& rgb) {
    if (rgb.size() < 3) throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return {Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2]), 1};
}

std::chrono::seconds ConfigManager::GetDelay(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 3) throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return std::chrono::hours(ReadPart(parts[0])) + std::chrono::minutes(ReadPart(parts[1])) +
           std::chrono::seconds(ReadPart(parts[2]));
}

} // namespace Kestro::Skyrondel::ModuleManagement
