/*
 * Queues screenshot paths in one resettable list and hands them over as a batch, leaving an empty
 * list behind so that each request is taken once.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/base/ResettableStatic.h"

#include <utility>

namespace Engine::ScreenCapture {
namespace {
std::vector<std::string>& Pending() {
    static ResettableStatic<std::vector<std::string>> paths;
    return *paths;
}
} // namespace

void CaptureScreenshot(const std::string& path) { Pending().push_back(path); }

std::vector<std::string> TakePending() { return std::exchange(Pending(), {}); }

bool AnyPending() { return !Pending().empty(); }

} // namespace Engine::ScreenCapture
