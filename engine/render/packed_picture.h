#pragma once
// Pictures stored the way a Texture holds them, for a large picture that must be ready soon
// after start (the design atlas): a small checked header, then the 8-bit RGBA rows from the
// bottom up as one LZ4 block. Reading is one bounded LZ4 pass straight into the texture's
// pixels, many times faster than inflating and unfiltering a PNG, and the GL takes the rows as
// they stand.
//
// The layout, all numbers little-endian:
//   0  8 bytes  signature "LPIX\r\n\x1a\n" (a transfer that changes line ends shows at once)
//   8  4 bytes  layout: 1 = 8-bit RGBA, rows from the bottom up, one LZ4 block
//  12  4 bytes  width          16  4 bytes  height
//  20  4 bytes  packed size: the bytes that follow the header, no more and no fewer
//  24  4 bytes  CRC-32 of bytes 0-23 and of the packed bytes
//  28           the packed pixels

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

inline constexpr const char* kPackedPictureExtension = ".pixels";
inline constexpr std::string_view kPackedPictureSignature("LPIX\r\n\x1a\n", 8);
inline constexpr std::size_t kPackedPictureHeaderSize = 28;
// The longest side a packed picture may claim: as for PNG files, a header that claims more is
// damage, refused before any pixel is made.
inline constexpr int kLargestPackedSide = 8192;

// The picture at `path`, named `name`. nullptr, with `error` naming the file and what is wrong
// with it, when it is missing, is not a regular file, or is cut, damaged or not a packed
// picture at all: every byte is checked before a pixel is used.
std::shared_ptr<Texture> LoadPackedPicture(const std::filesystem::path& path, std::string name,
                                           std::string* error = nullptr);

// Writes `texture` packed as tightly as LZ4 goes (the same pixels give the same bytes), through
// a temporary file renamed into place. False, with `error`, on failure.
bool SavePackedPicture(const std::filesystem::path& path, const Texture& texture,
                       std::string* error = nullptr);

}  // namespace engine
