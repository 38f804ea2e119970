/*
 * Checks PNG saving and loading through real files in a temporary folder: exact pixels after a
 * round trip, refusal of damaged or absent input, and which existing names a save may replace.
 * Most inputs start from SavePng and are then cut or altered, while the test of oversized claims
 * assembles its PNG chunks by hand, since SavePng writes only the true size of a texture. Refusals
 * are judged by the error text as well as the result, so the messages of LoadPng and SavePng are
 * part of what is held fixed here.
 */
#include "engine/render/png_file.h"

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

TEST(PngFileTest, KeepsEveryPixelAndTheUprightLookThroughASaveAndALoad) {
  TempFolder folder("lumarith-png");
  Texture picture("picture", 3, 2);
  picture.SetPixel(0, 0, {255, 0, 0, 255});  // lower left
  picture.SetPixel(2, 1, {0, 0, 255, 128});  // upper right
  picture.SetPixel(1, 1, {10, 20, 30, 0});
  const auto path = folder.path() / "picture.png";
  std::string error;
  ASSERT_TRUE(SavePng(path, picture, &error)) << error;
  // The save goes through a temporary file, and none may be left beside the picture under this
  // name.
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

  const auto loaded = LoadPng(path, "again", &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->name(), "again");
  ASSERT_EQ(loaded->width(), 3);
  ASSERT_EQ(loaded->height(), 2);
  // Compares the whole pixel array, so the colour stored under zero alpha at (1, 1) counts, and so
  // do the pixels that were not set.
  EXPECT_EQ(loaded->pixels(), picture.pixels());
}

TEST(PngFileTest, ABrokenOrMissingFileIsAClearErrorNotACrash) {
  TempFolder folder("lumarith-png");
  const auto truncated = folder.path() / "truncated.png";
  const auto notPng = folder.path() / "text.png";
  {
    Texture picture("p", 64, 64);
    ASSERT_TRUE(SavePng(truncated, picture));
    // Half the file still begins with a correct PNG signature, so the refusal has to come from
    // reading further.
    std::filesystem::resize_file(truncated, std::filesystem::file_size(truncated) / 2);
    std::ofstream(notPng) << "not a picture";
  }
  // The three paths fail at different depths: the cut file after its signature, the text at its
  // signature, and the absent one when LoadPng tries to open it, before libpng is involved.
  for (const auto& path : {truncated, notPng, folder.path() / "absent.png"}) {
    std::string error;
    EXPECT_EQ(LoadPng(path, "p", &error), nullptr) << path;
    EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
  }
}

std::string ReadBytes(const std::filesystem::path& path) {
  // Without binary mode, a platform that translates line ends could alter the bytes before they
  // are damaged on purpose.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture with enough detail that its compressed rows span many blocks, like the shipped art.
Texture DetailedPicture() {
  Texture picture("p", 96, 64);
  // Values past 255 wrap in the casts: y = 52 gives green 260 - 256 = 4, and the far corner (95,
  // 63) gives blue 5985 & 0xFF = 97.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.SetPixel(
          x, y,
          {static_cast<std::uint8_t>(x * 37 ^ y * 11), static_cast<std::uint8_t>(y * 5),
           static_cast<std::uint8_t>((x * y) & 0xFF), 255});
  return picture;
}

TEST(PngFileTest, EveryKindOfDamagedFileIsRefusedWithTheFileNamed) {
  TempFolder folder("lumarith-png");
  const auto good = folder.path() / "good.png";
  // The damaged copies are derived from this file, so the test stops here if it could not be
  // written.
  ASSERT_TRUE(SavePng(good, DetailedPicture()));
  // The checksum of every chunk catches a flipped byte, so nothing damaged may read.
  for (const DamagedFile& damaged : MakeDamagedFiles(folder.path(), ReadBytes(good), ".png")) {
    std::string error;
    EXPECT_EQ(LoadPng(damaged.path, "p", &error), nullptr) << damaged.kind;
    EXPECT_NE(error.find(damaged.path.filename().string()), std::string::npos)
        << damaged.kind << ": " << error;
  }
}

