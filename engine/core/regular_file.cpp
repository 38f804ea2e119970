#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

// strerror may share one buffer between threads; the error category does not.
std::string Reason(const char* what) {
  return std::string(what) + ": " + std::generic_category().message(errno);
}

// Turns a descriptor opened with O_NONBLOCK into one the caller may use as usual, or refuses it
// when it is not a regular file.
RegularFile::Outcome Keep(int opened, int& fd, std::string& error) {
  struct stat info {};
  if (::fstat(opened, &info) != 0) {
    error = Reason("cannot be examined");
    ::close(opened);
    return RegularFile::Outcome::Refused;
  }
  if (!S_ISREG(info.st_mode)) {
    error = std::string("is not a regular file but ") + RegularFile::KindOf(info.st_mode);
    ::close(opened);
    return RegularFile::Outcome::Refused;
  }
  const int flags = ::fcntl(opened, F_GETFL);
  if (flags >= 0) ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  fd = opened;
  return RegularFile::Outcome::Opened;
}

RegularFile::Outcome Open(const std::filesystem::path& path, int flags, int& fd,
                          std::string& error) {
  fd = -1;
  // Without O_NONBLOCK, opening a pipe waits for the other end, which may never come.
  const int opened = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (opened < 0) {
    // ENOTDIR: the folder itself is missing, so there is no file.
    if (errno == ENOENT || errno == ENOTDIR) return RegularFile::Outcome::Missing;
    // ENXIO: a pipe with no reader, opened for writing.
    if (errno == ENXIO) {
      error = "is not a regular file but a pipe";
      return RegularFile::Outcome::Refused;
    }
    // EISDIR: a folder opened for writing.
    if (errno == EISDIR) {
      error = "is not a regular file but a folder";
      return RegularFile::Outcome::Refused;
    }
    error = Reason("cannot be opened");
    return RegularFile::Outcome::Refused;
  }
  return Keep(opened, fd, error);
}

}  // namespace

const char* RegularFile::KindOf(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

RegularFile::Outcome RegularFile::OpenForReading(const std::filesystem::path& path, int& fd,
                                                 std::string& error) {
  return Open(path, O_RDONLY, fd, error);
}

RegularFile::Outcome RegularFile::OpenForAppending(const std::filesystem::path& path, int& fd,
                                                   std::string& error) {
  return Open(path, O_WRONLY | O_APPEND | O_CREAT, fd, error);
}

RegularFile::Outcome RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                       std::string& bytes, std::string& error) {
  int fd = -1;
  const Outcome opened = OpenForReading(path, fd, error);
  if (opened != Outcome::Opened) return opened;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
    error = "holds " + std::to_string(info.st_size) + " bytes, more than the " +
            std::to_string(maxBytes) + " it may";
    ::close(fd);
    return Outcome::Refused;
  }
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = Reason("cannot be read");
      ::close(fd);
      return Outcome::Refused;
    }
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      error = "holds more than the " + std::to_string(maxBytes) + " bytes it may";
      ::close(fd);
      return Outcome::Refused;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return Outcome::Opened;
}

std::string RegularFile::WhyNotWritable(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      // A link that names nothing would be written through to wherever it points.
      struct stat link {};
      if (::lstat(path.c_str(), &link) == 0) return "is a link to nothing";
      return {};
    }
    return Reason("cannot be examined");
  }
  if (S_ISREG(info.st_mode)) return {};
  return std::string("is not a regular file but ") + KindOf(info.st_mode);
}

}  // namespace engine
