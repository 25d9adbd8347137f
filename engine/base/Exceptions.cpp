#include "engine/base/Exceptions.h"

namespace Engine {

Exception::Exception(const std::string& message) : std::runtime_error(message), message(message) {}

AggregateException::AggregateException(const std::string& message,
                                       std::vector<std::shared_ptr<const Exception>> inner)
    : Exception(message), inners(std::move(inner)) {
    if (!inners.empty()) SetInner(inners.front());
}

} // namespace Engine
