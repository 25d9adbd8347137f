#include "engine/base/Object.h"

#include "engine/base/ResettableStatic.h"
#include "engine/base/WalkSnapshot.h"

#include <atomic>
#include <vector>

namespace Engine {
namespace {
std::int64_t NextInstanceId() {
    static std::atomic<std::int64_t> next{1};
    return next.fetch_add(1);
}

struct DestructionQueues {
    std::vector<std::weak_ptr<Object>> requested;
    std::vector<std::shared_ptr<Object>> graveyard;
};

DestructionQueues& Queues() {
    static ResettableStatic<DestructionQueues> queues;
    return *queues;
}
} // namespace

Object::Object() : instanceId(NextInstanceId()) {}
Object::Object(std::string n) : name(std::move(n)), instanceId(NextInstanceId()) {}

void Object::Destroy(Object* object) {
    if (!object || object->destroyed || object->destroyRequested) return;
    auto weak = object->weak_from_this();
    if (weak.expired()) {
        // Not owned by the engine, so nothing can hold it across the frame: destroy now.
        object->DestroyNow();
        return;
    }
    object->destroyRequested = true;
    Queues().requested.push_back(std::move(weak));
    object->OnDestroyRequested();
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->destroyed) return;
    auto keep = object->weak_from_this().lock();
    object->DestroyNow();
    if (keep) KeepUntilFlush(std::move(keep));
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object && !object->destroyed) object->MoveToPersistentScene();
}

void Object::KeepUntilFlush(std::shared_ptr<Object> object) { Queues().graveyard.push_back(std::move(object)); }

void Object::FlushDestructions() {
    auto& queues = Queues();
    // Destruction callbacks may request more; run until none is left.
    // The walks take the queue's items in a kept buffer and leave the queue its storage, so a
    // frame that destroys as many objects as an earlier one allocates nothing.
    while (!queues.requested.empty()) {
        const WalkSnapshot requested(queues.requested);
        queues.requested.clear();
        for (const auto& weak : requested)
            if (auto object = weak.lock(); object && !object->destroyed) DestroyImmediate(object.get());
    }
    // The objects die with the snapshot; their destructors may keep more until the flush.
    while (!queues.graveyard.empty()) {
        const WalkSnapshot dying(queues.graveyard);
        queues.graveyard.clear();
    }
}

} // namespace Engine
