/*
 * Reads a flat JSON object into a map of members by feeding parser events to a reader that refuses
 * whatever does not fit. For each member, key() notes the name and the value event that follows
 * stores it through Take. Every problem ends in RefuseSettings, which throws, so a result is
 * returned only for a complete file. Numbers keep their text beside their value for later
 * messages.
 */
#include "platform/SettingsFile.h"

#include "engine/base/Exceptions.h"
#include "engine/base/WholeFile.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace Platform {

namespace {

// The parser's events, kept only at the top level. The library would take a repeated key's
// last value and throw its own exception for a number overflow; both are refused here by name.
class FlatObjectReader : public nlohmann::json_sax<nlohmann::json> {
public:
    // Only a reference to the path is kept, so the path must outlive the reader.
    explicit FlatObjectReader(const std::filesystem::path& file) : file(file) {}

    std::map<std::string, SettingsMember> members;
    bool topIsObject = false;

    bool null() override { return Nested(); }
    bool boolean(bool value) override { return Take({value, ""}); }
    bool number_integer(number_integer_t value) override { return Take({std::int64_t{value}, std::to_string(value)}); }
    // The parser reports whole numbers without a minus sign here. Those above 9223372036854775807
    // do not fit the signed type and become double, with their digits kept in the text: a float
    // setting can still use them, and WholeNumberRefusal can explain them for a whole-number one.
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Take({static_cast<std::int64_t>(value), std::to_string(value)});
        return Take({static_cast<double>(value), std::to_string(value)});
    }
    bool number_float(number_float_t value, const string_t& text) override { return Take({value, text}); }
    bool string(string_t& value) override { return Take({value, ""}); }
    bool binary(binary_t&) override { return Nested(); }
    bool start_object(std::size_t) override {
        // Depth 0 is outside the object and 1 is among its members; an object met at depth 1 is a
        // nested value and is refused.
        if (depth++ == 0) {
            topIsObject = true;
            return true;
        }
        return Nested();
    }
    bool end_object() override {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth++ == 0) RefuseSettings(file, "must hold one JSON object");
        return Nested();
    }
    bool end_array() override {
        --depth;
        return true;
    }
    bool key(string_t& name) override {
        if (depth != 1) return true;
        // Tested when the name arrives, before its value could be stored or ignored.
        if (members.contains(name)) RefuseSettings(file, "setting '" + name + "' is given twice");
        current = name;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        // Error 406 is the library's number overflow, as for 1e999. The name in current is that of
        // the member being read.
        if (error.id == 406 && depth == 1 && current)
            RefuseSettings(file, "setting '" + *current + "' holds a number too large to be read");
        // The last token read is passed in the unnamed parameter and left out, so no part of a
        // value reaches the message.
        RefuseSettings(file, "is not valid JSON (at byte " + std::to_string(position) + ")");
    }

private:
    // Relies on key() having set the name first, which JSON's order guarantees inside an object.
    // At depth 0 the file is a bare value such as 5.
    bool Take(SettingsMember member) {
        if (depth == 0) RefuseSettings(file, "must hold one JSON object");
        if (depth == 1) members.emplace(*current, std::move(member));
        return true;
    }
    // Never returns: each path throws. The bool result only lets the event methods return it.
    bool Nested() {
        if (depth == 0) RefuseSettings(file, "must hold one JSON object");
        RefuseSettings(file, "setting '" + *current + "' must be a text, a number, true or false");
    }

    const std::filesystem::path& file;
    int depth = 0;
    std::optional<std::string> current;
};

} // namespace

// Callers rely on this not returning: they go on without a return of their own, for instance to
// use the text just found missing.
void RefuseSettings(const std::filesystem::path& file, const std::string& why) {
    throw Engine::FormatException("settings file '" + file.string() + "': " + why);
}

std::map<std::string, SettingsMember> ReadSettingsFile(const std::filesystem::path& file) {
    std::optional<std::string> text = Engine::ReadWholeFile(file);
    if (!text) RefuseSettings(file, "cannot be read");
    FlatObjectReader reader(file);
    // The result can be ignored because each event either returns true or throws. Text after the
    // closing brace is a parse error too.
    nlohmann::json::sax_parse(*text, &reader);
    if (!reader.topIsObject) RefuseSettings(file, "must hold one JSON object");
    return std::move(reader.members);
}

} // namespace Platform
