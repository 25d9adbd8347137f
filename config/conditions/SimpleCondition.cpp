#include "config/conditions/SimpleCondition.h"

#include <cmath>
#include <string_view>
#include <type_traits>

#include "config/instructions/InstructionFactory.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

using Engine::Box;

namespace {

std::string FullTypeName(const Box& value) {
    const Engine::TypeInfo* type = value.Type();
    return type ? type->FullName() : std::string();
}

// -1, 0 or 1; a NaN orders before every number and equals itself.
template <class T>
int CompareOrdered(const T& a, const T& b) {
    if (a < b) return -1;
    if (b < a) return 1;
    if (a == b) return 0;
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
        return 1;
    }
    return 0;
}

template <class T>
int CompareHeld(const Box& a, const Box& b) {
    return CompareOrdered(a.Get<T>(), b.Get<T>());
}

// Both boxes hold the same kind. Texts compare by code unit, independent of the machine's
// culture.
int CompareSameKind(const Box& a, const Box& b) {
    using Kind = Box::Kind;
    switch (a.GetKind()) {
    case Kind::Bool: return CompareHeld<bool>(a, b);
    case Kind::Int8: return CompareHeld<std::int8_t>(a, b);
    case Kind::UInt8: return CompareHeld<std::uint8_t>(a, b);
    case Kind::Int16: return CompareHeld<std::int16_t>(a, b);
    case Kind::UInt16: return CompareHeld<std::uint16_t>(a, b);
    case Kind::Int32: return CompareHeld<std::int32_t>(a, b);
    case Kind::UInt32: return CompareHeld<std::uint32_t>(a, b);
    case Kind::Int64: return CompareHeld<std::int64_t>(a, b);
    case Kind::UInt64: return CompareHeld<std::uint64_t>(a, b);
    case Kind::Char16: return CompareHeld<char16_t>(a, b);
    case Kind::Float: return CompareHeld<float>(a, b);
    case Kind::Double: return CompareHeld<double>(a, b);
    case Kind::String: return CompareOrdered(std::string_view(a.Get<std::string>()), std::string_view(b.Get<std::string>()));
    case Kind::Enum: return CompareOrdered(a.Get<Engine::EnumValue>().value, b.Get<Engine::EnumValue>().value);
    default: break;
    }
    throw Engine::Exception(FullTypeName(a) + " and " + FullTypeName(b) + " aren't comparable");
}

Conditions::Comparison ToComparison(int order, const Box& value) {
    switch (order) {
    case -1: return Comparison::Lesser;
    case 0: return Comparison::Equal;
    case 1: return Comparison::Greater;
    default: throw Engine::IndexOutOfRangeException(FullTypeName(value) + ".CompareTo return invalid value");
    }
}

} // namespace

SimpleCondition::SimpleCondition(std::string variable, Conditions::Comparison comparison, InstructionValue targetValue)
    : variable(std::move(variable)), comparison(comparison), targetValue(std::move(targetValue)) {}

// The provider asks for the value to be read again from its text form, as a literal would
// be. A float compared with a float literal is kept as it is: its text form drops the
// separator of whole values (2.0 reads "2"), which would turn it into an integer and break
// the comparison. Against other literals the text form decides, so 2.0 == 2 still holds.
InstructionValue SimpleCondition::ReadBack(const InstructionValue& value) const {
    if (value.GetKind() == Box::Kind::Float && targetValue.GetKind() == Box::Kind::Float) return value;
    InstructionValue parsed;
    InstructionValueType type;
    InstructionFactory::ParseToValue(value.ToText(), parsed, type);
    if (parsed.IsNull()) return targetValue.Type() ? targetValue.Type()->DefaultValue() : Box();
    return parsed;
}

bool SimpleCondition::Evaluate(IInstructionValueProvider& values) const {
    bool requireParsing = false;
    InstructionValue value = values.GetVariable(variable, requireParsing);
    if (requireParsing) value = ReadBack(value);
    if (value.IsNull()) throw Engine::NullReferenceException("Variable '" + variable + "' has no value");
    // The literal kinds define no conversions between each other.
    if (value.Type() != targetValue.Type())
        throw Engine::MissingMemberException("Conversion from " + FullTypeName(value) + " to " +
                                             FullTypeName(targetValue) + " does not exist");
    return HasFlag(comparison, ToComparison(CompareSameKind(value, targetValue), value));
}

std::string SimpleCondition::ToString() const {
    std::string text = variable;
    if (HasFlag(comparison, Comparison::Greater)) text += '>';
    if (HasFlag(comparison, Comparison::Lesser)) text += '<';
    if (HasFlag(comparison, Comparison::Equal)) text += '=';
    return text + targetValue.ToText();
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
