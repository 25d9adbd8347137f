// The editor tool of ConfigModule: a blocking download of the newest version's sheets into
// the built-in resources. Nothing in the game's start-up calls it.
#include "modules/configModule/ConfigModule.h"

#include <climits>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "modules/configModule/ConfigMeta.h"
#include "modules/configModule/server/ServerReplyReader.h"
#include "modules/configModule/server/SheetFileWriter.h"
#include "modules/configModule/server/VersionChoice.h"
#include "platform/HttpClient.h"

namespace Kestro::Modules::ConfigModule {
namespace {

using namespace Server;

// The reply text; a network error or an error status fails, as a blocking client does.
std::optional<std::string> FetchText(const std::string& url) {
    // The request blocks the calling thread until it ends, so no routine and no frame loop are
    // needed here.
    Platform::HttpRequest reply = Platform::HttpClient::BlockingGet(url);
    // Only 200 to 299 counts as success: a 304 gives nothing, just as a 404 does, and the caller
    // learns that the fetch failed but not why.
    if (!reply.error.empty() || reply.status < 200 || reply.status >= 300) return std::nullopt;
    return reply.body;
}

} // namespace

// Failures are thrown to the caller and no download event fires. The sheets in memory and the
// version cache stay as they are, and maskConfig is not applied: the text is written as received.
void ConfigModule::DownloadAllToResources(const std::string& path) {
    const ConfigServerAddress address = Address();
    auto metasReply = FetchText(address.EditorVersionList(gameConfigVersion));
    if (!metasReply) throw ConfigException("Could not download metas!!");
    Engine::Console::Report(Engine::ConsoleSeverity::Info, "Finished downloading metas");
    auto metas = ServerReplyReader::VersionList(*metasReply);
    if (!metas)
        throw ConfigException("No versions configured. Go to config tool via the ke-partner and create some game versions!");

    // Points into metas, so that list must stay alive and unchanged until the sheets have been
    // fetched.
    const VersionMeta* newest = nullptr;
    std::int32_t newestMinor = INT_MIN;
    for (const auto& meta : *metas) {
        std::int32_t minor = VersionChoice::GetMinor(meta.version);
        // The first entry is taken whatever its number, and the strict comparison keeps the
        // earlier of two equals: minors 3, 7, 7 choose the second entry.
        if (!newest || minor > newestMinor) {
            newest = &meta;
            newestMinor = minor;
        }
    }
    // Reached only with an empty list, since the first entry sets the pointer.
    if (!newest) throw ConfigException("Impossible null ref exception!");

    auto sheetsReply = FetchText(address.EditorAllSheets(newest->version));
    if (!sheetsReply) throw Engine::IOException("Could not download the sheets of version " + newest->version + ".");
    Engine::Console::Report(Engine::ConsoleSeverity::Info, "Finished downloading configs");
    ConfigServerResponse response;
    try {
        response = ServerReplyReader::Sheets(*sheetsReply);
    } catch (const std::exception&) {
        throw ConfigException("Could not deserialize server response with serializer \"" + SerializerClassName() +
                              "\". Input was: \n" + *sheetsReply);
    }
    // Files are gathered first and written last, so one refused name stops the tool before it
    // touches the resources.
    std::vector<SheetFile> files;
    for (const auto& config : response.configs) {
        if (!SheetFileWriter::IsSheetName(config.Name))
            throw ConfigException("The server sent a sheet named \"" + config.Name + "\", which is none of the game's sheets.");
        files.push_back({config.Name + ".txt", config.Content});
    }
    const std::filesystem::path directory = Engine::Resources::AssetsDirectory().string() + "/" + path;
    std::filesystem::create_directories(directory);
    SheetFileWriter::WriteAll(directory, files);
}

} // namespace Kestro::Modules::ConfigModule
