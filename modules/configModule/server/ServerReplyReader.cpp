/*
 * Reads a reply in two passes: the first parses it as generic JSON to check its shape, the second
 * fills the typed record through reflection. The shape check comes first so that a wrong kind of
 * reply gives a clear result before any record is built. Both passes work on the same text, with
 * the byte-order mark already removed.
 */
#include "modules/configModule/server/ServerReplyReader.h"

#include <nlohmann/json.hpp>

#include "core/extensions/StringExtensions.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "modules/serialization/ReflectedJson.h"

namespace Kestro::Modules::ConfigModule::Server {
namespace {

using Serialization::JsonStyle;
using Serialization::ReflectedJson;

nlohmann::json ParsedJson(const std::string& reply) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that is tested next.
    auto parsed = nlohmann::json::parse(reply, nullptr, false);
    if (parsed.is_discarded())
        throw Engine::FormatException("Response was not in the correct format! Could not parse JSON. Data: " + reply);
    return parsed;
}

template <class Record>
Record ReadRecord(const std::string& text) {
    // Failures of the reflected reader are rethrown as FormatException, so callers have one type
    // to handle; the message is kept.
    try {
        return ReflectedJson::Read(text, Engine::TypeOf<Record>(), JsonStyle::Plain()).template As<Record>();
    } catch (const std::exception& failure) {
        throw Engine::FormatException(failure.what());
    }
}

} // namespace

std::optional<std::vector<VersionMeta>> ServerReplyReader::VersionList(const std::string& received) {
    const std::string reply(Kestro::Extensions::StringExtensions::WithoutByteOrderMark(received));
    if (!ParsedJson(reply).is_array()) return std::nullopt;
    // The record reader needs an object at the top, so the array is wrapped: `[{"id":"7"}]` is
    // read as `{ "Metas": [{"id":"7"}]}`.
    return ReadRecord<ServerMetaResponse>("{ \"Metas\": " + reply + "}").Metas;
}

ConfigServerResponse ServerReplyReader::Sheets(const std::string& received) {
    const std::string reply(Kestro::Extensions::StringExtensions::WithoutByteOrderMark(received));
    auto parsed = ParsedJson(reply);
    // The order matters: `contains` runs before the index, because indexing a non-const JSON
    // object with a missing key would insert a null.
    if (!parsed.is_object() || !parsed.contains("configs") || !parsed["configs"].is_array())
        throw Engine::FormatException("The reply holds no `configs` list.");
    return ReadRecord<ConfigServerResponse>(reply);
}

ServerErrorResponse ServerReplyReader::Error(const std::string& received) {
    const std::string reply(Kestro::Extensions::StringExtensions::WithoutByteOrderMark(received));
    if (!ParsedJson(reply).is_object())
        throw Engine::FormatException("Response was not in the correct format! Could not parse JSON. Data: " + reply);
    return ReadRecord<ServerErrorResponse>(reply);
}

} // namespace Kestro::Modules::ConfigModule::Server
