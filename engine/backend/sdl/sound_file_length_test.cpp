#include "engine/backend/sdl/sound_file_length.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/temp_folder.h"

namespace engine::sdl {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(LUMARITH_ASSETS_DIR) / "sounds";

std::string Bytes(const std::filesystem::path& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// A file the headers cannot vouch for gives no length (its clip stays silent, with the reason
// logged) rather than a made-up one.
TEST(SoundFileLengthTest, AFileThatIsNotWholeGivesNoLength) {
  TempFolder folder{"lumarith-sound-length"};
  struct Case {
    const char* name;
    std::string bytes;
    bool ogg;
  };
  const std::string wav = Bytes(kSounds / "Button Click.wav", 1 << 20);
  const std::string ogg = Bytes(kSounds / "Lumarith Theme.ogg", 1 << 20);
  std::string adpcm = wav;
  adpcm[20] = 2;  // Microsoft ADPCM: only decoding tells how many samples it holds
  std::string notVorbis = ogg;
  notVorbis[ogg.find("vorbis")] = 'V';
  const Case cases[] = {
      {"empty.wav", "", false},
      {"text.wav", "not a sound at all", false},
      {"headers-cut.wav", wav.substr(0, 30), false},
      {"adpcm.wav", adpcm, false},
      {"empty.ogg", "", true},
      {"wav-named.ogg", wav, true},
      {"other-codec.ogg", notVorbis, true},
      {"first-page-only.ogg", ogg.substr(0, 40), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = folder.path() / c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string why;
    EXPECT_FALSE(c.ogg ? OggVorbisFileSeconds(path, why) : WavFileSeconds(path, why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(SoundFileLengthTest, ADataChunkCutShortPlaysWhatIsThere) {
  TempFolder folder{"lumarith-sound-length"};
  const std::string wav = Bytes(kSounds / "Button Click.wav", 1 << 20);
  std::string why;
  const std::optional<double> whole = WavFileSeconds(kSounds / "Button Click.wav", why);
  ASSERT_TRUE(whole) << why;
  // 44 bytes of headers, then 16-bit mono samples at 44.1 kHz: half the samples kept.
  const std::size_t kept = (wav.size() - 44) / 4 * 2;
  std::ofstream(folder.path() / "cut.wav", std::ios::binary) << wav.substr(0, 44 + kept);
  const std::optional<double> cut = WavFileSeconds(folder.path() / "cut.wav", why);
  ASSERT_TRUE(cut) << why;
  EXPECT_NEAR(*cut, static_cast<double>(kept / 2) / 44100, 1e-9);
  EXPECT_LT(*cut, *whole);
}

}  // namespace
}  // namespace engine::sdl
