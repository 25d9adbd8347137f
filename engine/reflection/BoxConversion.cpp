#include "engine/reflection/BoxConversion.h"

#include "engine/base/Exceptions.h"
#include "engine/base/TextForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace Engine {

namespace {

using Kind = Box::Kind;

// A boxed number widened without loss to one of three forms.
struct Number {
    // Tells which one of the three fields below holds the value; the others stay zero.
    enum class Form { Signed, Unsigned, Fraction } form;
    std::int64_t whole = 0;
    std::uint64_t unsignedWhole = 0;
    double fraction = 0;
};

// Gives nothing for null, text, enums, objects and collections; the callers turn that into an
// invalid cast.
std::optional<Number> NumberOf(const Box& value) {
    using Form = Number::Form;
    switch (value.GetKind()) {
    case Kind::Bool: return Number{Form::Signed, value.Get<bool>() ? 1 : 0};
    case Kind::Int8: return Number{Form::Signed, value.Get<std::int8_t>()};
    case Kind::Int16: return Number{Form::Signed, value.Get<std::int16_t>()};
    case Kind::Int32: return Number{Form::Signed, value.Get<std::int32_t>()};
    case Kind::Int64: return Number{Form::Signed, value.Get<std::int64_t>()};
    case Kind::UInt8: return Number{Form::Unsigned, 0, value.Get<std::uint8_t>()};
    case Kind::UInt16: return Number{Form::Unsigned, 0, value.Get<std::uint16_t>()};
    case Kind::UInt32: return Number{Form::Unsigned, 0, value.Get<std::uint32_t>()};
    case Kind::UInt64: return Number{Form::Unsigned, 0, value.Get<std::uint64_t>()};
    case Kind::Char16: return Number{Form::Unsigned, 0, value.Get<char16_t>()};
    case Kind::Float: return Number{Form::Fraction, 0, 0, value.Get<float>()};
    case Kind::Double: return Number{Form::Fraction, 0, 0, value.Get<double>()};
    default: return std::nullopt;
    }
}

std::string_view Trimmed(std::string_view text) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    // The result is a view, so the caller's text must outlive it.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void ThrowBadFormat(const std::string& text) {
    throw FormatException("The input string '" + text + "' was not in a correct format.");
}

[[noreturn]] void ThrowOverflow(std::string_view typeName) {
    // Chooses the article by the first letter: "an Int32" but "a UInt32". The name must not be
    // empty.
    std::string article = typeName.front() == 'I' ? "an " : "a ";
    std::string what = typeName == "Byte" ? "an unsigned byte" : typeName == "SByte" ? "a signed byte" : article + std::string(typeName);
    throw OverflowException("Value was either too large or too small for " + what + ".");
}

[[noreturn]] void ThrowNotConvertible(const Box& value, const char* typeName) {
    if (value.IsNull()) throw InvalidCastException("Null object cannot be converted to a value type.");
    throw InvalidCastException("Invalid cast from '" + KindName(value.GetKind()) + "' to '" + typeName + "'.");
}

// A whole number in the invariant form: white space around, an optional sign.
Number ParseWhole(const std::string& text, const char* typeName) {
    std::string_view digits = Trimmed(text);
    bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || negative)) digits.remove_prefix(1);
    // Checked in advance because from_chars stops quietly at the first other character and would
    // read "12x" as 12. A second sign, as in "+-5", fails here too.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        ThrowBadFormat(text);
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    (void)end;
    if (error == std::errc::result_out_of_range) ThrowOverflow(typeName);
    if (!negative) return Number{Number::Form::Unsigned, 0, magnitude};
    // The lowest signed value has magnitude 2^63, one more than the highest, so exactly 2^63 is
    // still allowed.
    if (magnitude > (std::uint64_t{1} << 63)) ThrowOverflow(typeName);
    // Negated while unsigned, where wrapping is defined: 5 becomes 2^64 - 5, which converts to -5.
    // This also works for 2^63, whose positive form does not fit a signed integer.
    return Number{Number::Form::Signed, static_cast<std::int64_t>(0 - magnitude)};
}

