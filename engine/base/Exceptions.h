#pragma once
// The error kinds every layer throws. Each carries its message text exactly as the caller
// gave it and knows the name of its kind, for the messages that print it.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>
#include <memory>

namespace Engine {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message = "");
    virtual const char* KindName() const { return "Exception"; }
    const std::string& Message() const { return message; }
    // The exception that caused this one, if any.
    std::shared_ptr<const Exception> Inner() const { return inner; }
    void SetInner(std::shared_ptr<const Exception> value) { inner = std::move(value); }

    // Called with every engine exception as it is made, before any handler catches it, on
    // the thread that makes it; the logger attaches here. One observer at a time; null
    // detaches. An exception made while the observer runs on the same thread is not
    // reported again, so an observer that throws cannot recurse.
    using Observer = void (*)(const Exception&);
    static void SetObserver(Observer observer);
    static bool HasObserver();

private:
    std::string message;
    std::shared_ptr<const Exception> inner;
};

#define ENGINE_EXCEPTION_KIND(Name, Base)                                        \
    class Name : public Base {                                                   \
    public:                                                                      \
        using Base::Base;                                                        \
        const char* KindName() const override { return #Name; }                  \
    };

ENGINE_EXCEPTION_KIND(ArgumentException, Exception)
ENGINE_EXCEPTION_KIND(ArgumentOutOfRangeException, ArgumentException)
ENGINE_EXCEPTION_KIND(ArgumentNullException, ArgumentException)
ENGINE_EXCEPTION_KIND(KeyNotFoundException, Exception)
ENGINE_EXCEPTION_KIND(InvalidOperationException, Exception)
ENGINE_EXCEPTION_KIND(InvalidCastException, Exception)
ENGINE_EXCEPTION_KIND(OverflowException, Exception)
ENGINE_EXCEPTION_KIND(FormatException, Exception)
ENGINE_EXCEPTION_KIND(NotSupportedException, Exception)
ENGINE_EXCEPTION_KIND(NotImplementedException, Exception)
ENGINE_EXCEPTION_KIND(NullReferenceException, Exception)
ENGINE_EXCEPTION_KIND(IndexOutOfRangeException, Exception)
ENGINE_EXCEPTION_KIND(MissingMemberException, Exception)
ENGINE_EXCEPTION_KIND(CryptographicException, Exception)
ENGINE_EXCEPTION_KIND(DivideByZeroException, Exception)
ENGINE_EXCEPTION_KIND(IOException, Exception)
ENGINE_EXCEPTION_KIND(SynchronizationLockException, Exception)

#undef ENGINE_EXCEPTION_KIND

// Several failures carried together, the first one first.
class AggregateException : public Exception {
public:
    AggregateException(const std::string& message, std::vector<std::shared_ptr<const Exception>> inner);
    const char* KindName() const override { return "AggregateException"; }
    const std::vector<std::shared_ptr<const Exception>>& InnerExceptions() const { return inners; }

private:
    std::vector<std::shared_ptr<const Exception>> inners;
};

// The exception being handled, as an inner exception: an engine exception keeps its kind,
// any other becomes a plain Exception carrying its text.
std::shared_ptr<const Exception> CaptureCurrentException();

// Checked integer division: throws DivideByZeroException instead of undefined behaviour.
template <class T>
T CheckedDivide(T a, T b) {
    if (b == 0) throw DivideByZeroException("Attempted to divide by zero.");
    return a / b;
}

} // namespace Engine
