/*
 * Defines the errors for member look-ups that find nothing or find too much. The two
 * missing-member kinds share a base, so one handler for MissingMemberException catches both, while
 * an ambiguous match derives straight from Exception and needs its own.
 */
#pragma once
// The reflection registry's own error kinds, beside the engine's common ones.
#include "engine/base/Exceptions.h"

#include <string>

namespace Engine {

class MissingFieldException : public MissingMemberException {
public:
    static constexpr const char* DefaultText = "Attempted to access a non-existing field.";
    // A using-declaration does not inherit the base's default constructor, so it is written out
    // here to supply this kind's text.
    MissingFieldException() : MissingMemberException(std::string(DefaultText)) {}
    using MissingMemberException::MissingMemberException;
    const char* KindName() const override { return "MissingFieldException"; }
};

class MissingMethodException : public MissingMemberException {
public:
    static constexpr const char* DefaultText = "Attempted to access a missing method.";
    MissingMethodException() : MissingMemberException(std::string(DefaultText)) {}
    using MissingMemberException::MissingMemberException;
    const char* KindName() const override { return "MissingMethodException"; }
};

// Several members answer a look-up that must find one.
class AmbiguousMatchException : public Exception {
public:
    static constexpr const char* DefaultText = "Ambiguous match found.";
    AmbiguousMatchException() : Exception(std::string(DefaultText)) {}
    explicit AmbiguousMatchException(const std::string& message) : Exception(message) {}
    // Overridden so that code holding only an Exception reference can still tell the kind.
    const char* KindName() const override { return "AmbiguousMatchException"; }
};

} // namespace Engine
