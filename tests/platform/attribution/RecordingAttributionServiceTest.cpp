/*
 * Makes the calls of a typical session on the recording service, then reads back the file it
 * leaves in a temporary data directory. The raw text is searched for credentials first, and then
 * parsed as one JSON object per line in call order.
 */
#include "platform/attribution/RecordingAttributionService.h"

#include "engine/base/WholeFile.h"
#include "platform/DataDirectory.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

namespace {

TEST(RecordingAttributionService, RecordsWhatWouldBeSentAndNeverTheCredentials) {
    TestSupport::TemporaryDirectory temporary;
    Platform::DataDirectory::SetCommandLineOption(temporary.Path().string());
    Platform::RecordingAttributionService service;

    // The callback must run before RequestAdvertisingId returns, and "unset" tells an empty id
    // from no answer at all.
    std::string advertisingId = "unset";
    service.RequestAdvertisingId([&](const std::string& id) { advertisingId = id; });
    EXPECT_EQ(advertisingId, "");
    Platform::AttributionConfig config("tokentoken12", Platform::AttributionEnvironment::Production);
    config.SetAppSecret(7, 1111111111, 2222222222, 3333333333, 4444444444);
    service.Start(config);
    Platform::AttributionEvent event("abc123");
    event.AddCallbackParameter("skinId", "3");
    service.SetOfflineMode(false);
    service.TrackEvent(event);

    // A missing file reads as empty text. Both searches would then pass, but the line count below
    // still fails.
    const std::string text = Engine::ReadWholeFile(temporary.Path() / Platform::RecordingAttributionService::FileName).value_or("");
    EXPECT_EQ(text.find("tokentoken12"), std::string::npos);
    EXPECT_EQ(text.find("1111111111"), std::string::npos);
    std::vector<nlohmann::json> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
    // Start, offline mode and the event leave one line each; the id request leaves none. Stopping
    // here also keeps the indexing below within the vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "start");
    EXPECT_EQ(lines[0]["environment"], "production");
    EXPECT_EQ(lines[2]["eventToken"], "abc123");
    EXPECT_EQ(lines[2]["callbackParameters"]["skinId"], "3");
    Platform::DataDirectory::Reset();
}

} // namespace