Number WholeOf(const Box& value, const char* typeName) {
    if (value.GetKind() == Kind::String) return ParseWhole(value.Get<std::string>(), typeName);
    std::optional<Number> number = NumberOf(value);
    if (!number) ThrowNotConvertible(value, typeName);
    if (number->form != Number::Form::Fraction) return *number;
    // Fractions round half to even, as the platform's conversion does.
    double rounded = std::nearbyint(number->fraction);
    // With the default rounding mode 2.5 has become 2 and 3.5 has become 4. Both bounds are exact
    // doubles: -2^63 is allowed, 2^64 is not. NaN passes neither comparison and needs its own
    // test, while infinities fail the bounds.
    if (std::isnan(rounded) || rounded < -9223372036854775808.0 || rounded >= 18446744073709551616.0) ThrowOverflow(typeName);
    // A small negative such as -0.4 rounds to negative zero, which is not below 0, and so becomes
    // an unsigned 0.
    if (rounded < 0) return Number{Number::Form::Signed, static_cast<std::int64_t>(rounded)};
    return Number{Number::Form::Unsigned, 0, static_cast<std::uint64_t>(rounded)};
}

} // namespace

std::string BoxConversion::ToString(const Box& value) {
    if (value.GetKind() == Kind::String) return value.Get<std::string>();
    // ToText would give these a type name, which is not a conversion of the value. Null passes and
    // becomes empty text.
    if (value.GetKind() == Kind::Object || value.GetKind() == Kind::Other) ThrowNotConvertible(value, "String");
    return value.ToText();
}

bool BoxConversion::ToBool(const Box& value) {
    if (value.GetKind() == Kind::String) {
        std::string text(Trimmed(value.Get<std::string>()));
        // The unsigned char parameter matters: tolower is undefined for negative values, which a
        // plain char can hold. " TRUE " ends up as "true", while "1" is a format error.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (text == "true") return true;
        if (text == "false") return false;
        throw FormatException("String '" + value.Get<std::string>() + "' was not recognized as a valid Boolean.");
    }
    std::optional<Number> number = NumberOf(value);
    if (!number || value.GetKind() == Kind::Char16) ThrowNotConvertible(value, "Boolean");
    switch (number->form) {
    case Number::Form::Signed: return number->whole != 0;
    case Number::Form::Unsigned: return number->unsignedWhole != 0;
    // Any fraction other than zero is true, so 0.5 is true although it would round to 0.
    default: return number->fraction != 0;
    }
}

double BoxConversion::ToDouble(const Box& value) {
    if (value.GetKind() == Kind::String) {
        const std::string& text = value.Get<std::string>();
        std::string_view digits = Trimmed(text);
        // from_chars accepts a leading minus but no plus.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        double result = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
        // The format is checked before the range. "1e999" is read to its end and so counts as an
        // overflow, while "1.5x" is a bad format.
        if (digits.empty() || end != digits.data() + digits.size()) ThrowBadFormat(text);
        if (error == std::errc::result_out_of_range) ThrowOverflow("Double");
        return result;
    }
    std::optional<Number> number = NumberOf(value);
    if (!number || value.GetKind() == Kind::Char16) ThrowNotConvertible(value, "Double");
    switch (number->form) {
    case Number::Form::Signed: return static_cast<double>(number->whole);
    // Whole numbers beyond 2^53 may be rounded to the nearest double.
    case Number::Form::Unsigned: return static_cast<double>(number->unsignedWhole);
    default: return number->fraction;
    }
}

std::int64_t BoxConversion::ToSigned(const Box& value, std::int64_t min, std::int64_t max, const char* typeName) {
    Number number = WholeOf(value, typeName);
    // An unsigned value cannot fall below min, so only max is tested. 200 for a signed byte
    // exceeds 127 and overflows.
    if (number.form == Number::Form::Unsigned) {
        if (number.unsignedWhole > static_cast<std::uint64_t>(max)) ThrowOverflow(typeName);
        return static_cast<std::int64_t>(number.unsignedWhole);
    }
    if (number.whole < min || number.whole > max) ThrowOverflow(typeName);
    return number.whole;
}

std::uint64_t BoxConversion::ToUnsigned(const Box& value, std::uint64_t max, const char* typeName) {
    Number number = WholeOf(value, typeName);
    if (number.form == Number::Form::Signed) {
        // The sign is tested before the cast, since -1 would turn into 2^64 - 1 and pass as a
        // UInt64.
        if (number.whole < 0 || static_cast<std::uint64_t>(number.whole) > max) ThrowOverflow(typeName);
        return static_cast<std::uint64_t>(number.whole);
    }
    // For a Byte max is 255, so "300" overflows here and "255" passes.
    if (number.unsignedWhole > max) ThrowOverflow(typeName);
    return number.unsignedWhole;
}

} // namespace Engine
