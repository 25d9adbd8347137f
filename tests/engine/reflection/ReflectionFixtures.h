/*
 * Declares types whose members cover many shapes a registry meets: constant, static, private, enum
 * and vector fields, properties and a method, under a base class and an interface. A member added
 * here stays unknown to reflection until ReflectionFixtures.cpp registers it as well.
 */
#pragma once
// Small reflected types shared by the registry tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/Attribute.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/base/Object.h"

namespace ReflectionFixtures {

struct MarkAttribute : Engine::Attribute {
    explicit MarkAttribute(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
};
struct LocalMarkAttribute : Engine::Attribute {};

// No enumerator is 0, so a zeroed Color is neither of them.
enum class Color : std::uint8_t { Red = 1, Green = 2 };

struct IShape {
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};

class Base {
public:
    virtual ~Base() = default;
    int baseValue = 1;
};

// IShape first, so that Base sits at a non-zero offset inside Sample.
class Sample : public IShape, public Base {
public:
    std::int32_t count = 3;
    std::int64_t big = 4;
    const int fixed = 9;
    std::string label = "x";
    Color color = Color::Green;
    std::vector<int> items{1, 2};
    static int shared;

    int Corners() const override { return 4; }
    double Ratio() const { return ratio; }
    void SetRatio(double value) { ratio = value; }
    int Add(int a, int b) const { return a + b; }
    int Secret() const { return secret; }

private:
    // Registration takes the address of the private secret, which needs this access. ratio is
    // reached through its public accessors.
    ENGINE_REFLECTION_ACCESS(Sample);
    int secret = 7;
    double ratio = 0.5;
};

class Target : public Engine::Object {};
class OtherObject : public Engine::Object {};
class Holder : public Engine::Object {
public:
    // Shared ownership: a Holder keeps its target alive.
    std::shared_ptr<Target> target;
};

} // namespace ReflectionFixtures
