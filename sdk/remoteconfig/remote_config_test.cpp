/*
 * Drives the remote-configuration client through its public calls against local files, canned
 * loopback HTTP servers and no source at all, then judges the response, the configuration in
 * force, the cache file and the log. The fixture's Fetch makes a whole round: configure,
 * subscribe, ask, wait for the worker, then step the world once so that the frame tick delivers.
 * Restart replaces the world, and with it everything the client remembers, while the user data
 * folder and its cache file stay. A case therefore has to configure and subscribe again after each
 * Restart.
 */
#include "sdk/remoteconfig/remote_config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/core/user_data.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/temp_folder.h"
#include "engine/time/game_time.h"
#include "sdk/remoteconfig/test_http_server.h"

namespace sdk {
namespace {

using engine::LogLevel;
using testing::LoopbackSocket;
using testing::OneShotHttpServer;

// The default values and the order of the Visit calls show up byte for byte in the request body
// the HTTP case expects, as {"level":3,"locale":"de"}, so changing either breaks that comparison.
struct PlayerAttributes {
  int level = 3;
  std::string locale = "de";
  template <class V>
  void Visit(V& v) {
    v("level", level);
    v("locale", locale);
  }
};

struct BuildAttributes {
  std::string version = "0.1.0";
  template <class V>
  void Visit(V& v) {
    v("version", version);
  }
};

constexpr const char* kGoodAnswer = R"({"RemoteSettings":{"MaxBonusLevel":20}})";
// The value under kGoodAnswer's key, compared as text and not as parsed JSON, so spacing counts.
constexpr const char* kGoodSettings = R"({"MaxBonusLevel":20})";

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the world is built, so nothing it reads or writes at its start can land in
    // another folder. TearDown goes the other way round: the world ends while the folder is still
    // set.
    engine::UserData::SetFolder(folder_);
    ::setenv("no_proxy", "127.0.0.1", 1);  // a developer's proxy must not stand in the way
    world_.emplace();
  }

  void TearDown() override {
    world_.reset();
    engine::UserData::SetFolder({});
  }

  // The next run of the game: everything in memory is gone, the user data folder stays.
  void Restart() {
    world_.reset();
    world_.emplace();
  }

  // One fetch as the game makes it, delivered by the next frame.
  ConfigResponse Fetch(RemoteConfigOptions options) {
    RemoteConfig::Configure(std::move(options));
    std::vector<ConfigResponse> responses;
    // Declared after the vector its listener captures by reference, so it is destroyed first.
    const engine::Subscription subscription = RemoteConfig::FetchCompleted.Add(
        [&](const ConfigResponse& response) { responses.push_back(response); });
    RemoteConfig::FetchConfigs(PlayerAttributes{}, BuildAttributes{});
    EXPECT_TRUE(responses.empty()) << "delivered inside the call that asked";
    // Only the worker is waited for here; delivery still needs the main thread. With the worker
    // done, the single Step below is enough, however slow the source was.
    RemoteConfig::WaitForFetch();
    EXPECT_TRUE(responses.empty()) << "delivered before the main thread polled";
    world_->Step();
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_FALSE(RemoteConfig::IsFetching());
    // The EXPECT above records a failure but does not return, so an empty vector can get here and
    // front() on it would be undefined.
    return responses.empty() ? ConfigResponse{} : responses.front();
  }
  ConfigResponse Fetch(const std::string& source) {
    RemoteConfigOptions options;
    options.source = source;
    return Fetch(std::move(options));
  }

  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = folder_ / name;
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the path is returned. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  }
  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path CacheFile() const { return folder_ / RemoteConfig::kCacheFileName; }
  // The fallback "-" is not valid JSON, so it cannot be mistaken for a loaded value: seeing it
  // means that no settings are in force.
  std::string Settings() const { return RemoteConfig::appConfig().GetJson("RemoteSettings", "-"); }

  engine::LogCapture log_;
  engine::TempFolder temp_{"lumarith-remoteconfig"};
  // Initialised from temp_, which therefore has to be declared first. world_ comes last so that it
  // is destroyed before the folder and the log capture.
  std::filesystem::path folder_ = temp_.path();
  std::optional<engine::HeadlessWorld> world_;
};

