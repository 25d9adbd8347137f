/*
 * Binds a TCP socket to a loopback port and holds it without listening, so connections to its URL
 * are refused.
 */
#include "support/RefusingAddress.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace TestSupport {

RefusingAddress::RefusingAddress() : socketFd(::socket(AF_INET, SOCK_STREAM, 0)) {
    // The port stays 0 from the zeroed address, which makes the system choose a free one;
    // getsockname then reads which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socketFd < 0 || ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    baseUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

RefusingAddress::~RefusingAddress() {
    if (socketFd >= 0) ::close(socketFd);
}

} // namespace TestSupport
