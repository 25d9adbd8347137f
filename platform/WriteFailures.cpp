/*
 * Turns failed writes into one logged error per file and lets the caller carry on. WriteOrReport
 * maps the exceptions it catches to a reason and passes it to ReportWriteFailure, which consults a
 * set of paths already reported.
 */
#include "platform/WriteFailures.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/StaticReset.h"
#include "platform/AtomicFile.h"

#include <set>
#include <unistd.h>

namespace Platform {

namespace {

std::set<std::string>& Reported() {
    static std::set<std::string> files;
    // A static initialiser runs once, so the reset is registered on the first call; a reset
    // empties the set and each file can be reported again.
    static const bool registered = Engine::StaticReset::Register([] { files.clear(); });
    (void)registered;
    return files;
}

} // namespace

void ReportWriteFailure(const std::filesystem::path& file, const std::string& reason) {
    if (!Reported().insert(file.string()).second) return;
    Engine::Console::Report(Engine::ConsoleSeverity::Error,
                            "Could not save " + file.string() + " (" + reason + "); the game goes on without it");
}

// Exceptions of other kinds, such as std::bad_alloc, pass through to the caller.
bool WriteOrReport(const std::filesystem::path& file, const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const Engine::IOException& failure) {
        ReportWriteFailure(file, failure.Message());
    } catch (const std::filesystem::filesystem_error& failure) {
        ReportWriteFailure(file, failure.code().message());
    } catch (const Engine::Exception& failure) {
        // A key or cipher that cannot be had: this file cannot be written, the game goes on.
        ReportWriteFailure(file, failure.Message());
    }
    return false;
}

std::string WhyNotWritable(const std::filesystem::path& directory) {
    try {
        // The temporary file itself is the probe; ".write-test" is never put in place, so just the
        // returned path needs unlinking.
        const std::filesystem::path probe = WriteTemporaryFile(directory / ".write-test", "probe");
        ::unlink(probe.c_str());
        return "";
    } catch (const Engine::IOException& failure) {
        return failure.Message();
    }
}

} // namespace Platform
