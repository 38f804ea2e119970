#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::string Failure(std::string_view step, const std::filesystem::path& path) {
  // strerror may share one buffer between threads; the error category does not.
  return std::string(step) + " " + path.string() + ": " + std::generic_category().message(errno);
}

// Closes on every path out, so that a failed step never leaks the descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // close() can report a write the kernel deferred, so its answer counts.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Creates a fresh temporary file and fills it; on success `temporary` names it.
bool WriteTemporary(const std::filesystem::path& path, std::string_view contents,
                    std::string& temporary, std::string& error) {
  temporary = AtomicFile::TemporaryPrefix(path) + "XXXXXX";
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) {
    error = Failure("cannot create", temporary);
    temporary.clear();
    return false;
  }
  if (!WriteAll(file.get(), contents)) {
    error = Failure("cannot write", temporary);
    return false;
  }
  if (::fsync(file.get()) != 0) {
    error = Failure("cannot sync", temporary);
    return false;
  }
  if (!file.Close()) {
    error = Failure("cannot close", temporary);
    return false;
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Some file systems cannot sync a folder and say so with EINVAL; the rename stands regardless.
  if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
    error = Failure("cannot sync the folder", folder);
    return false;
  }
  return true;
}

}  // namespace

std::string AtomicFile::TemporaryPrefix(const std::filesystem::path& path) {
  return path.string() + ".tmp-";
}

void AtomicFile::RemoveLeftovers(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const std::string prefix = path.filename().string() + ".tmp-";
  // Older builds wrote one fixed temporary name.
  const std::string fixedName = path.filename().string() + ".tmp";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) && name != fixedName) continue;
    std::error_code ignored;
    if (it->symlink_status(ignored).type() == fs::file_type::regular)
      fs::remove(it->path(), ignored);
  }
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents,
                       std::string& error) {
  std::string temporary;
  if (!WriteTemporary(path, contents, temporary, error)) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Failure("cannot rename over", path);
    ::unlink(temporary.c_str());
    return false;
  }
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  return SyncFolder(folder, error);
}

}  // namespace engine
