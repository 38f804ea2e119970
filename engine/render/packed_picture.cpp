/*
 * Reads and writes pictures as a small header followed by LZ4-packed pixels. Loading checks the
 * header's claims against the file's real size, then the checksum, and only then makes a texture
 * and unpacks into it; saving packs the pixels, builds header and body in memory and writes them
 * in one go. Both sides share the header layout, so a change to one needs the same change in the
 * other. Failures come back as null or false, with a message if the caller passed a string for it.
 */
#include "engine/render/packed_picture.h"

#include <lz4.h>
#include <lz4hc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/checksum.h"
#include "engine/core/regular_file.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {

constexpr std::string_view kSignature = kPackedPictureSignature;
// Saving writes this number and loading refuses any other, so pixels stored in a different
// arrangement need a new number.
constexpr std::uint32_t kRgbaBottomUp = 1;
// Both where the checksum is stored and how many header bytes it covers: everything before it, but
// not itself.
constexpr std::size_t kChecksumAt = 24;
// LZ4 cannot pack better than 255 to 1: fewer packed bytes than this cannot hold the pixels a
// header claims, so such a claim is refused before the pixels are made.
constexpr std::size_t kBestRatio = 256;

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Lowest byte first, whatever the machine's own order: bytes 00 05 00 00 read as 1280. The cast to
// unsigned char keeps bytes of 0x80 and above from being sign-extended into the higher bits.
std::uint32_t ReadU32(const char* at) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<unsigned char>(at[i]);
  return n;
}

void AppendU32(std::string& to, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) to.push_back(static_cast<char>(n >> (8 * i) & 0xFFu));
}

// Reads exactly `size` bytes from `offset`; false on an error or an early end.
bool ReadAll(int fd, char* into, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, into, size, offset);
    // A signal may interrupt the read before any byte arrives; that is no failure, so it tries
    // again.
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended early; without this check the loop would never finish.
    if (got <= 0) return false;
    // pread may deliver less than asked, so the next round continues where this one stopped.
    into += got;
    size -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

// Closes the file on every way out of the loader, early refusals included; -1 means nothing was
// opened.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::shared_ptr<Texture> LoadPackedPicture(const std::filesystem::path& path, std::string name,
                                           std::string* error) {
  Descriptor file;
  std::string why;
  if (RegularFile::OpenForReading(path, file.fd, why) != RegularFile::Outcome::Opened) {
    SetError(error, path.string() + " " + (why.empty() ? std::string("is missing") : why));
    return nullptr;
  }
  const auto refuse = [&](const std::string& what) {
    SetError(error, path.string() + " " + what);
    return nullptr;
  };
  struct stat status {};
  if (::fstat(file.fd, &status) != 0)
    return refuse("cannot be read: " + std::string(std::strerror(errno)));
  const auto fileSize = static_cast<std::uint64_t>(status.st_size);
  std::array<char, kPackedPictureHeaderSize> header{};
  if (fileSize < header.size() || !ReadAll(file.fd, header.data(), header.size(), 0))
    return refuse("is not a packed picture: it is shorter than its header");
  if (std::string_view(header.data(), kSignature.size()) != kSignature)
    return refuse("is not a packed picture");
  const std::uint32_t layout = ReadU32(&header[8]);
  const std::uint32_t width = ReadU32(&header[12]);
  const std::uint32_t height = ReadU32(&header[16]);
  const std::uint32_t packedSize = ReadU32(&header[20]);
  if (layout != kRgbaBottomUp)
    return refuse("is a packed picture of a layout this game does not read (" +
                  std::to_string(layout) + ")");
  // The sides are bounded before they are multiplied. The int casts below need a full-size
  // picture's byte count to fit in an int, so keep that in mind when raising the limit.
  const auto largest = static_cast<std::uint32_t>(kLargestPackedSide);
  if (width == 0 || height == 0 || width > largest || height > largest)
    return refuse("claims " + std::to_string(width) + "x" + std::to_string(height) +
                  " pixels: a side is empty or exceeds " + std::to_string(largest));
  // Must match exactly, so extra bytes at the end are refused as well as a cut-off file. The
  // subtraction cannot wrap, as the file is known to hold a header.
  if (packedSize != fileSize - header.size())
    return refuse("is damaged: its header counts " + std::to_string(packedSize) +
                  " packed bytes, the file holds " + std::to_string(fileSize - header.size()));
  const std::size_t pixelBytes = std::size_t{width} * height * sizeof(Color32);
  // Bounds the packed size from both sides before memory is set aside: 1 MiB of pixels needs at
  // least 4096 packed bytes, and at most what LZ4 could produce from that much input.
  if (packedSize < pixelBytes / kBestRatio ||
      packedSize > static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(pixelBytes))))
    return refuse("is damaged: " + std::to_string(packedSize) + " packed bytes cannot hold " +
                  std::to_string(width) + "x" + std::to_string(height) + " pixels");

  std::string packed(packedSize, '\0');
  if (!ReadAll(file.fd, packed.data(), packed.size(), static_cast<off_t>(header.size())))
    return refuse("cannot be read whole");
  const std::uint32_t stored = ReadU32(&header[kChecksumAt]);
  // One running checksum over the header's first part and then the packed bytes, so a changed
  // width is caught as surely as a changed pixel.
  const std::uint32_t actual =
      Checksum::Crc32(packed, Checksum::Crc32(std::string_view(header.data(), kChecksumAt)));
  if (stored != actual) return refuse("is damaged: its checksum does not match its bytes");

  auto texture =
      std::make_shared<Texture>(std::move(name), static_cast<int>(width), static_cast<int>(height));
  // Unpacks straight into the texture, writing at most pixelBytes. The result is the number of
  // bytes written, negative for malformed data, so anything but the full count is refused.
  const int unpacked =
      LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(texture->writablePixels().data()),
                          static_cast<int>(packed.size()), static_cast<int>(pixelBytes));
  if (unpacked != static_cast<int>(pixelBytes))
    return refuse("is damaged: its pixels do not unpack to " + std::to_string(width) + "x" +
                  std::to_string(height));
  texture->Apply();
  return texture;
}

