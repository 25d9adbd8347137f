#pragma once
// The base of everything the engine owns: scene objects, components, materials, loaded
// assets. Ownership stays inside the engine (std::shared_ptr); everyone else holds a weak
// Ref that reads as null once the object has been destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::int64_t InstanceId() const { return instanceId; }
    bool IsDestroyed() const { return destroyed; }

    // The engine marks an object destroyed when its destruction takes effect.
    void MarkDestroyed() { destroyed = true; }

private:
    std::string name;
    std::int64_t instanceId;
    bool destroyed = false;
};

} // namespace Engine
