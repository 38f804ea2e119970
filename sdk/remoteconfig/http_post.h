#pragma once
// One blocking HTTP(S) POST of a JSON body, for the fetch worker. Only http and https are
// spoken, redirects are not followed, TLS peers and host names are always verified, and the
// answer is cut off at a size limit. Safe to call from any thread. The HTTP client library is
// loaded by the first Prepare or Send, not with the program; where it cannot be, every answer
// says why.

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

namespace sdk {

struct HttpLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds requestTimeout{15000};
  std::size_t maxResponseBytes = 256 * 1024;
};

struct HttpAnswer {
  // The exchange completed; the status may still be an error.
  bool completed = false;
  long status = 0;
  std::string body;
  // Why the exchange did not complete.
  std::string error;
};

class HttpPost {
 public:
  // Loads and sets up the transfer library once per process; call before the first worker
  // starts, so that its set-up runs on the main thread.
  static void Prepare();
  // A stop request aborts the transfer within about a second.
  static HttpAnswer Send(const std::string& url, std::string_view jsonBody,
                         const HttpLimits& limits, std::stop_token stop);
};

}  // namespace sdk
