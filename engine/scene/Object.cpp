/*
 * Numbers objects from 1 with an atomic counter, so constructors running on several threads still
 * get distinct ids.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace Engine {
namespace {
std::int64_t NextInstanceId() {
    static std::atomic<std::int64_t> next{1};
    return next.fetch_add(1);
}
} // namespace

Object::Object() : instanceId(NextInstanceId()) {}
Object::Object(std::string n) : name(std::move(n)), instanceId(NextInstanceId()) {}

} // namespace Engine