TEST_F(RemoteConfigTest, WithoutASourceOnlyTheDefaultsApply) {
  const ConfigResponse response = Fetch("");
  EXPECT_EQ(response.origin, ConfigOrigin::Default);
  EXPECT_EQ(response.status, ConfigStatus::NoSource);
  EXPECT_EQ(Settings(), "-");
  EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

TEST_F(RemoteConfigTest, AFileSourceAnswersRemoteAndIsKeptForARunWithoutIt) {
  const std::filesystem::path file = Write("remote.json", kGoodAnswer);
  ConfigResponse response = Fetch(file.string());
  EXPECT_EQ(response.origin, ConfigOrigin::Remote);
  EXPECT_EQ(response.status, ConfigStatus::Success);
  EXPECT_EQ(Settings(), kGoodSettings);

  // Without a new run the failed fetch would leave the loaded answer in force with origin Remote,
  // and the cache would not be read.
  Restart();
  std::filesystem::remove(file);
  response = Fetch(file.string());
  EXPECT_EQ(response.origin, ConfigOrigin::Cached);
  // Status tells how this fetch went and origin where the configuration in force came from, so
  // Failed goes together with Cached.
  EXPECT_EQ(response.status, ConfigStatus::Failed);
  EXPECT_EQ(Settings(), kGoodSettings);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "remote.json"));
}

TEST_F(RemoteConfigTest, AnHttpSourceIsSentTheAttributesAndItsAnswerJudged) {
  // The server error carries a good body, so the status code alone must fail it. The oversized
  // body is well-formed JSON of 8 + 4096 + 2 = 4106 bytes against a limit of 1024, so only its
  // size can be the reason.
  const struct {
    const char* name;
    int status;
    std::string body;
    std::size_t maxBytes;
    ConfigStatus expected;
    LogLevel level;  // of the failure's log line
    const char* logged;
  } cases[] = {
      {"good", 200, kGoodAnswer, 1024, ConfigStatus::Success, LogLevel::Info, "origin remote"},
      {"server error", 500, kGoodAnswer, 1024, ConfigStatus::Failed, LogLevel::Warning, "500"},
      {"malformed", 200, R"({"RemoteSettings":)", 1024, ConfigStatus::Failed, LogLevel::Error,
       "malformed"},
      {"not an object", 200, "[1]", 1024, ConfigStatus::Failed, LogLevel::Error, "malformed"},
      {"too large", 200, std::string(R"({"pad":")") + std::string(4096, 'x') + "\"}", 1024,
       ConfigStatus::Failed, LogLevel::Warning, "larger than 1024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Restart keeps the folder, so the cache left by the good case would turn the Default expected
    // of the later failures into Cached.
    std::filesystem::remove(CacheFile());
    log_.Clear();
    OneShotHttpServer server(testing::HttpResponse(c.status, c.body));
    RemoteConfigOptions options;
    options.source = server.Url();
    options.maxResponseBytes = c.maxBytes;

    const ConfigResponse response = Fetch(options);
    EXPECT_EQ(response.status, c.expected);
    EXPECT_TRUE(log_.Contains(c.level, c.logged));
    const bool good = c.expected == ConfigStatus::Success;
    EXPECT_EQ(response.origin, good ? ConfigOrigin::Remote : ConfigOrigin::Default);
    EXPECT_EQ(Settings(), good ? kGoodSettings : "-");
    EXPECT_EQ(std::filesystem::exists(CacheFile()), good);

    // Request joins the server's thread first, so the text is complete and no longer being written
    // when it is read.
    EXPECT_TRUE(server.Request().starts_with("POST /config HTTP/1.1\r\n"));
    EXPECT_NE(server.Request().find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_EQ(
        server.RequestBody(),
        R"({"userAttributes":{"level":3,"locale":"de"},"appAttributes":{"version":"0.1.0"}})");
  }
}

TEST_F(RemoteConfigTest, AServerThatIsDownLeavesTheAnswerOfAnEarlierRun) {
  {
    OneShotHttpServer server(testing::HttpResponse(200, kGoodAnswer));
    EXPECT_EQ(Fetch(server.Url()).origin, ConfigOrigin::Remote);
  }
  Restart();
  const LoopbackSocket down;  // bound, never listening: every connection is refused
  // The port normally differs from the first server's, so this also shows that a kept answer is
  // not tied to the address it came from.
  const ConfigResponse response = Fetch(down.Url());
  EXPECT_EQ(response.origin, ConfigOrigin::Cached);
  EXPECT_EQ(response.status, ConfigStatus::Failed);
  EXPECT_FALSE(response.error.empty());
  EXPECT_EQ(Settings(), kGoodSettings);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "failed"));
}

