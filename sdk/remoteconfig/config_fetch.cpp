/*
 * Runs one configuration fetch from start to finish and returns everything it found in a single
 * outcome. Ask obtains the raw text from a file or over HTTP, and Judge parses it and applies the
 * caller's check. An accepted answer is written to the cache file and returned at once. A refused
 * source, a failed request or a rejected answer marks the outcome as failed and then tries the
 * cache, which must pass the same Judge. Messages are collected in the outcome along the way, not
 * logged.
 */
#include "sdk/remoteconfig/config_fetch.h"

#include <fstream>
#include <system_error>

#include "engine/prefs/atomic_file.h"

namespace sdk {
namespace {

constexpr const char* kPrefix = "Remote configuration: ";

// `text` counts only when `ok` is true; otherwise `error` says why.
struct Read {
  bool ok = false;
  std::string text;
  std::string error;
};

Read ReadCapped(const std::filesystem::path& path, std::size_t maxBytes) {
  Read read;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    read.error = "cannot read " + path.string() + ": " + ec.message();
    return read;
  }
  // The size is checked before the buffer is allocated, so an oversized file costs no memory. A
  // file of exactly maxBytes is accepted.
  if (size > maxBytes) {
    read.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return read;
  }
  std::ifstream in(path, std::ios::binary);
  read.text.resize(static_cast<std::size_t>(size));
  // A file that became shorter since its size was taken makes the read fail, so a partial text is
  // never returned as good.
  if (!in || !in.read(read.text.data(), static_cast<std::streamsize>(size))) {
    read.error = "cannot read " + path.string();
    return read;
  }
  read.ok = true;
  return read;
}

// The source's raw answer, or why there is none.
Read Ask(const ConfigFetchRequest& request, std::stop_token stop) {
  // A file needs neither the request body nor the stop token; only the size limit applies to it.
  if (request.source.kind == ConfigSource::Kind::File)
    return ReadCapped(request.source.location, request.limits.maxResponseBytes);
  const HttpAnswer http =
      HttpPost::Send(request.source.location, request.body, request.limits, std::move(stop));
  Read read;
  if (!http.completed) {
    // `completed` is tested first because a status means something only once an exchange has
    // finished. Only 200 to 299 counts as an answer, so a 304 or 404 is an error and its body is
    // not used.
    read.error = http.error;
  } else if (http.status < 200 || http.status > 299) {
    read.error = "the server answered HTTP status " + std::to_string(http.status);
  } else {
    read.ok = true;
    read.text = std::move(http.body);
  }
  return read;
}

// Gathers the status, the error and the messages, so that a failure is recorded in both the result
// and the messages.
class Outcome {
 public:
  void Log(engine::LogLevel level, std::string message) {
    result_.messages.push_back({level, kPrefix + std::move(message)});
  }
  void Fail(engine::LogLevel level, std::string error) {
    result_.status = ConfigStatus::Failed;
    // Copies the text before the next line moves it away. The stored error has no prefix; the
    // message does.
    result_.error = error;
    Log(level, std::move(error));
  }
  ConfigFetchOutcome& result() { return result_; }

 private:
  ConfigFetchOutcome result_;
};

// A failed write only adds a message: the answer is still good for this run, so the status stays a
// success. What is stored is the answer's compact text, not the bytes received.
void WriteCache(const std::filesystem::path& file, const AppConfig& answer, Outcome& outcome) {
  engine::AtomicFile::RemoveLeftovers(file);
  std::string error;
  if (!engine::AtomicFile::Write(file, answer.Text(), error))
    outcome.Log(engine::LogLevel::Error, "could not keep the answer for offline runs: " + error);
}

// The configuration `text` holds if the game can read it; otherwise nullopt with the reason.
std::optional<AppConfig> Judge(const ConfigFetchRequest& request, const std::string& text,
                               std::string& error) {
  std::optional<AppConfig> config = AppConfig::Parse(text, error);
  // The check is optional. An empty string from it means the answer is accepted; any other text
  // becomes the reason and discards the configuration.
  if (config && request.checkAnswer) {
    error = request.checkAnswer(*config);
    if (!error.empty()) config.reset();
  }
  return config;
}

void ReadCache(const ConfigFetchRequest& request, Outcome& outcome) {
  const std::filesystem::path& file = request.cacheFile;
  std::error_code ec;
  // No cache file is normal before the first good fetch, so it is passed over without a message.
  if (!std::filesystem::exists(file, ec)) return;
  const Read read = ReadCapped(file, request.limits.maxResponseBytes);
  std::string error = read.error;
  std::optional<AppConfig> cached;
  // The cache is judged again because the caller's check may have changed since the file was
  // written.
  if (read.ok) cached = Judge(request, read.text, error);
  if (!cached) {
    outcome.Log(engine::LogLevel::Warning,
                "the cached answer is unusable and is ignored: " + error);
    return;
  }
  outcome.result().cached = std::move(cached);
}

}  // namespace

ConfigFetchOutcome RunConfigFetch(const ConfigFetchRequest& request, std::stop_token stop) {
  Outcome outcome;
  const ConfigSource& source = request.source;
  switch (source.kind) {
    case ConfigSource::Kind::None:
      // With no source, the cache is not consulted and the status keeps its initial NoSource.
      // result() returns a reference, so std::move is needed to avoid a copy.
      return std::move(outcome.result());
    case ConfigSource::Kind::Refused:
      outcome.Fail(engine::LogLevel::Error, "the source '" + source.Describe() +
                                                "' is refused: only http://, https:// "
                                                "or a local file path are accepted, not " +
                                                source.scheme + "://");
      break;
    case ConfigSource::Kind::File:
    case ConfigSource::Kind::Http: {
      const Read read = Ask(request, std::move(stop));
      std::string error;
      if (!read.ok) {
        outcome.Fail(engine::LogLevel::Warning,
                     "fetch from " + source.Describe() + " failed: " + read.error);
      } else if (std::optional<AppConfig> answer = Judge(request, read.text, error)) {
        // Only a judged answer gets here, so a malformed one cannot overwrite the last good cache.
        // Returning below skips ReadCache, which leaves `cached` empty on success.
        WriteCache(request.cacheFile, *answer, outcome);
        outcome.result().status = ConfigStatus::Success;
        outcome.result().answer = std::move(answer);
        return std::move(outcome.result());
      } else {
        // Logged as an error, while a failed request is only a warning: the source did answer, but
        // with something unusable.
        outcome.Fail(engine::LogLevel::Error, "the answer from " + source.Describe() +
                                                  " is malformed and is ignored: " + error);
      }
      break;
    }
  }
  // Reached only after Fail, so the status is already Failed; finding a cached answer does not
  // change it.
  ReadCache(request, outcome);
  return std::move(outcome.result());
}

}  // namespace sdk
