/*
 * Exercises the asset index, the typed loading on top of it and the template table, with real
 * files in a temporary folder. An asset test writes its files, points SetRoot at them and checks
 * the answers and often what was logged. Where the LogCapture starts matters: before SetRoot to
 * see what indexing reports, after it to judge the lookups alone.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/testing/damaged_files.h"
#include "engine/testing/temp_folder.h"

namespace engine {
namespace {

// The defaults are not zero or empty, so a field missing from the JSON can be told from one that
// was read.
struct Speed {
  int value = 1;
  std::string unit = "m/s";
  template <class V>
  void Visit(V& v) {
    v("value", value);
    v("unit", unit);
  }
};

// Never dereferenced: the registry only carries the pointer.
SceneObject* FakeObject(int& storage) {
  return reinterpret_cast<SceneObject*>(&storage);
}

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override { RuntimeReset::RunAll(); }
  // Needed after the test too: a registered template may hold a lambda that captures the test's
  // locals by reference, and those are gone by now.
  void TearDown() override { RuntimeReset::RunAll(); }

  void Write(const std::filesystem::path& relative, const std::string& text) {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before SetRoot or a load looks at it.
    std::ofstream(file, std::ios::binary) << text;
  }

  TempFolder temp_{"lumarith-resources"};
  // Initialised from temp_, so it has to be declared after it.
  std::filesystem::path root_ = temp_.path();
};

TEST_F(ResourcesTest, IndexesEveryJsonFileUnderTheRootByName) {
  Write("Remote Config Settings.json", R"({"value":1})");
  Write("a/b/c/Deep Asset.json", R"({"value":2})");
  Write("a/notes.txt", "not an asset");
  // An empty file is still an asset: its text is "", which differs from the nullopt of an unknown
  // name.
  Write("a/Empty.json", "");
  Resources::SetRoot(root_);
  LogCapture log;

  EXPECT_EQ(Resources::LoadText("Remote Config Settings"), R"({"value":1})");
  EXPECT_EQ(Resources::LoadText("Deep Asset"), R"({"value":2})");
  EXPECT_EQ(Resources::LoadText("Empty"), "");
  EXPECT_EQ(Resources::LoadText("notes"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("Missing"), std::nullopt);
  EXPECT_EQ(Resources::Root(), root_);
  EXPECT_EQ(Resources::PathOf("Deep Asset"), root_ / "a/b/c/Deep Asset.json");
  EXPECT_EQ(Resources::PathOf("notes"), std::nullopt);
  EXPECT_TRUE(log.entries().empty()) << "an absent asset is for the caller to judge";
}

TEST_F(ResourcesTest, LoadParsesAndLogsAnAssetThatDoesNot) {
  // Speed has no "extra" and the text gives no "unit": the first is ignored, the second keeps its
  // default.
  Write("Data/Good.json", R"({"value":7,"extra":true})");
  Write("Data/Bad Type.json", R"({"value":"fast"})");
  Write("Data/Broken.json", R"({"value":)");
  Resources::SetRoot(root_);
  LogCapture log;

  const std::optional<Speed> good = Resources::Load<Speed>("Good");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->value, 7);
  EXPECT_EQ(good->unit, "m/s");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  EXPECT_FALSE(Resources::Load<Speed>("Bad Type"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad Type.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'value' expects an integer"));
  EXPECT_FALSE(Resources::Load<Speed>("Broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "malformed"));
  EXPECT_FALSE(Resources::Load<Speed>("Missing"));
  // One for Bad Type and one for Broken; the missing asset adds none.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Whatever stands under an asset's name, the start neither waits on it (a pipe), reads it for
// ever (a device) or whole (a huge file), nor crashes on its text; each is logged with its path.
TEST_F(ResourcesTest, EveryDamagedFileIsLoggedAndNeverStallsTheStart) {
  std::filesystem::create_directories(root_ / "Data");
  const std::vector<DamagedFile> damaged =
      MakeDamagedFiles(root_ / "Data", R"({"value":7,"unit":"km/h"})", ".json");
  // Starts before SetRoot, because a file that is not regular is reported during indexing, while
  // others are reported when they are read or parsed.
  LogCapture log;
  Resources::SetRoot(root_);
  for (const DamagedFile& file : damaged) {
    SCOPED_TRACE(file.kind);
    const std::string name = file.path.stem().string();
    const std::optional<Speed> speed = Resources::Load<Speed>(name);
    // A folder is walked into like any folder, whatever its name says.
    if (file.mayStillRead || file.kind == "folder") continue;
    // These can be read, and it is their text that does not parse, so only Load is checked.
    if (file.kind.starts_with("cut") || file.kind == "empty") {
      EXPECT_FALSE(speed);
    } else {
      // The others must fail one step earlier, without yielding even their text.
      EXPECT_FALSE(Resources::LoadText(name));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.path.string()));
  }
}

// Content linked in from elsewhere is read like the rest; a link back up is read once.
TEST_F(ResourcesTest, ALinkedFolderIsReadAndALinkBackUpIsNotLoopedThrough) {
  TempFolder elsewhere("lumarith-linked");
  std::ofstream(elsewhere.path() / "Linked Asset.json") << R"({"value":3})";
  std::filesystem::create_directory_symlink(elsewhere.path(), root_ / "Linked");
  Write("a/Own.json", R"({"value":1})");
  // Resolves to the root, which is in the walked set from the start. Were it entered, Own.json
  // would turn up again as a/Loop/a/Own.json and be warned about as a duplicate.
  std::filesystem::create_directory_symlink(root_, root_ / "a" / "Loop");
  LogCapture log;
  Resources::SetRoot(root_);
  EXPECT_EQ(Resources::LoadText("Linked Asset"), R"({"value":3})");
  EXPECT_EQ(Resources::LoadText("Own"), R"({"value":1})");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loop"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the loop is reported once, no asset twice";
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderInFileNameOrderAndSkipsFailures) {
  Write("Game Type Assets/b.json", R"({"value":3})");
  Write("Game Type Assets/a.json", R"({"value":2})");
  Write("Game Type Assets/a b.json", R"({"value":1})");
  Write("Game Type Assets/broken.json", "{");
  Write("Game Type Assets/Nested/c.json", R"({"value":9})");
  // Shares its list with the other folder of that name, and comes first because "0.json" sorts
  // first. Nested/c.json belongs to "Nested" alone.
  Write("More/Game Type Assets/0.json", R"({"value":0})");
  Resources::SetRoot(root_);
  LogCapture log;

  std::vector<std::pair<std::string, int>> loaded;
  for (const auto& asset : Resources::LoadAll<Speed>("Game Type Assets"))
    loaded.emplace_back(asset.name, asset.value.value);
  // "a b.json" sorts before "a.json": the order is by file name, not by asset name.
  const std::vector<std::pair<std::string, int>> expected = {
      {"0", 0}, {"a b", 1}, {"a", 2}, {"b", 3}};
  EXPECT_EQ(loaded, expected);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json"));
  EXPECT_EQ(Resources::LoadAll<Speed>("Nested").size(), 1u);
  EXPECT_TRUE(Resources::LoadAll<Speed>("No Such Folder").empty());
}

TEST_F(ResourcesTest, TheFirstOfTwoSameNamedFilesWins) {
  Write("a/Twin.json", R"({"value":1})");
  Write("b/Twin.json", R"({"value":2})");
  LogCapture log;
  Resources::SetRoot(root_);
  EXPECT_EQ(Resources::Load<Speed>("Twin")->value, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "b/Twin.json"));
  // The losing file is left out of its folder's list too, so "b" has no list at all.
  EXPECT_EQ(Resources::AssetNames("b"), std::vector<std::string>());
}

TEST_F(ResourcesTest, SettingAnotherRootForgetsTheOldOne) {
  Write("one/Only Here.json", "{}");
  Resources::SetRoot(root_ / "one");
  // Shows that the first root was indexed, so the failed lookup below means forgotten and not
  // never found.
  EXPECT_TRUE(Resources::LoadText("Only Here"));
  LogCapture log;
  Resources::SetRoot(root_ / "missing");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing"));
  EXPECT_FALSE(Resources::LoadText("Only Here"));
}

TEST_F(ResourcesTest, TemplatesPassTheParentThroughAndAnswerTheirObject) {
  int parentStorage = 0;
  int madeStorage = 0;
  SceneObject* const parent = FakeObject(parentStorage);
  SceneObject* const made = FakeObject(madeStorage);
  // Starts as a pointer neither check below expects, so they pass only if the factory ran.
  SceneObject* seenParent = made;
  Resources::RegisterTemplate("ComboTextTemplate", [&](SceneObject* p) {
    seenParent = p;
    return made;
  });

  EXPECT_TRUE(Resources::HasTemplate("ComboTextTemplate"));
  EXPECT_EQ(Resources::Instantiate("ComboTextTemplate", parent), made);
  EXPECT_EQ(seenParent, parent);
  EXPECT_EQ(Resources::Instantiate("ComboTextTemplate"), made);
  EXPECT_EQ(seenParent, nullptr);

  // The new factory answers its parent where the old one answered `made`, which tells the two
  // apart.
  Resources::RegisterTemplate("ComboTextTemplate", [](SceneObject* p) { return p; });
  EXPECT_EQ(Resources::Instantiate("ComboTextTemplate", parent), parent);

  LogCapture log;
  EXPECT_FALSE(Resources::HasTemplate("Missing"));
  EXPECT_EQ(Resources::Instantiate("Missing", parent), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no template named 'Missing'"));
}

TEST_F(ResourcesTest, ARuntimeResetForgetsTheRootAndEveryTemplate) {
  Write("Kept.json", "{}");
  Resources::SetRoot(root_);
  Resources::RegisterTemplate("T", [](SceneObject* p) { return p; });
  RuntimeReset::RunAll();
  EXPECT_FALSE(Resources::HasTemplate("T"));
  // Kept.json is still on disk, so it is the loss of the index that makes this lookup fail.
  EXPECT_FALSE(Resources::LoadText("Kept"));
  EXPECT_TRUE(Resources::Root().empty());
}

}  // namespace
}  // namespace engine
