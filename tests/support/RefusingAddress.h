#pragma once
// An address on 127.0.0.1 that refuses connections for as long as this object lives: its
// socket is bound but never listens.
#include <string>

namespace TestSupport {

class RefusingAddress {
public:
    RefusingAddress();
    ~RefusingAddress();
    RefusingAddress(const RefusingAddress&) = delete;
    RefusingAddress& operator=(const RefusingAddress&) = delete;

    // "http://127.0.0.1:PORT"
    const std::string& BaseUrl() const { return baseUrl; }

private:
    int socketFd = -1;
    std::string baseUrl;
};

} // namespace TestSupport
