/*
 * Saves pictures into a temporary folder, loads them back and checks the pixels, the raw bytes of
 * the file and the text of each refusal. DetailedPicture supplies the varied pixels for the round
 * trip, the repeatability check and the damaged copies, and ReadBytes fetches a saved file as it
 * lies on disk. The last two tests work differently: one builds files byte by byte, with a correct
 * checksum over false claims, and the other aims saves at names that must not be replaced.
 */
#include "engine/render/packed_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/checksum.h"
#include "engine/testing/damaged_files.h"
#include "engine/testing/temp_folder.h"

namespace engine {
namespace {

// Binary mode keeps the signature's CR and LF as stored. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Detail enough that the packed pixels hold both repeats and literal runs, like the shipped art.
Texture DetailedPicture() {
  Texture picture("p", 96, 64);
  // Each colour cast keeps the low eight bits, and * binds tighter than ^: at (2, 3) red is 74 ^
  // 33 = 107. Alpha is 255 in the left half, starts again at 144 for x = 48 and wraps after x =
  // 85, ending at 285 - 256 = 29.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.SetPixel(x, y,
                       {static_cast<std::uint8_t>(x * 37 ^ y * 11),
                        static_cast<std::uint8_t>(y * 5), static_cast<std::uint8_t>((x * y) & 0xFF),
                        static_cast<std::uint8_t>(x < 48 ? 255 : x * 3)});
  return picture;
}

TEST(PackedPictureTest, KeepsEveryPixelAndTheUprightLookThroughASaveAndALoad) {
  TempFolder folder("lumarith-packed");
  Texture picture("picture", 3, 2);
  picture.SetPixel(0, 0, {255, 0, 0, 255});  // lower left
  picture.SetPixel(2, 1, {0, 0, 255, 128});  // upper right
  // Colour under zero alpha must survive too; a writer that cleared or premultiplied it would fail
  // the comparison below.
  picture.SetPixel(1, 1, {10, 20, 30, 0});
  // Every round uses the same path, so the second and third saves also replace an existing file.
  for (const Texture& original : {picture, DetailedPicture(), Texture("one", 1, 1)}) {
    SCOPED_TRACE(original.name());
    const auto path = folder.path() / "picture.pixels";
    std::string error;
    ASSERT_TRUE(SavePackedPicture(path, original, &error)) << error;
    const auto loaded = LoadPackedPicture(path, "again", &error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->name(), "again");
    ASSERT_EQ(loaded->width(), original.width());
    ASSERT_EQ(loaded->height(), original.height());
    EXPECT_EQ(loaded->pixels(), original.pixels());
  }
}

TEST(PackedPictureTest, TheSamePixelsGiveTheSameBytes) {
  TempFolder folder("lumarith-packed");
  ASSERT_TRUE(SavePackedPicture(folder.path() / "a.pixels", DetailedPicture()));
  ASSERT_TRUE(SavePackedPicture(folder.path() / "b.pixels", DetailedPicture()));
  const std::string bytes = ReadBytes(folder.path() / "a.pixels");
  EXPECT_EQ(bytes, ReadBytes(folder.path() / "b.pixels"));
  // This also rules out two unreadable files passing as equal, since both would come back empty.
  EXPECT_EQ(bytes.substr(0, 8), std::string("LPIX\r\n\x1a\n", 8));
  // Packed: a flat picture takes a small part of its 256 KB of pixels.
  Texture flat("flat", 256, 256);
  for (Color32& c : flat.writablePixels()) c = {40, 80, 120, 255};
  ASSERT_TRUE(SavePackedPicture(folder.path() / "flat.pixels", flat));
  // Integer division makes the limit 262144 / 100 = 2621 bytes, header included.
  EXPECT_LT(std::filesystem::file_size(folder.path() / "flat.pixels"), 256u * 256u * 4u / 100u);
}

TEST(PackedPictureTest, EveryKindOfDamagedFileIsRefusedWithTheFileNamed) {
  TempFolder folder("lumarith-packed");
  const auto good = folder.path() / "good.pixels";
  ASSERT_TRUE(SavePackedPicture(good, DetailedPicture()));
  // The checksum covers the header and every packed byte, so nothing damaged may read.
  for (const DamagedFile& damaged :
       MakeDamagedFiles(folder.path(), ReadBytes(good), kPackedPictureExtension)) {
    // Fresh for each file, so a name left by an earlier refusal cannot satisfy the search.
    std::string error;
    EXPECT_EQ(LoadPackedPicture(damaged.path, "p", &error), nullptr) << damaged.kind;
    EXPECT_NE(error.find(damaged.path.filename().string()), std::string::npos)
        << damaged.kind << ": " << error;
  }
  std::string error;
  EXPECT_EQ(LoadPackedPicture(folder.path() / "absent.pixels", "p", &error), nullptr);
  EXPECT_NE(error.find("absent.pixels is missing"), std::string::npos) << error;
}

// A header whose checksum is right but whose claims are not: the reader must refuse it before
// it makes a single pixel, and never unpack beyond what it made.
TEST(PackedPictureTest, AHeaderThatClaimsWhatItsBytesCannotHoldIsRefusedBeforeThePixelsAreMade) {
  TempFolder folder("lumarith-packed");
  // Least significant byte first: 8193 is 0x2001 and becomes 01 20 00 00.
  const auto le32 = [](std::uint32_t n) {
    return std::string{char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF),
                       char(n >> 24 & 0xFF)};
  };
  // The claimed packed size is passed apart from the packed bytes, so that a case can make the two
  // disagree.
  const auto file = [&](std::uint32_t layout, std::uint32_t width, std::uint32_t height,
                        const std::string& packed, std::uint32_t claimedPacked) {
    std::string bytes = std::string("LPIX\r\n\x1a\n", 8) + le32(layout) + le32(width) +
                        le32(height) + le32(claimedPacked);
    // The inner call covers the 24 header bytes written so far, and its result seeds the outer
    // call, which carries the same CRC on over the packed bytes. Appending it completes the
    // 28-byte header.
    bytes += le32(Checksum::Crc32(packed, Checksum::Crc32(bytes)));
    return bytes + packed;
  };
  // One LZ4 sequence of literals: a 1x1 picture's four bytes, nothing more.
  const std::string onePixel("\x40\x01\x02\x03\x04", 5);
  // `why` is a fragment the error must contain; nullptr marks the case that must load.
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // Apart from the reference, each case breaks one claim. 8192x8192 needs 268435456 bytes, far
  // more than LZ4 can expand from five. 2x1 needs eight bytes and gets four, while the token 0x80
  // brings eight literals for a picture of four bytes. The last block puts out one literal and
  // then asks for a match 16 bytes back, before the start of the output.
  const Case cases[] = {
      {"the reference", file(1, 1, 1, onePixel, 5), nullptr},
      {"an unknown layout", file(2, 1, 1, onePixel, 5), "layout"},
      {"a side beyond the limit", file(1, 8193, 1, onePixel, 5), "exceeds 8192"},
      {"the largest picture in a few bytes", file(1, 8192, 8192, onePixel, 5), "cannot hold"},
      {"an empty side", file(1, 0, 1, onePixel, 5), "empty"},
      {"more packed bytes than the file has", file(1, 1, 1, onePixel, 6), "packed bytes"},
      {"fewer pixels unpacked than claimed", file(1, 2, 1, onePixel, 5), "do not unpack"},
      {"more pixels unpacked than claimed",
       file(1, 1, 1, std::string("\x80\x01\x02\x03\x04\x05\x06\x07\x08", 9), 9), "do not unpack"},
      {"a match that reaches before the pixels",
       file(1, 2, 2, std::string("\x1f\x01\x10\x00", 4), 4), "do not unpack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder.path() / "claims.pixels";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    std::string error;
    const auto loaded = LoadPackedPicture(path, "p", &error);
    // Loading the reference shows that the builder's layout and checksum are accepted, so the
    // other cases are refused for their claims and not for a badly built file.
    if (!c.why) {
      ASSERT_NE(loaded, nullptr) << error;
      EXPECT_EQ(loaded->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
      continue;
    }
    EXPECT_EQ(loaded, nullptr);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("claims.pixels"), std::string::npos) << error;
  }
}

TEST(PackedPictureTest, OnlyARegularFileOrAFreeNameIsWrittenOver) {
  TempFolder folder("lumarith-packed");
  const auto kept = folder.path() / "kept";
  std::filesystem::create_directory(kept);
  const auto toDevice = folder.path() / "device.pixels";
  std::filesystem::create_symlink("/dev/null", toDevice);
  const auto pipe = folder.path() / "pipe.pixels";
  // Opening a pipe for writing normally waits for a reader, so a save that opened it before
  // checking its type could hang here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The last entry is spelled as a path because the elements of a braced list in a range-for must
  // all have one type.
  for (const auto& path : {kept, toDevice, pipe, std::filesystem::path("/nonexistent/x.pixels")}) {
    std::string error;
    EXPECT_FALSE(SavePackedPicture(path, Texture("p", 1, 1), &error)) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  // A false result alone would not show that the entries were left in place. is_symlink looks at
  // the link itself, so a rename over it would be noticed.
  EXPECT_TRUE(std::filesystem::is_directory(kept));
  EXPECT_TRUE(std::filesystem::is_symlink(toDevice));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
}  // namespace engine
