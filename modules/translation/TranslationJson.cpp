/*
 * Converts between JSON text and the translation records. Both readers go through Parse, which
 * checks nesting and syntax, and then walk the tree with small helpers that check each value's
 * kind. The helpers carry a "where" path along, so an error names the exact member, such as
 * "content.en.title". Write builds the tree in the opposite direction.
 */
#include "modules/translation/TranslationJson.h"

#include "core/extensions/StringExtensions.h"
#include "core/serialization/JsonNesting.h"

#include <nlohmann/json.hpp>

namespace Kestro::Modules::Translation {

namespace {

using Json = nlohmann::ordered_json;

// Being noreturn lets the helpers that return a value end in a call to it.
[[noreturn]] void Fail(const std::string& what) {
    throw Engine::FormatException(what);
}

Json Parse(std::string_view text) {
    text = Kestro::Extensions::StringExtensions::WithoutByteOrderMark(text);
    using Kestro::Skyrondel::Utility::Serialization::MaxJsonNesting;
    // Depth is measured on the raw text, so text that nests too deeply is refused before the
    // parser builds a tree from it.
    if (Kestro::Skyrondel::Utility::Serialization::NestsDeeperThan(text))
        Fail("The text nests deeper than " + std::to_string(MaxJsonNesting) + " levels.");
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // The library's exception is translated here, so callers need to catch only the engine's
        // exceptions.
        Fail(std::string("The text is not JSON: ") + error.what());
    }
}

std::string TextOf(const Json& value, const std::string& where) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    // A number or boolean becomes its JSON spelling: 3 gives "3" and true gives "true". Arrays and
    // objects fall through to the failure.
    if (value.is_number() || value.is_boolean()) return value.dump();
    Fail(where + " is not a text.");
}

const Json& ObjectOf(const Json& value, const std::string& where) {
    if (!value.is_object()) Fail(where + " is not an object.");
    return value;
}

std::string MemberText(const Json& object, const char* name, const std::string& where) {
    // An absent member gives the same empty text as a null one, so callers cannot tell the two
    // apart.
    auto it = object.find(name);
    return it == object.end() ? "" : TextOf(*it, where + "." + name);
}

LastMod ReadLastMod(const Json& value, const std::string& where) {
    ObjectOf(value, where);
    return LastMod{MemberText(value, "date", where), MemberText(value, "timezone", where),
                   MemberText(value, "timezone_type", where)};
}

bool ReadBool(const Json& value, const std::string& where) {
    if (value.is_boolean()) return value.get<bool>();
    // Integers count as flags, 0 for false and anything else for true. A fraction such as 1.0, a
    // string or a null is refused.
    if (value.is_number_integer()) return value.get<long long>() != 0;
    Fail(where + " is not true or false.");
}

Json WriteLastMod(const LastMod& mod) {
    Json json = Json::object();
    json["date"] = mod.date;
    json["timezone"] = mod.timezone;
    json["timezone_type"] = mod.timezone_type;
    return json;
}

} // namespace

AllLanguageData TranslationJson::ReadAllLanguageData(std::string_view text) {
    const Json root = Parse(text);
    ObjectOf(root, "The texts");
    AllLanguageData data;
    if (auto content = root.find("content"); content != root.end() && !content->is_null()) {
        // The ordered JSON type keeps members in the order of the text, so languages and keys
        // reach the record in that order.
        for (const auto& [code, texts] : ObjectOf(*content, "content").items()) {
            const std::string where = "content." + code;
            LanguageTexts language;
            for (const auto& [key, value] : ObjectOf(texts, where).items())
                language.emplace_back(key, TextOf(value, where + "." + key));
            data.content.emplace_back(code, std::move(language));
        }
    }
    if (auto mod = root.find("last_modified"); mod != root.end() && !mod->is_null())
        data.last_modified = ReadLastMod(*mod, "last_modified");
    return data;
}

std::vector<TranslationVersion> TranslationJson::ReadVersions(std::string_view text) {
    const Json root = Parse(text);
    if (!root.is_array()) Fail("The version list is not a list.");
    std::vector<TranslationVersion> versions;
    for (std::size_t i = 0; i < root.size(); ++i) {
        // The index in the error text counts from zero, so "version 0" is the first entry.
        const std::string where = "version " + std::to_string(i);
        const Json& entry = ObjectOf(root[i], where);
        TranslationVersion version;
        version.id = MemberText(entry, "id", where);
        version.version = MemberText(entry, "version", where);
        // An absent flag keeps the record's default. One bad entry throws and so discards the
        // whole list.
        if (auto active = entry.find("active"); active != entry.end()) version.active = ReadBool(*active, where + ".active");
        if (auto mod = entry.find("last_translation_modification"); mod != entry.end() && !mod->is_null())
            version.last_translation_modification = ReadLastMod(*mod, where + ".last_translation_modification");
        versions.push_back(std::move(version));
    }
    return versions;
}

std::string TranslationJson::Write(const AllLanguageData& data) {
    Json content = Json::object();
    for (const auto& [code, texts] : data.content) {
        Json language = Json::object();
        // Indexing by key merges duplicates: the last text wins, in the place of the first.
        for (const auto& [key, text] : texts) language[key] = text;
        content[code] = std::move(language);
    }
    Json root = Json::object();
    root["content"] = std::move(content);
    root["last_modified"] = data.last_modified ? WriteLastMod(*data.last_modified) : Json(nullptr);
    root["lastLanguageCode"] = data.lastLanguageCode;
    // An indent of -1 keeps the output on one line. The replace handler turns invalid UTF-8 into
    // the replacement character, where the default handler would throw.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace Kestro::Modules::Translation