TEST_F(RemoteConfigTest, AMalformedAnswerIsLoggedAndChangesNothing) {
  const std::filesystem::path file = Write("remote.json", kGoodAnswer);
  ASSERT_EQ(Fetch(file.string()).origin, ConfigOrigin::Remote);
  const std::string cached = ReadBytes(CacheFile());

  Write("remote.json", R"({"RemoteSettings":{"MaxBonusLevel":)");
  ConfigResponse response = Fetch(file.string());
  EXPECT_EQ(response.status, ConfigStatus::Failed);
  EXPECT_EQ(response.origin, ConfigOrigin::Remote);  // what is in force still came from there
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "malformed"));
  EXPECT_EQ(Settings(), kGoodSettings);
  EXPECT_EQ(ReadBytes(CacheFile()), cached);

  Restart();
  // The source is as broken as before, but this run has nothing loaded yet: the failure that left
  // Remote in force above now falls back to the cache.
  response = Fetch(file.string());
  EXPECT_EQ(response.origin, ConfigOrigin::Cached);
  EXPECT_EQ(Settings(), kGoodSettings);
}

TEST_F(RemoteConfigTest, AnUnsupportedSchemeIsRefused) {
  const std::filesystem::path file = Write("remote.json", kGoodAnswer);
  for (const std::string& source : {"file://" + file.string(), std::string("ftp://127.0.0.1/x")}) {
    SCOPED_TRACE(source);
    Restart();
    log_.Clear();
    const ConfigResponse response = Fetch(source);
    EXPECT_EQ(response.status, ConfigStatus::Failed);
    EXPECT_EQ(response.origin, ConfigOrigin::Default);
    EXPECT_EQ(Settings(), "-");
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "refused"));
  }
}

