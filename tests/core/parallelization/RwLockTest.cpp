/*
 * Tests a lock with a read and a write monitor, each owned by a thread and entered again by its
 * owner. Despite its name the read side is exclusive between threads, so a second reader waits.
 * Helper threads are joined before the lock goes out of scope.
 */
#include "core/parallelization/RwLock.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using Kestro::Skyrondel::Utility::Parallelization::RwLock;

TEST(RwLockTest, ReadWriteTakesOnlyTheReadMonitor) {
    RwLock lock;
    lock.SetLock(RwLock::Lock::ReadWrite, true);
    EXPECT_TRUE(lock.HasReadLock());
    EXPECT_FALSE(lock.HasWriteLock());

    // The write monitor is still free for another thread.
    std::thread writer([&] {
        // If ReadWrite also held the write monitor, this call would block and the join below would
        // never return.
        lock.SetLock(RwLock::Lock::Write, true);
        lock.SetLock(RwLock::Lock::Write, false);
    });
    writer.join();
    // Leaving with Read undoes the ReadWrite entry, because both use the same monitor.
    lock.SetLock(RwLock::Lock::Read, false);
    EXPECT_FALSE(lock.HasReadLock());
}

TEST(RwLockTest, ASecondReaderWaitsUntilTheFirstHasLeft) {
    RwLock lock;
    lock.SetLock(RwLock::Lock::Read, true);
    lock.SetLock(RwLock::Lock::Read, true); // re-entrant: one leave per entry

    std::atomic<bool> entered{false};
    std::thread reader([&] {
        lock.SetLock(RwLock::Lock::Read, true);
        entered = true;
        lock.SetLock(RwLock::Lock::Read, false);
    });
    lock.SetLock(RwLock::Lock::Read, false);
    // One entry is still held after the first leave. The pause gives the other thread time to get
    // in wrongly, so the check below means something.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered);
    // This last leave must come before the join, or both threads would wait for each other.
    lock.SetLock(RwLock::Lock::Read, false);
    reader.join();
    EXPECT_TRUE(entered);
    EXPECT_FALSE(lock.HasReadLock());
    EXPECT_FALSE(lock.HasWriteLock());
}

TEST(RwLockTest, LeavingAMonitorNotHeldThrows) {
    RwLock lock;
    EXPECT_THROW(lock.SetLock(RwLock::Lock::Write, false), Engine::SynchronizationLockException);

    lock.SetLock(RwLock::Lock::Write, true);
    std::thread other([&] {
        // Ownership belongs to the thread that entered, so another thread cannot release the
        // monitor, and its failed attempt leaves the owner's hold intact.
        EXPECT_THROW(lock.SetLock(RwLock::Lock::Write, false), Engine::SynchronizationLockException);
    });
    other.join();
    EXPECT_TRUE(lock.HasWriteLock());
    lock.SetLock(RwLock::Lock::Write, false);
}
