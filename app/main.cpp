#include "app/Application.h"
#include "app/Options.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "skyrondel: " << parsed.error << "\n" << App::UsageText("skyrondel") << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << App::UsageText("skyrondel") << "\n";
        return 0;
    }
    App::Application app(parsed.options);
    return app.Run();
}
