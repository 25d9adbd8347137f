#pragma once
// The coroutine type of routine bodies: a function returning Routine that co_yields wait
// instructions (or nested routines). The body starts suspended; nothing runs before the
// first MoveNext. Coroutine functions take their parameters by value and reach their owner
// through a Ref, since the frame outlives the call. Frames, and the shared routines made by
// ShareRoutine, live in the recycling pool: a turn that starts and ends routines reuses the
// blocks of the last.
#include "engine/base/RecyclingPool.h"
#include "engine/routines/IRoutine.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Engine {

class Routine final : public IRoutine {
public:
    struct promise_type {
        YieldValue current;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return RecyclingPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RecyclingPool::Release(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(YieldValue value) {
            current = std::move(value);
            return {};
        }
        std::suspend_always yield_value(Routine nested) {
            current = std::shared_ptr<IRoutine>(RecyclingPool::MakeShared<Routine>(std::move(nested)));
            return {};
        }
        template <class T>
            requires std::derived_from<T, CustomYieldInstruction>
        std::suspend_always yield_value(T instruction) {
            current = std::shared_ptr<CustomYieldInstruction>(RecyclingPool::MakeShared<T>(std::move(instruction)));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override;

    bool MoveNext() override;
    const YieldValue& Current() const override;
    // A coroutine cannot be rewound: throws NotSupportedException.
    void Reset() override;
    bool Done() const { return !handle || handle.done(); }

private:
    Handle handle;
};

// A routine as the scheduler and nesting take it, in one pooled block.
inline std::shared_ptr<IRoutine> ShareRoutine(Routine routine) {
    return RecyclingPool::MakeShared<Routine>(std::move(routine));
}

} // namespace Engine
