#include "sdk/remoteconfig/http_post.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <string>

namespace sdk {
namespace {

// Whether the HTTP client library is in the process, without loading it.
bool HttpLibraryLoaded() {
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// Taken before main: what the program loads with itself at exec.
const bool kLoadedAtExec = HttpLibraryLoaded();

// The HTTP client and the two dozen libraries it brings are not loaded with the program, so they
// cost a start that never asks a server nothing; the first fetch loads them and is answered as
// any fetch is (here a port nobody listens on refuses the connection).
TEST(HttpPost, TheHttpLibraryComesWithTheFirstFetchNotWithTheProgram) {
  EXPECT_FALSE(kLoadedAtExec);
  HttpLimits limits;
  limits.connectTimeout = std::chrono::milliseconds(2000);
  limits.requestTimeout = std::chrono::milliseconds(3000);
  const HttpAnswer answer = HttpPost::Send("http://127.0.0.1:1/", "{}", limits, std::stop_token());
  EXPECT_FALSE(answer.completed);
  EXPECT_FALSE(answer.error.empty());
  EXPECT_EQ(answer.error.find("cannot be loaded"), std::string::npos) << answer.error;
  EXPECT_TRUE(HttpLibraryLoaded());
}

}  // namespace
}  // namespace sdk