TEST(PngFileTest, OnlyARegularFileOrAFreeNameIsWrittenOver) {
  TempFolder folder("lumarith-png");
  const auto kept = folder.path() / "kept";
  std::filesystem::create_directory(kept);
  // A device is reached through a link, so that a writer that renames over its path takes only
  // the link and never a real device, even run as root.
  const auto toDevice = folder.path() / "device.png";
  std::filesystem::create_symlink("/dev/null", toDevice);
  const auto pipe = folder.path() / "pipe.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The error must hold the full path, not just the file name, so that the user can tell which
  // target was refused.
  for (const auto& path : {kept, toDevice, pipe}) {
    std::string error;
    EXPECT_FALSE(SavePng(path, Texture("p", 1, 1), &error)) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  EXPECT_TRUE(std::filesystem::is_directory(kept));
  EXPECT_TRUE(std::filesystem::is_symlink(toDevice));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  const auto existing = folder.path() / "existing.png";
  // The old content is no PNG, so the load below can succeed only if the save really replaced it.
  std::ofstream(existing) << "old";
  EXPECT_TRUE(SavePng(existing, Texture("p", 2, 2)));
  EXPECT_NE(LoadPng(existing, "p"), nullptr);
}

TEST(PngFileTest, AnUnwritableFolderIsAClearError) {
  std::string error;
  // A save does not create absent parent folders; it fails and names the whole path.
  EXPECT_FALSE(SavePng("/nonexistent-folder/x.png", Texture("p", 1, 1), &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

// A few bytes of header can claim a picture of any size; the reader must not make its pixels
// before it knows they fit. A side up to 8192 reads; a longer one is refused with the reason.
TEST(PngFileTest, APictureClaimingASideBeyondTheLimitIsRefusedBeforeItsPixelsAreMade) {
  TempFolder folder("lumarith-png");
  const auto chunk = [](const std::string& type, const std::string& data) {
    // PNG numbers are big-endian: 8193 is 0x2001 and becomes 00 00 20 01. Each char conversion
    // keeps only the low eight bits of the shifted value.
    const auto be32 = [](std::uint32_t n) {
      return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    };
    // The length counts the data alone, while the CRC covers type and data: the type's CRC seeds
    // the one over the data. A wrong CRC would get the file refused for damage and not for its
    // size.
    return be32(static_cast<std::uint32_t>(data.size())) + type + data +
           be32(Checksum::Crc32(data, Checksum::Crc32(type)));
  };
  const auto header = [&](std::uint32_t width, std::uint32_t height) {
    const auto be32 = [](std::uint32_t n) {
      return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    };
    // The explicit lengths matter for the literals with zero bytes, which would otherwise end at
    // the first zero. IHDR data is 4 + 4 + 5 = 13 bytes, declaring 8-bit RGBA without interlacing.
    // IDAT holds a complete zlib stream of no bytes, so the file stays tiny whatever size it
    // claims.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(width) + be32(height) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) + chunk("IEND", "");
  };
  // One past the limit is tried on both sides and on each side alone, so a check of only the width
  // or only the height would be caught. 60000x60000 would need 14.4 GB of RGBA pixels.
  for (const auto& [width, height] : {std::pair{8193u, 8193u}, std::pair{8193u, 1u},
                                      std::pair{1u, 8193u}, std::pair{60000u, 60000u}}) {
    const auto path =
        folder.path() / ("claims-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    std::ofstream(path, std::ios::binary) << header(width, height);
    std::string error;
    EXPECT_EQ(LoadPng(path, "p", &error), nullptr) << path;
    // libpng gives this reason in a warning ahead of its general header error. OnPngWarning keeps
    // the first warning and OnPngError adds it in brackets, so losing either step would fail here.
    EXPECT_NE(error.find("exceeds"), std::string::npos) << error;
  }
  // The limit itself is allowed. A height of 1 keeps the widest picture to 8192 * 4 = 32768 bytes
  // of pixels.
  const auto widest = folder.path() / "widest.png";
  ASSERT_TRUE(SavePng(widest, Texture("p", 8192, 1)));
  std::string error;
  const auto loaded = LoadPng(widest, "p", &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->width(), 8192);
}

}  // namespace
}  // namespace engine
