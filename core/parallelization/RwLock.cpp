/*
 * Picks one monitor and its flag by testing the Read bit: ReadWrite gives 3 & 1 = 1 and selects
 * the read pair, Write gives 2 & 1 = 0 and selects the write pair.
 */
#include "core/parallelization/RwLock.h"

namespace Kestro::Skyrondel::Utility::Parallelization {

void RwLock::SetLock(Lock lock, bool state) {
    const bool read = (static_cast<int>(lock) & static_cast<int>(Lock::Read)) != 0;
    Monitor& monitor = read ? readLock : writeLock;
    std::atomic<bool>& flag = read ? hasReadLock : hasWriteLock;
    if (state) {
        monitor.Enter();
        flag = true;
    } else {
        monitor.Exit();
        flag = false;
    }
}

} // namespace Kestro::Skyrondel::Utility::Parallelization
