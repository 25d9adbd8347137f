/*
 * Owns one coroutine frame: a move hands it over and leaves the source empty, which counts as
 * done.
 */
#include "engine/routines/Routine.h"

#include "engine/base/Exceptions.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::MoveNext() {
    if (Done()) return false;
    handle.resume();
    // Taking the error out of the promise raises it only once; the coroutine has then finished, so
    // a further call returns false.
    if (auto error = std::exchange(handle.promise().error, {})) std::rethrow_exception(error);
    return !handle.done();
}

const YieldValue& Routine::Current() const {
    static const YieldValue nothing;
    return handle ? handle.promise().current : nothing;
}

void Routine::Reset() { throw NotSupportedException("Specified method is not supported."); }

} // namespace Engine
