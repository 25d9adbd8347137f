#pragma once
// A text log file that grows across runs: a new manager on an existing file appends after
// a line of 30 hyphens. Each line is flushed as it is written.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Kestro::Skyrondel::Utility::Debugging {

class LogManager {
public:
    // "log.txt" in the directory. Throws IOException naming the file when it cannot be opened.
    explicit LogManager(const std::filesystem::path& baseDirectory);

    static std::unique_ptr<std::ofstream> GetWriter(const std::filesystem::path& file);
    void Write(const std::string& text);
    void Close();

private:
    std::unique_ptr<std::ofstream> logWriter;
};

} // namespace Kestro::Skyrondel::Utility::Debugging