// The check stands for the game's reading of its settings: an answer it cannot read at all is a
// failed fetch, changes nothing and is never kept, and an old cache it cannot read is ignored.
TEST_F(RemoteConfigTest, AnAnswerTheCheckRefusesIsAFailureAndIsNeverKept) {
  // A missing key reads as "{}" and passes. Otherwise the first character decides: a JSON string
  // starts with a quote, 20 with a digit and null with n, so all three are refused. It captures
  // nothing, as a check that runs on the worker thread should.
  const auto settingsMustBeAnObject = [](const AppConfig& answer) -> std::string {
    const std::string settings = answer.GetJson("RemoteSettings", "{}");
    return settings.starts_with('{') ? "" : "\"RemoteSettings\" is not an object";
  };
  struct Case {
    const char* name;
    const char* answer;
    bool accepted;
  };
  const Case cases[] = {
      {"settings as an object", kGoodAnswer, true},
      {"settings sent as a JSON string", R"({"RemoteSettings":"{\"MaxBonusLevel\":20}"})", false},
      {"settings as a number", R"({"RemoteSettings":20})", false},
      {"settings as null", R"({"RemoteSettings":null})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    log_.Clear();
    std::filesystem::remove(CacheFile());
    const std::filesystem::path file = Write("remote.json", c.answer);
    RemoteConfigOptions options;
    options.source = file.string();
    options.checkAnswer = settingsMustBeAnObject;

    ConfigResponse response = Fetch(options);
    EXPECT_EQ(response.status, c.accepted ? ConfigStatus::Success : ConfigStatus::Failed);
    EXPECT_EQ(response.origin, c.accepted ? ConfigOrigin::Remote : ConfigOrigin::Default);
    EXPECT_EQ(std::filesystem::exists(CacheFile()), c.accepted) << "kept a refused answer";
    EXPECT_EQ(log_.Contains(LogLevel::Error, "is not an object"), !c.accepted);

    // A cache written before the check existed is judged the same way.
    Write(RemoteConfig::kCacheFileName, c.answer);
    // With the source gone and the memory cleared, the cache file just written is the only place
    // an answer can come from.
    std::filesystem::remove(file);
    Restart();
    response = Fetch(options);
    EXPECT_EQ(response.origin, c.accepted ? ConfigOrigin::Cached : ConfigOrigin::Default);
  }
}

// With no source there is nothing to wait for: the completion comes in the frame after the
// fetch was asked for, every time, without anyone waiting for a worker.
TEST_F(RemoteConfigTest, WithoutASourceTheFetchCompletesOnTheNextFrame) {
  struct AsksInTick : engine::Component {
    int atFrame = 0;
    void OnTick() override {
      if (static_cast<int>(engine::Time::frameCount()) == atFrame)
        RemoteConfig::FetchConfigsJson("{}", "{}");
    }
  };
  // Frame 0 asks from outside any tick, before the first step; 1 and 5 ask from within a
  // component's tick. The 50 runs of each would expose a completion that depends on thread timing.
  for (const int askAtFrame : {0, 1, 5}) {
    for (int run = 0; run < 50; ++run) {
      SCOPED_TRACE(::testing::Message() << "asked at frame " << askAtFrame << ", run " << run);
      Restart();
      std::vector<std::uint64_t> completedAt;
      const engine::Subscription subscription = RemoteConfig::FetchCompleted.Add(
          [&](const ConfigResponse&) { completedAt.push_back(engine::Time::frameCount()); });
      if (askAtFrame == 0) {
        RemoteConfig::FetchConfigsJson("{}", "{}");
      } else {
        engine::SceneObject::Create("asker")->AddComponent<AsksInTick>()->atFrame = askAtFrame;
      }
      EXPECT_TRUE(completedAt.empty()) << "delivered inside the call that asked";
      // Asked at frame 5, the completion is due at frame 6 and the world runs 8 steps. The two
      // spare frames would reveal a second delivery.
      world_->Steps(askAtFrame + 3);
      ASSERT_EQ(completedAt, std::vector<std::uint64_t>{std::uint64_t(askAtFrame) + 1});
    }
  }
}

TEST_F(RemoteConfigTest, ASecondFetchWhileOneRunsIsDropped) {
  RemoteConfig::Configure({.source = Write("remote.json", kGoodAnswer).string()});
  int completions = 0;
  const engine::Subscription subscription =
      RemoteConfig::FetchCompleted.Add([&](const ConfigResponse&) { ++completions; });
  RemoteConfig::FetchConfigsJson("{}", "{}");
  // Nothing has polled since the first call, so that fetch still counts as running even if its
  // worker has already finished; the warning does not depend on timing.
  RemoteConfig::FetchConfigsJson("{}", "{}");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "already running"));

  RemoteConfig::WaitForFetch();
  EXPECT_TRUE(RemoteConfig::Poll());  // code without a ticking world delivers it itself
  EXPECT_FALSE(RemoteConfig::Poll());
  // The delayed call scheduled by the fetch may still be pending after the manual Poll. These
  // frames let it run and show that it does not raise the event again.
  world_->Steps(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(RemoteConfig::origin(), ConfigOrigin::Remote);
}

}  // namespace
}  // namespace sdk
