#include "sdk/remoteconfig/config_source.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

using Kind = ConfigSource::Kind;

TEST(ConfigSourceTest, AcceptsPathsAndWebAddressesOnly) {
  const struct {
    const char* setting;
    Kind kind;
  } cases[] = {
      {"", Kind::None},
      {"remote.json", Kind::File},
      {"/srv/lumarith/remote.json", Kind::File},
      {"configs/a://b.json", Kind::File},  // no scheme can hold a slash
      {"http://config.example/remote", Kind::Http},
      {"HTTPS://config.example/remote", Kind::Http},
      {"file:///etc/passwd", Kind::Refused},
      {"ftp://config.example/remote.json", Kind::Refused},
      {"gopher://config.example", Kind::Refused},
      {"httpx://config.example", Kind::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(ConfigSource::Parse(c.setting).kind, c.kind);
  }
}

TEST(ConfigSourceTest, DescriptionKeepsCredentialsOutOfTheLog) {
  EXPECT_EQ(
      ConfigSource::Parse("https://user:secret@config.example/v1/remote?key=abc#x").Describe(),
      "https://config.example/v1/remote");
  EXPECT_EQ(ConfigSource::Parse("http://config.example/a@b").Describe(),
            "http://config.example/a@b");
  EXPECT_EQ(ConfigSource::Parse("remote.json").Describe(), "remote.json");
}

}  // namespace
}  // namespace sdk
