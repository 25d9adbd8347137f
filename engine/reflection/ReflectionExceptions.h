#pragma once
// The reflection registry's own error kinds, beside the engine's common ones.
#include "engine/base/Exceptions.h"

namespace Engine {

class MissingFieldException : public MissingMemberException {
public:
    using MissingMemberException::MissingMemberException;
    const char* KindName() const override { return "MissingFieldException"; }
};

class MissingMethodException : public MissingMemberException {
public:
    using MissingMemberException::MissingMemberException;
    const char* KindName() const override { return "MissingMethodException"; }
};

// Several members answer a look-up that must find one.
class AmbiguousMatchException : public Exception {
public:
    explicit AmbiguousMatchException(const std::string& message = "Ambiguous match found.") : Exception(message) {}
    const char* KindName() const override { return "AmbiguousMatchException"; }
};

} // namespace Engine
