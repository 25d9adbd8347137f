#pragma once
// Runs the game executable headless-capable with dummy audio and video drivers.
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace TestSupport {

// Returns the exit status; what it printed goes to `output` when given.
inline int RunGame(const std::string& args, std::string* output = nullptr) {
    std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ") + SKYRONDEL_BINARY_PATH +
                          " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    std::string printed;
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) printed.append(buffer, n);
    int status = ::pclose(pipe);
    if (output) *output = printed;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace TestSupport
