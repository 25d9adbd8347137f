/*
 * Reports a template that could not be formatted as a console warning quoting the text and the
 * reason.
 */
#include "screens/ui/DownloadedTemplate.h"

#include "engine/base/Console.h"

namespace Kestro::Skyrondel::UI {

void WarnUnformattable(const std::string& text, const char* reason) {
    Engine::Console::Report(Engine::ConsoleSeverity::Warning, "The text \"" + text + "\" cannot be formatted (" + reason + "); shown as it is");
}

} // namespace Kestro::Skyrondel::UI
