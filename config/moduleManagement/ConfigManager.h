#pragma once
// The game's one door to configuration. At start-up it sets the configuration module up and
// starts the download; the download result selects the sheets (downloaded files or the
// built-in copies), which are converted, in a fixed order, into levels, game variables,
// skins, palettes and notification groups. Done turns true once that has been handled,
// with or without success. Tables keep the order of the sheet rows; getters for an id that
// is not in a table fail with KeyNotFoundException.
#include "config/levels/LevelData.h"
#include "config/levels/SkinData.h"
#include "config/moduleManagement/IdTable.h"
#include "config/sheets/ColorTemplate.h"
#include "config/sheets/LevelDataTemplate.h"
#include "config/sheets/NotificationTemplate.h"
#include "config/sheets/SkinDataTemplate.h"
#include "config/sheets/VariableTemplate.h"
#include "engine/base/Event.h"
#include "engine/render/Color.h"
#include "modules/configModule/ConfigHandler.h"
#include "modules/configModule/ConfigSheet.h"
#include "services/notifications/NotificationData.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Modules::ConfigModule {
class ConfigModule;
class IConfigModule;
} // namespace Kestro::Modules::ConfigModule

namespace Kestro::Skyrondel {
class ColorGroup;
namespace UI::Skins {
class Skin;
}
} // namespace Kestro::Skyrondel

namespace Kestro::Skyrondel::ModuleManagement {

class ConfigManager {
public:
    using LevelData = SkyRondelEditor::Serialization::LevelData;
    using SkinData = SkyRondelEditor::Serialization::SkinData;
    using SkinPointer = std::shared_ptr<UI::Skins::Skin>;
    using PalettePointer = std::shared_ptr<ColorGroup>;
    using NotificationData = Notifications::NotificationData;
    template <class T>
    using Sheet = Modules::ConfigModule::ConfigSheet<T>;

    // The sheet ids.
    enum class Configs { Levels = 0, Skins = 1, Colors = 2, Variables = 3, Notifications = 4 };

    ConfigManager() = delete;

    // Called once, right after the configuration module was registered: gives it the sheet
    // serializer, the server settings and the download handler, and starts the download.
    static void Initialize();
    static bool Done();

    static Engine::Event<>& OnFinishedGeneration();
    static Engine::Event<const std::exception_ptr&>& OnGenerationFailed();

    // The download result: sheets from the stored files after a success, from the built-in
    // copies otherwise, then converted. Done is set whatever happens; a failure is then
    // rethrown wrapped ("error while loading config from Server" / "... from Resources", by
    // the sheets that were being used).
    // Downloaded sheets that fail to load or convert are dropped from the cache and the
    // built-in copies are converted instead, so one bad download cannot stall every start;
    // a damaged stored copy of a cached version is first downloaded again (Done waits).
    static void ConfigDownloadHandler(Modules::ConfigModule::IConfigModule& sender,
                                      const Modules::ConfigModule::ConfigServerHandlerArgs& args);

    // The five sheets, in sheet id order.
    static void LoadConfigFromResources();
    static void LoadConfigFromFile();
    // Levels, game variables, skins, palettes, notification groups, in this order.
    static void ConvertConfig();

    // Conversion steps, each over its sheet. A repeated id fails.
    static void ConvertLevels(const Sheet<Config::LevelDataTemplate>& sheet);
    // Creates one variable per row, then binds ConfigMapping's instance to them.
    static void ConvertVariables(const Sheet<Config::VariableTemplate>& sheet);
    // One record per row (its condition's "==" read as ">="), then one skin made from it,
    // which may grant and equip it; the game variables must exist by then. When the stored
    // equipped id names no skin, a fallback is equipped (Skin::EquipFallback).
    static void ConvertSkins(const Sheet<Config::SkinDataTemplate>& sheet);
    // One palette per row, colour 0 white and 1 to 6 the element colours; then activates
    // palette 0 (ColorGroup::ChangeColorPallet).
    static void ConvertColors(const Sheet<Config::ColorTemplate>& sheet);
    static void ConvertNotifications(const Sheet<Config::NotificationTemplate>& sheet);

    // The record a skins sheet row becomes.
    static SkinData MakeSkinData(const Config::SkinDataTemplate& row);
    // Refuses (FormatException) a row whose difficulties span more than an int holds.
    static LevelData MakeLevelData(const Config::LevelDataTemplate& row);
    static NotificationData MakeNotification(const Config::NotificationTemplate& row);

    static const LevelData& GetLevelData(std::int32_t id);
    static const std::vector<LevelData>& GetAllLevels();
    static const SkinData& GetSkinData(std::int32_t id);
    static const std::vector<SkinData>& GetAllSkinData();
    static const SkinPointer& GetSkin(std::int32_t id);
    static const std::vector<SkinPointer>& GetAllSkins();
    static std::int32_t GetNotificationGroupCount();
    // Group after group, in order of first appearance; each group in sheet order.
    static std::vector<NotificationData> GetAllNotifications();
    static NotificationData GetRandomNotificationFromGroup(std::int32_t groupId);
    static const PalettePointer& GetColorpallet(std::int32_t id);
    static const std::vector<PalettePointer>& GetColorpallets();

    // Red, green and blue from the low 8 bits of rgb[0..2], over 255; alpha 1.
    // IndexOutOfRangeException for fewer than three numbers.
    static Engine::Color GetColor(const std::vector<std::int32_t>& rgb);
    // "H:M:S"; a part that is no integer counts 0, parts beyond the third are ignored, and
    // fewer than three parts fail with IndexOutOfRangeException.
    static std::chrono::seconds GetDelay(std::string_view text);

    // The built-in copy's resource path and the downloaded file's name of a sheet.
    static std::string ResourcePath(Configs sheet);
    static std::string FileName(Configs sheet);

private:
    static Modules::ConfigModule::ConfigModule& Module();
    enum class Downloaded { Converted, Refused, DownloadingAgain };
    // Loads, checks and converts the stored files. When any step fails, everything is taken
    // back and the stored files and their cache record are dropped (an unreadable file is
    // kept as "<name>.bad"); a cached version whose stored file was unreadable is then
    // downloaded again, once per run.
    static Downloaded ConvertDownloaded(bool fromCache);
};

} // namespace Kestro::Skyrondel::ModuleManagement
