#pragma once
// Data assets and templates.
//
// A data asset is a JSON file anywhere under the root; its name is the file name without
// extension ("Remote Config Settings") and its folder is the name of the folder holding it
// ("Game Type Assets"). Assets are read from disk on every load; keep what you load.
//
// A template is a named factory that builds a subtree of the scene, standing in for an authored
// prefab: the app registers them all at start, and game code instantiates them by name.
//
// A runtime reset forgets the root and every template: the app, and each test, set them up
// again.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/json.h"

namespace engine {

class SceneObject;

template <class T>
struct NamedAsset {
  std::string name;
  T value;
};

class Resources {
 public:
  // Indexes every *.json file under `root`, recursively. A missing root is logged and leaves
  // no assets; of two files with one name the first in path order wins, and the other is
  // logged.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // The text of the asset, or nullopt when no asset has that name (the caller knows whether
  // that is an error) or its file cannot be read (logged).
  static std::optional<std::string> LoadText(std::string_view name);

  // The asset read into a default T with Json::Read. An asset that does not parse is logged
  // with its file and the reason, and answers nullopt.
  template <class T>
  static std::optional<T> Load(std::string_view name) {
    const std::optional<std::string> text = LoadText(name);
    if (!text) return std::nullopt;
    try {
      return Json::Read<T>(*text);
    } catch (const JsonError& e) {
      LogParseFailure(name, e.what());
      return std::nullopt;
    }
  }

  // Every asset of the folder that parses, in file-name order; the others are logged and left
  // out.
  template <class T>
  static std::vector<NamedAsset<T>> LoadAll(std::string_view folder) {
    std::vector<NamedAsset<T>> assets;
    for (const std::string& name : AssetNames(folder))
      if (std::optional<T> value = Load<T>(name)) assets.push_back({name, std::move(*value)});
    return assets;
  }

  // The file of the asset, or nullopt when no asset has that name.
  static std::optional<std::filesystem::path> PathOf(std::string_view name);

  // The names of the folder's assets in file-name order; empty for an unknown folder.
  static std::vector<std::string> AssetNames(std::string_view folder);

  // Builds a template's subtree under `parent` and returns its top object.
  using TemplateFactory = std::function<SceneObject*(SceneObject* parent)>;
  // Registers, or replaces, the template `name`. The factory builds the subtree under the
  // parent it is given and returns its top object. A factory may instantiate other templates,
  // but must not re-register its own while it runs.
  static void RegisterTemplate(std::string name, TemplateFactory factory);
  static bool HasTemplate(std::string_view name);
  // What the template's factory returns, under `parent` (nullptr: at the scene's root);
  // nullptr, logged, for an unknown name. The template is built switched off and switched on
  // once complete, so no component's hooks run before its siblings and children exist.
  static SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr);

  // Runs a factory for Instantiate. The scene installs the builder that builds off and then
  // switches on (this folder knows no scene); with none the factory builds in place.
  using TemplateBuilder = SceneObject* (*)(const TemplateFactory& factory, SceneObject* parent);
  static void SetTemplateBuilder(TemplateBuilder builder) { templateBuilder_ = builder; }

 private:
  static void LogParseFailure(std::string_view name, std::string_view reason);

  static inline TemplateBuilder templateBuilder_ = nullptr;
};

}  // namespace engine
