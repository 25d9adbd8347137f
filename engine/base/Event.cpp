/*
 * One atomic counter numbers listeners across all event types, from 1.
 */
#include "engine/base/Event.h"

namespace Engine::detail {

EventToken NextEventToken() {
    static std::atomic<EventToken> next{1};
    return next.fetch_add(1);
}

} // namespace Engine::detail
