#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"

namespace engine {
namespace {

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

double TcpNetwork::Ping(int timeoutMs) {
  if (timeoutMs <= 0 || port_ <= 0 || port_ > 65535) return -1.0;
  // Numeric addresses only: a name lookup would itself go out on the network.
  sockaddr_storage addr{};
  socklen_t addrLen = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
  if (inet_pton(AF_INET, host_.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port_));
    addrLen = sizeof(*v4);
  } else if (inet_pton(AF_INET6, host_.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port_));
    addrLen = sizeof(*v6);
  } else {
    Log::Warning("Ping: \"" + host_ + "\" is not a numeric address");
    return -1.0;
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Fd s{socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
  if (s.fd < 0) return -1.0;
  if (connect(s.fd, reinterpret_cast<sockaddr*>(&addr), addrLen) != 0) {
    if (errno != EINPROGRESS) return -1.0;
    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return -1.0;
      pollfd p{s.fd, POLLOUT, 0};
      int r = poll(&p, 1, static_cast<int>(left.count()));
      if (r > 0) break;
      if (r == 0) return -1.0;
      if (errno != EINTR) return -1.0;
    }
    int soError = 0;
    socklen_t len = sizeof(soError);
    if (getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) return -1.0;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace engine
