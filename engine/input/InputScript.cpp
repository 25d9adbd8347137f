/*
 * Plays back a JSON list of pointer, pause and resume events by frame number. Load reads the file
 * and hands its text to Parse, which checks every entry and throws at the first bad one, so no
 * partly read script is returned. QueueFrame then moves a cursor forward through the entries and
 * acts on those of the given frame. It has to run before that frame's input step if its pointer
 * events are to take effect in the same frame.
 */
#include "engine/input/InputScript.h"

#include "engine/base/Exceptions.h"
#include "engine/base/WholeFile.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {
namespace {
using Json = nlohmann::json;

// Entries are counted from 1 in messages, so index 0 is reported as entry 1.
[[noreturn]] void Refuse(const std::string& source, std::size_t index, const std::string& why) {
    throw FormatException("the input script " + source + ", entry " + std::to_string(index + 1) + ": " + why);
}

std::int64_t WholeNumber(const Json& entry, const char* key, const std::string& source, std::size_t index) {
    const auto found = entry.find(key);
    // The check is on the JSON number type, not the value: 12 passes, but 12.0 is a float and is
    // refused.
    if (found == entry.end() || !found->is_number_integer())
        Refuse(source, index, std::string("\"") + key + "\" must be a whole number");
    return found->get<std::int64_t>();
}

float Coordinate(const Json& entry, const char* key, float limit, const std::string& source, std::size_t index) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number())
        Refuse(source, index, std::string("\"") + key + "\" must be a number");
    const double value = found->get<double>();
    // Both edges belong to the canvas: with a limit of 540, 0 and 540 pass and 540.5 is refused.
    if (!(value >= 0 && value <= limit))
        Refuse(source, index, std::string("\"") + key + "\" = " + found->dump() + " lies outside the canvas (0 to " +
                                  std::to_string(static_cast<int>(limit)) + ")");
    return static_cast<float>(value);
}

struct Type {
    InputScript::Kind kind = InputScript::Kind::Pointer;
    PointerAction action = PointerAction::Down;
};

Type TypeOf(const Json& entry, const std::string& source, std::size_t index) {
    const auto found = entry.find("type");
    if (found == entry.end() || !found->is_string())
        Refuse(source, index, "\"type\" must be \"down\", \"move\", \"up\", \"pause\" or \"resume\"");
    const auto& type = found->get_ref<const std::string&>();
    if (type == "down") return {InputScript::Kind::Pointer, PointerAction::Down};
    if (type == "move") return {InputScript::Kind::Pointer, PointerAction::Move};
    if (type == "up") return {InputScript::Kind::Pointer, PointerAction::Up};
    // Pause and resume leave action at its default, which Parse does not read for these kinds.
    if (type == "pause") return {InputScript::Kind::Pause};
    if (type == "resume") return {InputScript::Kind::Resume};
    // The replace handler keeps dump from throwing an error of its own over invalid UTF-8, so the
    // caller gets the FormatException.
    Refuse(source, index, "unknown type " + found->dump(-1, ' ', false, Json::error_handler_t::replace));
}
} // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    auto text = ReadWholeFile(file);
    if (!text) throw IOException("the input script " + file.string() + " cannot be read");
    return Parse(*text, file.string());
}

InputScript InputScript::Parse(std::string_view json, const std::string& source) {
    // The false argument turns off the parser's exceptions; bad JSON comes back as a discarded
    // value, which the next line reports with the source's name.
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded()) throw FormatException("the input script " + source + " is not valid JSON");
    if (!document.is_array()) throw FormatException("the input script " + source + " must be a JSON array of events");
    InputScript script;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const Json& entry = document[i];
        if (!entry.is_object()) Refuse(source, i, "an event must be a JSON object");
        Entry parsed;
        parsed.frame = WholeNumber(entry, "frame", source, i);
        if (parsed.frame < 1) Refuse(source, i, "\"frame\" must be 1 or later");
        // QueueFrame stops at the first later entry, so frames must not go down. Equal frames are
        // allowed and keep their order in the file.
        if (!script.entries.empty() && parsed.frame < script.entries.back().frame)
            Refuse(source, i, "frame " + std::to_string(parsed.frame) + " comes after frame " +
                                  std::to_string(script.entries.back().frame));
        const Type type = TypeOf(entry, source, i);
        parsed.kind = type.kind;
        // Only pointer kinds need "pointer", "x" and "y"; on a pause or resume these keys are
        // ignored.
        if (type.kind == Kind::Pointer) {
            const std::int64_t pointer = WholeNumber(entry, "pointer", source, i);
            // The range is checked while the number is still 64 bits wide, so the cast to int
            // below cannot change it.
            if (pointer < 0 || pointer > 1000) Refuse(source, i, "\"pointer\" must be 0 to 1000");
            parsed.event.pointerId = static_cast<int>(pointer);
            parsed.event.action = type.action;
            parsed.event.position = {Coordinate(entry, "x", Input::CanvasWidth, source, i),
                                     Coordinate(entry, "y", Input::CanvasHeight, source, i)};
        }
        script.entries.push_back(parsed);
    }
    return script;
}

// As the window's minimise and restore: a restore only ends a pause.
void InputScript::Act(const Entry& entry) {
    // Pointer events wait in the input queue, but a pause or resume acts at once. With a press and
    // then a pause in one frame, the pause takes effect before the press is applied.
    switch (entry.kind) {
    case Kind::Pointer: Input::Enqueue(entry.event); break;
    case Kind::Pause: Runtime::ApplicationPause(true); break;
    case Kind::Resume:
        if (Runtime::IsPaused()) Runtime::ApplicationPause(false);
        break;
    }
}

void InputScript::QueueFrame(std::int64_t frame) {
    // Entries of frames already gone by are passed over without acting. With entries at 3, 5 and
    // 5, a first call for frame 5 skips the 3 and acts on both 5s; a second call for 5 finds
    // nothing left.
    while (next < entries.size() && entries[next].frame <= frame) {
        if (entries[next].frame == frame) Act(entries[next]);
        ++next;
    }
}

} // namespace Engine
