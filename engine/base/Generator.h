/*
 * Runs a coroutine body only on demand: Advance resumes it to its next co_yield, which parks the
 * value in the promise for the iterator or Current() to read. The Generator owns the coroutine
 * frame and destroys it, while iterators merely borrow the handle. Both ways of walking share one
 * position.
 */
#pragma once
// A lazy sequence written as a coroutine that co_yields its values. A sequence that can be
// walked again makes a fresh generator for each walk.
#include <coroutine>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

namespace Engine {

template <class T>
class Generator {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr error;

        Generator get_return_object() { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so done() and the stored error stay
        // readable until the owner destroys it.
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value) {
            // Replaces the previous value, so a reference from Current() or an iterator holds only
            // until the next advance.
            current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(Handle h) : handle(h) {}
        const T& operator*() const { return *handle.promise().current; }
        iterator& operator++() {
            Advance(handle);
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !handle || handle.done(); }

    private:
        Handle handle;
    };

    Generator() = default;
    explicit Generator(Handle h) : handle(h) {}
    Generator(Generator&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    ~Generator() {
        if (handle) handle.destroy();
    }

    iterator begin() {
        // Moves to the first value. On a body yielding 1 then 2, a second begin() would land on 2.
        Advance(handle);
        return iterator(handle);
    }
    std::default_sentinel_t end() { return {}; }

    // Step-by-step use: Next() advances and returns false at the end; Current() reads.
    bool Next() {
        Advance(handle);
        return handle && !handle.done();
    }
    const T& Current() const { return *handle.promise().current; }

private:
    static void Advance(Handle h) {
        // Resuming a finished coroutine is undefined; an empty handle, as after a move, acts as an
        // ended sequence.
        if (!h || h.done()) return;
        h.resume();
        // Taking the error out of the promise makes it surface once; later advances just find the
        // end.
        if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, {}));
    }

    Handle handle;
};

} // namespace Engine
