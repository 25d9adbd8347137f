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

    // Destruction at the end of the current frame; the object stays usable until then.
    // Destroying twice, or a null or destroyed object, does nothing.
    static void Destroy(Object* object);
    // Destruction now: callbacks run and every Ref reads null on return. The memory is
    // kept until the end of the frame, so callers up the stack stay safe.
    static void DestroyImmediate(Object* object);
    // Keeps the object's root across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Runs the destructions requested with Destroy, then frees what was destroyed.
    static void FlushDestructions();

protected:
    // What destruction means for this kind; the base only marks the object.
    virtual void DestroyNow() { MarkDestroyed(); }
    // Destroy was called: what must read as destroyed at once (routines) ends here.
    virtual void OnDestroyRequested() {}
    // Where an object's owner drops a destroyed object: kept alive until the next flush.
    static void KeepUntilFlush(std::shared_ptr<Object> object);
    virtual void MoveToPersistentScene() {}

private:
    std::string name;
    std::int64_t instanceId;
    bool destroyed = false;
    bool destroyRequested = false;
};

} // namespace Engine
