/*
 * Indexes the JSON files under a root and hands out their text, and keeps a table of factories
 * that build scene subtrees. SetRoot walks the disk and fills two maps in the runtime's State:
 * asset name to file, and folder name to asset names. Later lookups go through those maps alone,
 * so a file added afterwards stays unknown until SetRoot is called again, while contents are read
 * afresh on each load. Templates sit in the same State but do not depend on the root.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct State {
  std::filesystem::path root;
  // Keyed by file name without extension. The transparent std::less<> lets a string_view be looked
  // up without building a string.
  std::map<std::string, std::filesystem::path, std::less<>> paths;
  // Asset names per folder, in file-name order.
  std::map<std::string, std::vector<std::string>, std::less<>> folders;
  std::map<std::string, Resources::TemplateFactory, std::less<>> templates;
};

// The runtime's assets and templates.
State& GetState() {
  return Runtime::Current().Get<State>();
}

// Far beyond any data asset (the largest we ship is a few hundred kilobytes); a larger file is
// damage, and reading it whole would stall the start.
constexpr std::size_t kMostAssetBytes = 64 * 1024 * 1024;

// Every .json file under `root`, following linked folders (content is often linked in from
// elsewhere) but never into a folder already walked, so a link back up cannot loop.
std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::set<fs::path> walked;
  std::error_code error;
  // Canonical paths have their links resolved, so two routes to one folder compare equal. The root
  // goes in first, so that a link straight back to it is caught the first time it is met.
  walked.insert(fs::canonical(root, error));
  fs::recursive_directory_iterator it(root,
                                      fs::directory_options::skip_permission_denied |
                                          fs::directory_options::follow_directory_symlink,
                                      error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code entryError;
    if (it->is_directory(entryError)) {
      if (!walked.insert(fs::canonical(it->path(), entryError)).second) {
        Log::Warning("Resources: " + it->path().string() +
                     " links to a folder already read; it is not read again");
        // Must come before the loop's increment, which would otherwise step into the folder.
        it.disable_recursion_pending();
      }
      continue;
    }
    if (it->path().extension() != ".json") continue;
    if (it->is_regular_file(entryError)) {
      files.push_back(it->path());
    } else {
      Log::Error("Resources: " + it->path().string() + " is not a regular file; it is ignored");
    }
  }
  if (error) Log::Error("Resources: could not list " + root.string() + ": " + error.message());
  // Directory order is unspecified; sorting by path settles which of two files with one name
  // SetRoot keeps.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
  State& state = GetState();
  state.root = root;
  // Cleared before the root is checked, so a bad root leaves no assets of the previous one behind.
  state.paths.clear();
  state.folders.clear();
  std::error_code error;
  if (!std::filesystem::is_directory(root, error)) {
    Log::Error("Resources: the asset root " + root.string() + " is not a folder");
    return;
  }

  std::vector<std::filesystem::path> indexed;
  for (const std::filesystem::path& file : JsonFilesUnder(root)) {
    std::string name = file.stem().string();
    const auto [at, added] = state.paths.emplace(name, file);
    if (!added) {
      Log::Warning("Resources: " + file.string() + " is ignored; asset '" + name + "' is already " +
                   at->second.string());
      continue;
    }
    indexed.push_back(file);
  }
  // Path order will not do for the folder lists, as folders with one name in different places
  // share a list: F/a.json comes before More/F/0.json by path, but 0.json comes first by file
  // name. Stems are unique here, so there are no ties.
  std::sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  for (const std::filesystem::path& file : indexed)
    state.folders[file.parent_path().filename().string()].push_back(file.stem().string());
}

const std::filesystem::path& Resources::Root() {
  return GetState().root;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  const State& state = GetState();
  const auto found = state.paths.find(name);
  if (found == state.paths.end()) return std::nullopt;
  std::string text;
  std::string why;
  if (RegularFile::Read(found->second, kMostAssetBytes, text, why) !=
      RegularFile::Outcome::Opened) {
    Log::Error("Resources: cannot read asset '" + std::string(name) + "' from " +
               found->second.string() + (why.empty() ? ": it is gone" : ": it " + why));
    return std::nullopt;
  }
  return text;
}

std::optional<std::filesystem::path> Resources::PathOf(std::string_view name) {
  const State& state = GetState();
  const auto found = state.paths.find(name);
  if (found == state.paths.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> Resources::AssetNames(std::string_view folder) {
  const State& state = GetState();
  const auto found = state.folders.find(folder);
  return found == state.folders.end() ? std::vector<std::string>() : found->second;
}

void Resources::LogParseFailure(std::string_view name, std::string_view reason) {
  const State& state = GetState();
  const auto found = state.paths.find(name);
  const std::string file = found == state.paths.end() ? "?" : found->second.string();
  Log::Error("Resources: asset '" + std::string(name) + "' (" + file +
             ") does not parse: " + std::string(reason));
}

void Resources::RegisterTemplate(std::string name, TemplateFactory factory) {
  // Calling an empty std::function throws, so it is refused here; a template already under that
  // name stays.
  if (!factory) {
    Log::Error("Resources: template '" + name + "' has no factory; not registered");
    return;
  }
  GetState().templates.insert_or_assign(std::move(name), std::move(factory));
}

bool Resources::HasTemplate(std::string_view name) {
  return GetState().templates.contains(name);
}

SceneObject* Resources::Instantiate(std::string_view name, SceneObject* parent) {
  const State& state = GetState();
  const auto found = state.templates.find(name);
  if (found == state.templates.end()) {
    Log::Error("Resources: no template named '" + std::string(name) + "'");
    return nullptr;
  }
  // A reference into the map: entries do not move when others are added, so the factory may
  // register or instantiate other templates as it runs. Replacing its own entry would overwrite
  // the function being executed.
  const TemplateFactory& factory = found->second;
  return templateBuilder_ ? templateBuilder_(factory, parent) : factory(parent);
}

}  // namespace engine
