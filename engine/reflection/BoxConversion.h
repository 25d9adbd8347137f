#pragma once
// The general value conversion of stored values: a boxed number, boolean or text turned
// into the kind asked for, as the platform's own conversion does it. Whole numbers are
// range-checked (OverflowException), fractions round half to even, texts are parsed in the
// invariant form (FormatException), anything else is an InvalidCastException.
#include "engine/reflection/Box.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

class BoxConversion {
public:
    template <class T>
    static T ChangeType(const Box& value) {
        if constexpr (std::is_same_v<T, std::string>) return ToString(value);
        else if constexpr (std::is_same_v<T, bool>) return ToBool(value);
        else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(ToDouble(value));
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return static_cast<T>(ToSigned(value, INT64_C(-1) << (sizeof(T) * 8 - 1),
                                           static_cast<std::int64_t>(~std::make_unsigned_t<T>{} >> 1), TypeName<T>()));
        else if constexpr (std::is_integral_v<T>)
            return static_cast<T>(ToUnsigned(value, static_cast<std::uint64_t>(static_cast<T>(~T{})), TypeName<T>()));
        else static_assert(std::is_same_v<T, std::string>, "BoxConversion converts to numbers, bool and text only");
    }

private:
    template <class T>
    static const char* TypeName() {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) == 1) return "SByte";
            else if constexpr (sizeof(T) == 2) return "Int16";
            else if constexpr (sizeof(T) == 4) return "Int32";
            else return "Int64";
        } else {
            if constexpr (sizeof(T) == 1) return "Byte";
            else if constexpr (sizeof(T) == 2) return "UInt16";
            else if constexpr (sizeof(T) == 4) return "UInt32";
            else return "UInt64";
        }
    }

    static std::string ToString(const Box& value);
    static bool ToBool(const Box& value);
    static double ToDouble(const Box& value);
    static std::int64_t ToSigned(const Box& value, std::int64_t min, std::int64_t max, const char* typeName);
    static std::uint64_t ToUnsigned(const Box& value, std::uint64_t max, const char* typeName);
};

} // namespace Engine
