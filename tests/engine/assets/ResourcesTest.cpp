#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, LoadsByPathWithoutExtensionAndMissingIsEmpty) {
    std::optional<std::string> settings = Engine::Resources::Load("settings");
    ASSERT_TRUE(settings);
    EXPECT_NE(settings->find("\"FirstScene\""), std::string::npos);
    EXPECT_FALSE(Engine::Resources::Load("Configs/NoSuchSheet"));
    EXPECT_FALSE(Engine::Resources::Load("")); // a folder is not a resource
}

} // namespace