bool SavePackedPicture(const std::filesystem::path& path, const Texture& texture,
                       std::string* error) {
  // Asked first, so that a path that cannot be written costs no packing.
  if (const std::string why = RegularFile::WhyNotWritable(path); !why.empty()) {
    SetError(error, "cannot write " + path.string() + ": it " + why);
    return false;
  }
  const std::size_t pixelBytes = texture.pixels().size() * sizeof(Color32);
  // The count must match the sides, because loading works out the unpacked size from width and
  // height alone.
  if (texture.width() > kLargestPackedSide || texture.height() > kLargestPackedSide ||
      texture.pixels().size() !=
          static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height())) {
    SetError(error,
             "cannot write " + path.string() + ": the picture is too large or has no pixels");
    return false;
  }
  // Room for the worst case, as pixels that do not compress can grow slightly.
  std::string packed(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(pixelBytes))),
                     '\0');
  // The strongest level takes longer to pack, but the result unpacks with the same call as any
  // other LZ4 block.
  const int packedSize = LZ4_compress_HC(reinterpret_cast<const char*>(texture.pixels().data()),
                                         packed.data(), static_cast<int>(pixelBytes),
                                         static_cast<int>(packed.size()), LZ4HC_CLEVEL_MAX);
  if (packedSize <= 0) {
    SetError(error, "cannot write " + path.string() + ": the pixels do not pack");
    return false;
  }
  // Cut to the bytes really used, since the header's count and the checksum both go by this
  // length.
  packed.resize(static_cast<std::size_t>(packedSize));
  // The order of the appends sets the offsets the loader reads: layout at 8, width at 12, height
  // at 16, packed size at 20.
  std::string bytes(kSignature);
  AppendU32(bytes, kRgbaBottomUp);
  AppendU32(bytes, static_cast<std::uint32_t>(texture.width()));
  AppendU32(bytes, static_cast<std::uint32_t>(texture.height()));
  AppendU32(bytes, static_cast<std::uint32_t>(packedSize));
  // The checksum is worked out before AppendU32 adds to `bytes`, so it covers the header up to
  // here and then the packed pixels, just as the loader does.
  AppendU32(bytes, Checksum::Crc32(packed, Checksum::Crc32(bytes)));
  bytes += packed;
  std::string why;
  if (!AtomicFile::Write(path, bytes, why)) {
    SetError(error, "cannot write " + path.string() + ": " + why);
    return false;
  }
  return true;
}

}  // namespace engine
