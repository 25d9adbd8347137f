/*
 * Checks how a finished HTTP request is sorted into a reply or a failure. FailureOf returns
 * nothing for a reply; otherwise it returns a failure with a reason and response text, and appends
 * the lines to log to the caller's list. The request's error text decides first, and the body then
 * refines the reason.
 */
#include "modules/configModule/server/RequestOutcome.h"

#include <gtest/gtest.h>

namespace {

using namespace Kestro::Modules::ConfigModule;
using Kestro::Modules::ConfigModule::Server::RequestOutcome;

TEST(RequestOutcomeTest, RepliesPassAndNetworkErrorsMapToReasons) {
    struct Case {
        std::string error;
        std::string body;
        std::optional<ServerFailReasons> reasons; // none: a reply
        std::string response;
        // How many lines FailureOf adds to the list, which starts empty for each case.
        std::size_t errorLines;
    };
    // With a connection error, a readable body decides: code 0 means a bad token and code 7 falls
    // to Various, each with one line. A body without a usable message puts the error text in the
    // response and adds a second line.
    const std::vector<Case> cases = {
        {"", R"({"message":"bad token","code":0})", std::nullopt, "", 0}, // an error status is a reply
        {"Request timeout", "", ServerFailReasons::ConnectionTimeOut, "", 0},
        {"Couldn't connect", R"({"message":"bad token","code":0})", ServerFailReasons::ApiTokenInvalid, "", 1},
        {"Couldn't connect", R"({"message":"busy","code":7})", ServerFailReasons::Various, "", 1},
        {"Couldn't connect", "", ServerFailReasons::Various, "Error Couldn't connect", 2},
        {"Couldn't connect", "[1]", ServerFailReasons::Various, "Error Couldn't connect", 2},
        {"Couldn't connect", R"({"message":5})", ServerFailReasons::Various, "Error Couldn't connect", 2},
    };
    for (const Case& c : cases) {
        Platform::HttpRequest request;
        request.done = true;
        request.error = c.error;
        request.body = c.body;
        std::vector<std::string> lines;
        auto failure = RequestOutcome::FailureOf(request, lines);
        ASSERT_EQ(failure.has_value(), c.reasons.has_value()) << c.error << c.body;
        EXPECT_EQ(lines.size(), c.errorLines) << c.body;
        // A reply has no failure to inspect, so reading further would dereference an empty
        // optional.
        if (!failure) continue;
        EXPECT_FALSE(failure->Success);
        EXPECT_EQ(failure->Reasons, *c.reasons) << c.body;
        EXPECT_EQ(failure->Response, c.response);
    }
    Platform::HttpRequest unreadable{true, "Couldn't connect", 0, "<html>", {}};
    std::vector<std::string> lines;
    RequestOutcome::FailureOf(unreadable, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Request error: Couldn't connect");
    EXPECT_EQ(lines[1], "Request error: <html>\n\nException:Response was not in the correct format! Could not parse JSON. Data: <html>");
}

} // namespace
