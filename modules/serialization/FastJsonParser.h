#pragma once
// A quick JSON parser for the common case, giving the same events as nlohmann's SAX parser:
// a number with a sign is an integer event, one without an unsigned event, one with a
// fraction or exponent a float event; strings are checked to be UTF-8. It declines (answers
// false) on anything it leaves to nlohmann: every error, "\u" escapes, numbers out of range
// and nesting deeper than MaxDepth; the caller then parses again with nlohmann, which gives
// the exact result or error. Handler events must not stop the parse.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include <utf8.h>

namespace Kestro::Modules::Serialization {

template <class Handler>
class FastJsonParser {
public:
    static constexpr int MaxDepth = 256;

    FastJsonParser(std::string_view text, Handler& handler)
        : at(text.data()), end(text.data() + text.size()), handler(handler) {}

    bool Parse() {
        if (end - at >= 3 && std::string_view(at, 3) == "\xEF\xBB\xBF") at += 3;
        if (!Value(0)) return false;
        SkipSpace();
        return at == end;
    }

private:
    void SkipSpace() {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) ++at;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end - at) < word.size() || std::string_view(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }

    bool Value(int depth) {
        SkipSpace();
        if (at == end) return false;
        switch (*at) {
        case '{': return depth < MaxDepth && Object(depth + 1);
        case '[': return depth < MaxDepth && Array(depth + 1);
        case '"':
            if (!String()) return false;
            handler.string(buffer);
            return true;
        case 't': return Literal("true") && (handler.boolean(true), true);
        case 'f': return Literal("false") && (handler.boolean(false), true);
        case 'n': return Literal("null") && (handler.null(), true);
        default: return Number();
        }
    }

    bool Object(int depth) {
        ++at;
        handler.start_object(std::size_t(-1));
        SkipSpace();
        if (at != end && *at == '}') {
            ++at;
            handler.end_object();
            return true;
        }
        for (;;) {
            SkipSpace();
            if (at == end || *at != '"' || !String()) return false;
            handler.key(buffer);
            SkipSpace();
            if (at == end || *at != ':') return false;
            ++at;
            if (!Value(depth)) return false;
            SkipSpace();
            if (at == end) return false;
            if (*at == '}') break;
            if (*at != ',') return false;
            ++at;
        }
        ++at;
        handler.end_object();
        return true;
    }

    bool Array(int depth) {
        ++at;
        handler.start_array(std::size_t(-1));
        SkipSpace();
        if (at != end && *at == ']') {
            ++at;
            handler.end_array();
            return true;
        }
        for (;;) {
            if (!Value(depth)) return false;
            SkipSpace();
            if (at == end) return false;
            if (*at == ']') break;
            if (*at != ',') return false;
            ++at;
        }
        ++at;
        handler.end_array();
        return true;
    }

    // Reads the string at `at` into the buffer.
    bool String() {
        ++at;
        buffer.clear();
        bool ascii = true;
        for (;;) {
            const char* run = at;
            SkipPlainAscii();
            while (at != end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20) {
                ascii &= static_cast<unsigned char>(*at) < 0x80;
                ++at;
            }
            buffer.append(run, at);
            if (at == end || static_cast<unsigned char>(*at) < 0x20) return false;
            if (*at == '"') break;
            if (++at == end) return false;
            switch (*at++) {
            case '"': buffer += '"'; break;
            case '\\': buffer += '\\'; break;
            case '/': buffer += '/'; break;
            case 'b': buffer += '\b'; break;
            case 'f': buffer += '\f'; break;
            case 'n': buffer += '\n'; break;
            case 'r': buffer += '\r'; break;
            case 't': buffer += '\t'; break;
            default: return false; // "\u" and invalid escapes
            }
        }
        ++at;
        return ascii || utf8::find_invalid(buffer.begin(), buffer.end()) == buffer.end();
    }

    // Steps over printable ASCII other than '"' and '\\', eight bytes at a time.
    void SkipPlainAscii() {
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        auto anyZero = [&](std::uint64_t word) { return (word - ones) & ~word & highs; };
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            // A byte of 0x80 and up, a quote, a backslash, or one below 0x20 (bits 5 and 6 clear).
            if ((word & highs) | anyZero(word ^ (ones * '"')) | anyZero(word ^ (ones * '\\')) | anyZero(word & (ones * 0x60)))
                return;
            at += 8;
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number() {
        const char* start = at;
        const bool negative = *at == '-';
        if (negative) ++at;
        if (at == end || !IsDigit(*at)) return false;
        if (*at == '0') ++at;
        else
            while (at != end && IsDigit(*at)) ++at;
        bool integral = true;
        if (at != end && *at == '.') {
            integral = false;
            if (++at == end || !IsDigit(*at)) return false;
            while (at != end && IsDigit(*at)) ++at;
        }
        if (at != end && (*at == 'e' || *at == 'E')) {
            integral = false;
            if (++at != end && (*at == '+' || *at == '-')) ++at;
            if (at == end || !IsDigit(*at)) return false;
            while (at != end && IsDigit(*at)) ++at;
        }
        if (integral && negative) return Integral<std::int64_t>(start, [&](auto v) { handler.number_integer(v); });
        if (integral) return Integral<std::uint64_t>(start, [&](auto v) { handler.number_unsigned(v); });
        double value = 0;
        auto [stop, error] = std::from_chars(start, at, value);
        if (error != std::errc() || stop != at) return false;
        handler.number_float(value, emptyText);
        return true;
    }

    template <class Integer, class Emit>
    bool Integral(const char* start, Emit emit) {
        const char* digits = start + (*start == '-');
        if (at - digits <= 18) { // cannot overflow
            std::uint64_t magnitude = 0;
            for (const char* digit = digits; digit != at; ++digit) magnitude = magnitude * 10 + static_cast<unsigned>(*digit - '0');
            const auto value = static_cast<Integer>(magnitude);
            if constexpr (std::is_signed_v<Integer>) emit(digits == start ? value : -value);
            else emit(value);
            return true;
        }
        Integer value = 0;
        auto [stop, error] = std::from_chars(start, at, value);
        if (error != std::errc() || stop != at) return false; // too large: nlohmann makes it a float
        emit(value);
        return true;
    }

    const char* at;
    const char* end;
    Handler& handler;
    std::string buffer;
    const std::string emptyText;
};

} // namespace Kestro::Modules::Serialization
