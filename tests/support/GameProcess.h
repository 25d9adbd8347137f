#pragma once
// Runs the game executable headless-capable with dummy audio and video drivers.
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace TestSupport {

// Runs a shell command line; returns its exit status (-1 when the shell died of a signal). What it
// printed goes to `output` when given.
inline int RunCommand(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    std::string printed;
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) printed.append(buffer, n);
    int status = ::pclose(pipe);
    if (output) *output = printed;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `setup` runs in the same shell first (a `ulimit`, say).
inline int RunGame(const std::string& args, std::string* output = nullptr, const std::string& setup = "") {
    return RunCommand((setup.empty() ? "" : setup + "; ") + "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " +
                          SKYRONDEL_BINARY_PATH + " " + args,
                      output);
}

} // namespace TestSupport
