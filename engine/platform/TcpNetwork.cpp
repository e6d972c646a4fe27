/*
 * Measures how long a TCP connect to a numeric address takes, in milliseconds, with -1 for
 * failure. Both routes start a non-blocking connect, wait for the socket to become writable and
 * then ask it for the outcome. Ping waits inside the call until its deadline, while StartPing
 * returns a probe that looks at the socket once per Poll(). Nothing is sent over the connection,
 * and the socket is closed once the result is known.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"

namespace engine {
namespace {

// Closes the descriptor at scope exit, so each early return in Ping gives the socket back. It must
// not be copied, or the same descriptor would be closed twice.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

// Fills `addr` from a numeric address; false for anything else (a name lookup would itself
// go out on the network).
bool NumericAddress(const std::string& host, int port, sockaddr_storage& addr, socklen_t& addrLen) {
  if (port <= 0 || port > 65535) return false;
  addr = {};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
  // inet_pton returns 1 only for a well-formed address of the given family, so a text that is not
  // IPv4 falls through to the IPv6 attempt.
  if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    addrLen = sizeof(*v4);
    return true;
  }
  if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    addrLen = sizeof(*v6);
    return true;
  }
  return false;
}

// A non-blocking connect, looked at whenever the game polls; the round trip is measured on
// the steady clock, so neither a paused game nor a slow frame changes it.
class TcpPing : public IPingProbe {
 public:
  // The probe may be finished before the constructor returns: bad input, a socket error and an
  // immediate connect all go through Finish. Only EINPROGRESS leaves work for Poll().
  TcpPing(const std::string& host, int port, int timeoutMs) : start_(Clock::now()) {
    deadline_ = start_ + std::chrono::milliseconds(std::max(timeoutMs, 0));
    sockaddr_storage addr{};
    socklen_t len = 0;
    if (timeoutMs <= 0 || !NumericAddress(host, port, addr, len)) {
      if (timeoutMs > 0) Log::Warning("Ping: \"" + host + "\" is not a numeric address");
      Finish(-1.0);
      return;
    }
    fd_.fd = socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_.fd < 0) Finish(-1.0);
    else if (connect(fd_.fd, reinterpret_cast<sockaddr*>(&addr), len) == 0) Finish(Elapsed());
    else if (errno != EINPROGRESS) Finish(-1.0);
  }

  bool Poll() override {
    if (done_) return true;
    pollfd p{fd_.fd, POLLOUT, 0};
    // A zero timeout makes poll report the present state and return at once.
    const int r = poll(&p, 1, 0);
    if (r > 0) {
      int soError = 0;
      socklen_t len = sizeof(soError);
      // Readiness means just that the connect has ended, perhaps refused; SO_ERROR tells which,
      // with zero for success.
      const bool ok = getsockopt(fd_.fd, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 && soError == 0;
      Finish(ok ? Elapsed() : -1.0);
    } else if ((r < 0 && errno != EINTR) || Clock::now() >= deadline_) {
      // An interrupted poll before the deadline does not end up here, so the ping stays in flight
      // and the next Poll() looks again.
      Finish(-1.0);
    }
    return done_;
  }
  double Milliseconds() const override { return ms_; }

 private:
  double Elapsed() const { return std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }
  void Finish(double ms) {
    done_ = true;
    ms_ = ms;
    if (fd_.fd >= 0) close(fd_.fd);
    // Cleared so that the Fd destructor does not close the number again, which may by then belong
    // to another open file.
    fd_.fd = -1;
  }
  Fd fd_{-1};
  Clock::time_point start_, deadline_;
  bool done_ = false;
  double ms_ = -1.0;
};

}  // namespace

std::unique_ptr<IPingProbe> TcpNetwork::StartPing(int timeoutMs) { return std::make_unique<TcpPing>(host_, port_, timeoutMs); }

double TcpNetwork::Ping(int timeoutMs) {
  if (timeoutMs <= 0 || port_ <= 0 || port_ > 65535) return -1.0;
  sockaddr_storage addr{};
  socklen_t addrLen = 0;
  if (!NumericAddress(host_, port_, addr, addrLen)) {
    Log::Warning("Ping: \"" + host_ + "\" is not a numeric address");
    return -1.0;
  }

  const Clock::time_point start = Clock::now();
  Fd s{socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
  if (s.fd < 0) return -1.0;
  if (connect(s.fd, reinterpret_cast<sockaddr*>(&addr), addrLen) != 0) {
    if (errno != EINPROGRESS) return -1.0;
    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      // Worked out anew each round, so an interrupted poll does not restart the full timeout: with
      // 500 ms allowed and a signal after 200, the next wait is about 300. The cast drops
      // fractions, so less than 1 ms left counts as timed out.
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
