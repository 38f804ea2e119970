#include "engine/backend/sdl/mixer_library.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::sdl {
namespace {

TEST(MixerLibraryTest, TheSystemsSoundLibraryOpensWithEveryFunction) {
  std::string why;
  const MixerLibrary* mix = MixerLibrary::Get(&why);
  ASSERT_NE(mix, nullptr) << why;
  EXPECT_EQ(MixerLibrary::Get(nullptr), mix);  // opened once, for the whole process
  EXPECT_NE(mix->openAudio, nullptr);
  EXPECT_NE(mix->volumeMusic, nullptr);
}

// Each way the library can fail is one reason, naming what is wrong, and leaves no function
// half-filled to be called.
TEST(MixerLibraryTest, ALibraryThatCannotServeIsRefusedWithItsReason) {
  struct Case {
    const char* file;
    const char* reasonNames;
  };
  const Case cases[] = {
      {"libSDL2_mixer-no-such-version.so.0", "libSDL2_mixer-no-such-version.so.0"},
      // A real library, but not the sound library: the first function it lacks is named.
      {"libm.so.6", "lacks Mix_Init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MixerLibrary library;
    std::string why;
    EXPECT_FALSE(MixerLibrary::Open(c.file, library, why));
    EXPECT_NE(why.find("sound library"), std::string::npos) << why;
    EXPECT_NE(why.find(c.reasonNames), std::string::npos) << why;
    EXPECT_EQ(library.init, nullptr);
    EXPECT_EQ(library.openAudio, nullptr);
  }
}

}  // namespace
}  // namespace engine::sdl
