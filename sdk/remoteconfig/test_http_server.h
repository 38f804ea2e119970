#pragma once
// For tests: an HTTP server on 127.0.0.1 at a port the system picks, which answers exactly one
// request with a canned response and keeps what it was sent. The port listens before the
// constructor returns, so a client started afterwards always finds it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace sdk::testing {

inline std::string HttpResponse(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " Canned\r\nContent-Type: application/json\r\n" +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A socket bound to a fresh loopback port; Listen makes it accept, otherwise every connection
// to it is refused, which stands in for a server that is down.
class LoopbackSocket {
 public:
  LoopbackSocket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot bind a loopback socket");
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  void Listen() {
    if (::listen(fd_, 1) != 0) throw std::runtime_error("cannot listen on a loopback socket");
  }
  int fd() const { return fd_; }
  std::string Url(const std::string& path = "/config") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_;
  int port_ = 0;
};

class OneShotHttpServer {
 public:
  explicit OneShotHttpServer(std::string response) : response_(std::move(response)) {
    socket_.Listen();
    thread_ = std::thread([this] { Serve(); });
  }
  ~OneShotHttpServer() {
    // Wakes a server that was never called, so a failing test ends instead of hanging.
    ::shutdown(socket_.fd(), SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
  }
  OneShotHttpServer(const OneShotHttpServer&) = delete;
  OneShotHttpServer& operator=(const OneShotHttpServer&) = delete;

  std::string Url(const std::string& path = "/config") const { return socket_.Url(path); }

  // Everything the client sent, headers and body; waits for the exchange to end.
  const std::string& Request() {
    if (thread_.joinable()) thread_.join();
    return request_;
  }
  // The part after the blank line.
  std::string RequestBody() {
    const std::string& all = Request();
    const std::size_t end = all.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : all.substr(end + 4);
  }

 private:
  void Serve() {
    const int client = ::accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    timeval limit{10, 0};  // a guard against a stuck client, not a means of synchronising
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ReadRequest(client);
    std::size_t sent = 0;
    while (sent < response_.size()) {
      const ssize_t n =
          ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the client may hang up on an answer it finds too large
      sent += static_cast<std::size_t>(n);
    }
    ::shutdown(client, SHUT_WR);
    ::close(client);
  }

  void ReadRequest(int client) {
    char buffer[4096];
    while (!Complete()) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  bool Complete() const {
    const std::size_t end = request_.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t bodyBytes = 0;
    const std::size_t header = request_.find("Content-Length:");
    if (header != std::string::npos && header < end)
      bodyBytes = std::strtoul(request_.c_str() + header + 15, nullptr, 10);
    return request_.size() >= end + 4 + bodyBytes;
  }

  LoopbackSocket socket_;
  std::string response_;
  std::string request_;
  std::thread thread_;
};

}  // namespace sdk::testing
