/*
 * Checks the configuration getters against one sample answer that holds a value of each JSON kind.
 * A table lists what the getters must return for each key, so both the matching kind and the
 * fallback for the others are covered. Further tests cover raw JSON access, key order, text that
 * must be refused and the empty configuration.
 */
#include "sdk/remoteconfig/app_config.h"

#include <gtest/gtest.h>

#include <string>

namespace sdk {
namespace {

constexpr const char* kAnswer =
    R"({"name":"winter","level":42,"huge":9000000000,"ratio":2.5,"whole":2.0,"on":true,)"
    R"("nothing":null,"RemoteSettings":{"MaxBonusLevel":20,"Rewards":[1,2]}})";

// Returns a value, so gtest's ASSERT macros cannot be used here. A failed parse is recorded, and
// an empty configuration lets the test carry on.
AppConfig Parsed() {
  std::string error;
  std::optional<AppConfig> config = AppConfig::Parse(kAnswer, error);
  EXPECT_TRUE(config) << error;
  return config.value_or(AppConfig());
}

// One row of expected results; "fb", -1 and false are the fallbacks passed in, so those values
// mean the getter declined.
struct Case {
  const char* key;
  std::string text;  // GetString(key, "fb")
  int integer;       // GetInt(key, -1)
  float number;      // GetFloat(key, -1)
  bool flag;         // GetBool(key, false)
};

TEST(AppConfigTest, EachGetterAnswersItsKindOrTheFallback) {
  const AppConfig config = Parsed();
  const Case cases[] = {
      {"name", "winter", -1, -1.0f, false},
      {"level", "fb", 42, 42.0f, false},
      {"huge", "fb", -1, 9e9f, false},  // too large for an int
      {"ratio", "fb", -1, 2.5f, false},
      {"whole", "fb", -1, 2.0f, false},  // a fraction is never an integer
      {"on", "fb", -1, -1.0f, true},
      {"nothing", "fb", -1, -1.0f, false},
      {"RemoteSettings", "fb", -1, -1.0f, false},
      {"absent", "fb", -1, -1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(config.GetString(c.key, "fb"), c.text);
    EXPECT_EQ(config.GetInt(c.key, -1), c.integer);
    EXPECT_FLOAT_EQ(config.GetFloat(c.key, -1.0f), c.number);
    EXPECT_EQ(config.GetBool(c.key, false), c.flag);
  }
  // The same number that GetInt declines fits in 64 bits.
  EXPECT_EQ(config.GetLong("huge", -1), 9000000000);
  // The table only uses false as the fallback, so this shows that a true one is honoured.
  EXPECT_TRUE(config.GetBool("absent", true));
}

TEST(AppConfigTest, GetJsonGivesAnyValueAsTextAndTheFallbackOnlyWhenAbsent) {
  const AppConfig config = Parsed();
  EXPECT_EQ(config.GetJson("RemoteSettings", "{}"), R"({"MaxBonusLevel":20,"Rewards":[1,2]})");
  EXPECT_EQ(config.GetJson("name", "{}"), R"("winter")");
  // A key that holds null is present, so its text is returned and not the fallback.
  EXPECT_EQ(config.GetJson("nothing", "{}"), "null");
  EXPECT_EQ(config.GetJson("absent", R"({"x":1})"), R"({"x":1})");
  // Sorted keys would put "RemoteSettings" first, since capitals sort before small letters, so
  // these two checks show that the original order is kept.
  EXPECT_EQ(config.Keys().front(), "name");
  EXPECT_EQ(config.Keys().back(), "RemoteSettings");
}

TEST(AppConfigTest, RefusesTextThatIsNoConfiguration) {
  // With 200 levels, plus the object around them below, this exceeds the limit of 128 although it
  // is well-formed JSON.
  const std::string tooDeep = std::string(200, '[') + std::string(200, ']');
  for (const std::string& text : {std::string(""), std::string("{\"a\":"), std::string("[1,2]"),
                                  std::string("\"text\""), std::string("{\"a\":1} trailing"),
                                  std::string("{\"a\":\"\xff\"}"), "{\"a\":" + tooDeep + "}"}) {
    SCOPED_TRACE(text.substr(0, 20));
    // A new string for each text, so an earlier reason cannot satisfy the check that one was
    // given.
    std::string error;
    EXPECT_FALSE(AppConfig::Parse(text, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(AppConfigTest, AnEmptyConfigurationAnswersEveryFallback) {
  const AppConfig config;
  EXPECT_FALSE(config.Has("RemoteSettings"));
  EXPECT_EQ(config.GetJson("RemoteSettings", "defaults"), "defaults");
  EXPECT_EQ(config.GetInt("level", 7), 7);
  // An empty configuration still prints as an object, so Parse would accept its text.
  EXPECT_EQ(config.Text(), "{}");
}

}  // namespace
}  // namespace sdk
