#pragma once
// A value with the text key it is filed under; callers set both fields.
#include <string>

namespace Kestro::Various {

template <class T>
class StringObjectPair {
public:
    StringObjectPair() = default;
    virtual ~StringObjectPair() = default;

    T Obj{};
    std::string Key;
};

} // namespace Kestro::Various
