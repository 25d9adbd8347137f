/*
 * Each Exception constructed here passes through Notify, which calls the process-wide observer.
 * CaptureCurrentException turns whatever is in flight into a shared Exception.
 */
#include "engine/base/Exceptions.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<Exception::Observer> observer{nullptr};
// Per thread, so an observer running on one thread does not silence reports from another.
thread_local bool observing = false;

void Notify(const Exception& error) {
    Exception::Observer current = observer.load();
    if (!current || observing) return;
    observing = true;
    try {
        current(error);
    } catch (...) {
        // A failing observer must not replace the exception being made.
    }
    observing = false;
}
} // namespace

Exception::Exception(const std::string& message) : std::runtime_error(message), message(message) { Notify(*this); }

void Exception::SetObserver(Observer value) { observer.store(value); }
bool Exception::HasObserver() { return observer.load() != nullptr; }

// Call it only inside a catch handler: rethrowing a null exception_ptr is undefined.
std::shared_ptr<const Exception> CaptureCurrentException() {
    auto held = std::make_shared<std::exception_ptr>(std::current_exception());
    try {
        std::rethrow_exception(*held);
    } catch (const Exception& failure) {
        // Points at the caught object but owns the exception_ptr, which keeps the derived kind
        // without slicing. The branches below make a new Exception, which notifies the observer.
        return std::shared_ptr<const Exception>(held, &failure);
    } catch (const std::exception& failure) {
        return std::make_shared<Exception>(failure.what());
    } catch (...) {
        return std::make_shared<Exception>();
    }
}

AggregateException::AggregateException(const std::string& message,
                                       std::vector<std::shared_ptr<const Exception>> inner)
    : Exception(message), inners(std::move(inner)) {
    if (!inners.empty()) SetInner(inners.front());
}

} // namespace Engine
