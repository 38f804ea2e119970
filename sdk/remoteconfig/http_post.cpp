#include "sdk/remoteconfig/http_post.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

namespace sdk {
namespace {

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  std::stop_token stop;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // anything but `bytes` makes the library abort the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

// The transfer library is opened on the first fetch, not at exec: it brings two dozen libraries
// of its own (TLS, Kerberos, LDAP, SSH, ...), whose loading would stand between the player and the
// first screen even on a run that never asks a server.
struct Curl {
  bool loaded = false;
  std::string why;  // when not loaded
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

Curl& Library() {
  static Curl curl;
  return curl;
}

// Kept open for the rest of the process: its functions are called until the end.
void Load(Curl& curl) {
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    curl.why = std::string("the HTTP client library cannot be loaded: ") +
               (error ? error : "libcurl.so.4 not found");
    return;
  }
  bool all = true;
  auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
    all = all && function != nullptr;
  };
  find(curl.globalInit, "curl_global_init");
  find(curl.easyInit, "curl_easy_init");
  find(curl.easySetopt, "curl_easy_setopt");
  find(curl.easyPerform, "curl_easy_perform");
  find(curl.easyGetinfo, "curl_easy_getinfo");
  find(curl.easyStrerror, "curl_easy_strerror");
  find(curl.easyCleanup, "curl_easy_cleanup");
  find(curl.slistAppend, "curl_slist_append");
  find(curl.slistFreeAll, "curl_slist_free_all");
  if (!all) {
    curl.why = "the HTTP client library lacks a function it should have";
    return;
  }
  if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    curl.why = "the HTTP client library could not be set up";
    return;
  }
  curl.loaded = true;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { Library().easyCleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { Library().slistFreeAll(list); }
};

}  // namespace

void HttpPost::Prepare() {
  static std::once_flag once;
  std::call_once(once, [] { Load(Library()); });
}

HttpAnswer HttpPost::Send(const std::string& url, std::string_view jsonBody,
                          const HttpLimits& limits, std::stop_token stop) {
  HttpAnswer answer;
  Prepare();
  const Curl& curl = Library();
  if (!curl.loaded) {
    answer.error = curl.why;
    return answer;
  }
  const std::unique_ptr<CURL, EasyDeleter> easy(curl.easyInit());
  if (!easy) {
    answer.error = "the HTTP client could not be created";
    return answer;
  }
  curl_slist* headers = curl.slistAppend(nullptr, "Content-Type: application/json");
  // An empty Expect keeps the client from waiting on a "100 Continue" the server may never send.
  headers = curl.slistAppend(headers, "Expect:");
  const std::unique_ptr<curl_slist, ListDeleter> headerList(headers);

  Transfer transfer;
  transfer.maxBytes = limits.maxResponseBytes;
  transfer.stop = std::move(stop);

  CURL* e = easy.get();
  curl.easySetopt(e, CURLOPT_URL, url.c_str());
  curl.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Signals would reach the game's main thread; timeouts work without them.
  curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl.easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.requestTimeout.count()));
  curl.easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
  curl.easySetopt(e, CURLOPT_HTTPHEADER, headers);
  curl.easySetopt(e, CURLOPT_POST, 1L);
  curl.easySetopt(e, CURLOPT_POSTFIELDS, jsonBody.data());
  curl.easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));
  curl.easySetopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  curl.easySetopt(e, CURLOPT_WRITEDATA, &transfer);
  curl.easySetopt(e, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl.easySetopt(e, CURLOPT_XFERINFODATA, &transfer);
  curl.easySetopt(e, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = curl.easyPerform(e);
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    answer.error =
        "the answer is larger than " + std::to_string(limits.maxResponseBytes) + " bytes";
    return answer;
  }
  if (code != CURLE_OK) {
    answer.error =
        transfer.stop.stop_requested() ? "the fetch was stopped" : curl.easyStrerror(code);
    return answer;
  }
  curl.easyGetinfo(e, CURLINFO_RESPONSE_CODE, &answer.status);
  answer.completed = true;
  answer.body = std::move(transfer.body);
  return answer;
}

}  // namespace sdk
