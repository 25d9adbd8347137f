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

// Each kind has a default text, used when it is made without a message.
#define ENGINE_EXCEPTION_KIND(Name, Base, Default)                               \
    class Name : public Base {                                                   \
    public:                                                                      \
        static constexpr const char* DefaultText = Default;                      \
        Name() : Base(std::string(DefaultText)) {}                               \
        using Base::Base;                                                        \
        const char* KindName() const override { return #Name; }                  \
    };

// An argument error names the parameter it is about, when it is made with one.
class ArgumentException : public Exception {
public:
    static constexpr const char* DefaultText = "Value does not fall within the expected range.";
    ArgumentException() : Exception(std::string(DefaultText)) {}
    explicit ArgumentException(const std::string& message, std::string paramName = "")
        : Exception(message), paramName(std::move(paramName)) {}
    const char* KindName() const override { return "ArgumentException"; }
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

// Also keeps the text form of the value that was refused, when it is made with one.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    static constexpr const char* DefaultText = "Specified argument was out of the range of valid values.";
    ArgumentOutOfRangeException() : ArgumentException(std::string(DefaultText)) {}
    explicit ArgumentOutOfRangeException(const std::string& message, std::string paramName = "",
                                         std::string actualValue = "")
        : ArgumentException(message, std::move(paramName)), actualValue(std::move(actualValue)) {}
    const char* KindName() const override { return "ArgumentOutOfRangeException"; }
    const std::string& ActualValue() const { return actualValue; }

private:
    std::string actualValue;
};

ENGINE_EXCEPTION_KIND(ArgumentNullException, ArgumentException, "Value cannot be null.")
ENGINE_EXCEPTION_KIND(KeyNotFoundException, Exception, "The given key was not present in the dictionary.")
ENGINE_EXCEPTION_KIND(InvalidOperationException, Exception, "Operation is not valid due to the current state of the object.")
ENGINE_EXCEPTION_KIND(InvalidCastException, Exception, "Specified cast is not valid.")
ENGINE_EXCEPTION_KIND(OverflowException, Exception, "Arithmetic operation resulted in an overflow.")
ENGINE_EXCEPTION_KIND(FormatException, Exception, "One of the identified items was in an invalid format.")
ENGINE_EXCEPTION_KIND(NotSupportedException, Exception, "Specified method is not supported.")
ENGINE_EXCEPTION_KIND(NotImplementedException, Exception, "The method or operation is not implemented.")
ENGINE_EXCEPTION_KIND(NullReferenceException, Exception, "Object reference not set to an instance of an object.")
ENGINE_EXCEPTION_KIND(IndexOutOfRangeException, Exception, "Index was outside the bounds of the array.")
ENGINE_EXCEPTION_KIND(MissingMemberException, Exception, "Attempted to access a missing member.")
// An object lacks a component that another one on it needs.
ENGINE_EXCEPTION_KIND(MissingComponentException, Exception, "A component the object needs is missing.")
ENGINE_EXCEPTION_KIND(CryptographicException, Exception, "Error occurred during a cryptographic operation.")
ENGINE_EXCEPTION_KIND(DivideByZeroException, Exception, "Attempted to divide by zero.")
ENGINE_EXCEPTION_KIND(IOException, Exception, "I/O error occurred.")
ENGINE_EXCEPTION_KIND(DirectoryNotFoundException, IOException, "Attempted to access a path that is not on disk.")
ENGINE_EXCEPTION_KIND(SynchronizationLockException, Exception, "Object synchronization method was called from an unsynchronized block of code.")
// Reading the first, last, smallest or largest item of a sequence that has none.
ENGINE_EXCEPTION_KIND(EmptySequenceException, InvalidOperationException, "Sequence contains no elements")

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
    if (b == 0) throw DivideByZeroException();
    return a / b;
}

} // namespace Engine
