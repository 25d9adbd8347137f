/*
 * Checks what the program reports about the machine and about itself: language, model name, a
 * lasting identifier, system and version. The inputs are replaced where possible, with locale
 * variables set for each case, a model file passed in and the identifier stored in a temporary
 * data directory. The identifier tests need that directory set first.
 */
#include "platform/Device.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "platform/DataDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

using Platform::Device;

struct LocaleCase {
    std::optional<std::string> all, messages, lang;
    std::string expected;
};

// The first non-empty variable in the order LC_ALL, LC_MESSAGES, LANG decides alone. "C" in LC_ALL
// therefore gives "en" although LANG says "de_DE". Region, encoding and modifier are cut off and
// the rest is put in lower case: "PT_br.UTF-8@euro" becomes "pt".
TEST(Device, LanguageComesFromTheLocaleEnvironment) {
    const std::vector<LocaleCase> cases = {
        {std::nullopt, std::nullopt, std::nullopt, "en"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "de"},
        {std::nullopt, "fr_FR", "de_DE.UTF-8", "fr"},
        {"PT_br.UTF-8@euro", "fr_FR", "de_DE", "pt"},
        {"", "", "nl", "nl"}, // empty counts as unset
        {"C", std::nullopt, "de_DE", "en"},
        {std::nullopt, std::nullopt, "C.UTF-8", "en"},
        {std::nullopt, "POSIX", "de_DE", "en"},
    };
    for (const auto& c : cases) {
        TestSupport::ScopedEnvironment environment;
        environment.Set("LC_ALL", c.all);
        environment.Set("LC_MESSAGES", c.messages);
        environment.Set("LANG", c.lang);
        EXPECT_EQ(Device::Language(), c.expected) << c.all.value_or("-") << " " << c.messages.value_or("-") << " "
                                                  << c.lang.value_or("-");
    }
}

TEST(Device, ModelNameFallsBackToDesktop) {
    TestSupport::TemporaryDirectory directory;
    auto named = directory.Path() / "product_name";
    // The spaces and the newline at the end must be trimmed; a file with nothing else in it counts
    // as having no name.
    std::ofstream(named) << "ThinkPad X1 Carbon  \n";
    auto blank = directory.Path() / "blank";
    std::ofstream(blank) << "\n";
    EXPECT_EQ(Device::ModelName(named), "ThinkPad X1 Carbon");
    EXPECT_EQ(Device::ModelName(blank), "Desktop");
    EXPECT_EQ(Device::ModelName(directory.Path() / "missing"), "Desktop");
}

TEST(Device, IdentifierIsMadeOnceAndKept) {
    TestSupport::TemporaryDirectory directory;
    Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
    std::string first = Device::UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
    Platform::DataDirectory::Reset(); // as a new run would
    Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
    EXPECT_EQ(Device::UniqueIdentifier(), first);

    // There is no Reset before the next call, so the identifier must be checked against the file
    // even within one run. Text of the wrong form is replaced, and the replacement has to be
    // stored, or the second call would differ.
    std::ofstream(directory.Path() / Device::IdentifierFileName, std::ios::trunc) << "damaged";
    std::string remade = Device::UniqueIdentifier();
    EXPECT_NE(remade, first);
    EXPECT_EQ(Device::UniqueIdentifier(), remade);
    Platform::DataDirectory::Reset();
}

TEST(Device, DescribesTheSystemAndTheApplication) {
    EXPECT_TRUE(Device::OperatingSystem().starts_with("Linux ")) << Device::OperatingSystem();
    EXPECT_TRUE(std::regex_match(Device::ApplicationVersion(), std::regex(R"(\d+\.\d+\.\d+)")));
    EXPECT_EQ(Device::Kind(), Platform::PlatformKind::LinuxDesktop);
}

} // namespace
