/*
 * Keep gives the current store file a second name, then moves that name over the previous
 * generation. A hard link cannot replace an existing file but a rename can, so the link is first
 * made under a fresh temporary name. FreshName creates a file to claim that name and removes it
 * again, since the link needs the name free. Only the fallback reads and rewrites the contents.
 */
#include "engine/prefs/previous_generation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {

// Takes the reason from errno, so it must run before another call overwrites it, as in Keep before
// the unlink.
std::string Failure(std::string_view step, const std::filesystem::path& path) {
  return std::string(step) + " " + path.string() + ": " + std::generic_category().message(errno);
}

// A fresh name beside `previous` that AtomicFile::RemoveLeftovers(previous) clears after a crash.
bool FreshName(const std::filesystem::path& previous, std::string& name, std::string& error) {
  name = AtomicFile::TemporaryPrefix(previous) + "XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Failure("cannot create", name);
    return false;
  }
  ::close(fd);
  ::unlink(name.c_str());
  return true;
}

bool Copy(const std::filesystem::path& store, const std::filesystem::path& previous,
          std::string& error) {
  std::ifstream in(store, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = "cannot read " + store.string();
    return false;
  }
  return AtomicFile::Write(previous, bytes, error);
}

}  // namespace

std::filesystem::path PreviousGeneration::PathOf(const std::filesystem::path& store) {
  return store.string() + ".previous";
}

bool PreviousGeneration::Keep(const std::filesystem::path& store, std::string& error) {
  const std::filesystem::path previous = PathOf(store);
  std::string linked;
  if (!FreshName(previous, linked, error)) return false;
  if (::link(store.c_str(), linked.c_str()) != 0) {
    // With no store to link, the fresh name was never taken: nothing needs cleaning up and a
    // previous file stays untouched.
    if (errno == ENOENT) return true;
    // FAT and some network and phone storage have no hard links.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK)
      return Copy(store, previous, error);
    error = Failure("cannot link", linked);
    return false;
  }
  if (::rename(linked.c_str(), previous.c_str()) != 0) {
    error = Failure("cannot rename over", previous);
    ::unlink(linked.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
