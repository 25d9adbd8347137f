/*
 * Feeds each of the three reply parsers a text that starts with the UTF-8 mark, which a JSON
 * parser could otherwise reject as an unexpected character.
 */
#include "modules/configModule/server/ServerReplyReader.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Modules::ConfigModule::Server::ServerReplyReader;

// Some servers put a byte-order mark before their JSON.
TEST(ServerReplyReaderTest, ALeadingByteOrderMarkIsDropped) {
    // The bracket right after \xBF also ends that escape; a hex digit there would be taken into
    // it.
    const auto versions = ServerReplyReader::VersionList("\xEF\xBB\xBF[{\"id\": \"7\", \"version\": \"1.0.0\"}]");
    ASSERT_TRUE(versions);
    ASSERT_EQ(versions->size(), 1u);
    EXPECT_EQ((*versions)[0].id, "7");
    EXPECT_NO_THROW(ServerReplyReader::Sheets("\xEF\xBB\xBF{\"configs\": []}"));
    EXPECT_NO_THROW(ServerReplyReader::Error("\xEF\xBB\xBF{\"message\": \"no\", \"code\": 4}"));
}

} // namespace
