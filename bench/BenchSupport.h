#pragma once
// Small helpers of the benchmarks: a counter's unit is in its name, never a suffix the
// library adds, and a data directory is fresh for each run.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Bench {

// Nanoseconds per unit of work over the time since `start`, for a counter named "ns_per_...".
inline double NanosecondsPer(std::chrono::steady_clock::time_point start, double units) {
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return units > 0 ? elapsed.count() / units : 0;
}

// A new directory in the temporary directory, named after `prefix`; the caller removes it.
inline std::filesystem::path FreshDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / prefix;
    return pattern;
}

} // namespace Bench
