#pragma once
// A replay of pointer events: a JSON array of {"frame": F, "pointer": P, "type":
// "down"|"move"|"up", "x": X, "y": Y} in canvas units, each queued in the input step of
// frame F (frame 1 is the first). {"frame": F, "type": "pause"} and "resume" minimise and
// restore the application before frame F, as the window does. Loading checks every entry
// before anything runs.
#include "engine/input/PointerEvent.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Engine {

class InputScript {
public:
    enum class Kind { Pointer, Pause, Resume };
    struct Entry {
        std::int64_t frame = 1;
        Kind kind = Kind::Pointer;
        PointerEvent event; // for Kind::Pointer
    };

    // Throws IOException when the file cannot be read and FormatException, naming the
    // entry, when it is malformed.
    static InputScript Load(const std::filesystem::path& file);
    static InputScript Parse(std::string_view json, const std::string& source);

    // Queues the pointer entries of that frame; a pause or resume entry acts at once.
    void QueueFrame(std::int64_t frame);
    const std::vector<Entry>& Entries() const { return entries; }

private:
    static void Act(const Entry& entry);

    std::vector<Entry> entries;
    std::size_t next = 0;
};

} // namespace Engine
