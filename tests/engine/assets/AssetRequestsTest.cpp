#include "engine/assets/AssetRequests.h"

#include "engine/assets/TextAsset.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using Engine::AssetOperationState;
using Engine::AssetRequests;

// A read held until the test lets it go, so the frames can run ahead of it.
struct HeldRead {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::shared_ptr<Engine::TextAsset> made = std::make_shared<Engine::TextAsset>("made", "");

    void Start(const std::shared_ptr<AssetOperationState>& operation) {
        AssetRequests::Start(
            operation, [gate = released] { gate.wait(); return std::string("bytes"); },
            [made = made](const std::string& bytes) -> Engine::Object* { return bytes == "bytes" ? made.get() : nullptr; });
    }
};

class AssetRequestsTest : public ::testing::Test {
protected:
    void TearDown() override { AssetRequests::WaitForReads(false); }
};

TEST_F(AssetRequestsTest, FramesAsTheClockWaitForAReadOnTheFrameAfterItsRequest) {
    AssetRequests::WaitForReads(true);
    Engine::Runtime::Step(0.02f);
    auto operation = std::make_shared<AssetOperationState>("slow");
    HeldRead read;
    read.Start(operation);
    // Let go only once the frame after the request is under way: it must wait for the read.
    std::thread releaser([&read] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        read.release.set_value();
    });
    Engine::Runtime::Step(0.02f);
    releaser.join();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(operation->Result(), nullptr);
}

} // namespace
