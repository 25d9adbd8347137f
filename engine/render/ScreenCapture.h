#pragma once
// Screenshots asked for by the game: the next drawn frame is written as PNG to each path
// asked for. A run that draws nothing (headless without a renderer) cannot take one: the
// request is dropped at the next frame with a warning naming the file.
#include <string>
#include <vector>

namespace Engine::ScreenCapture {

void CaptureScreenshot(const std::string& path);
// The paths waiting for a frame; taking them empties the list.
std::vector<std::string> TakePending();
bool AnyPending();

} // namespace Engine::ScreenCapture
