#pragma once
// The start-up check of every content asset: the cube catalogue, the game types, the unlock
// requirements, the sound settings and the remote-settings defaults. Loading is forgiving (a
// field a file leaves out keeps its default, a file that does not read is skipped), so a broken
// asset would otherwise show only as odd play; the check reads each file once, strictly, and
// reports every problem it finds with the file and the field, so that a run of the app fails
// on a broken asset instead of playing around it.

#include <string>
#include <vector>

struct ContentProblem {
  // The asset's file relative to the asset root ("Game Type Assets/StandardGame.json"); the
  // asset's name when it has no file.
  std::string file;
  // The key path within the file ("families[2].members[0].codePoint"); empty for the file as
  // a whole.
  std::string field;
  std::string what;

  // "file: field: what", as the log has it.
  std::string Describe() const;
};

class ContentCheck {
 public:
  // Checks the assets under the resources root against the templates and the mixer the scene
  // has made; every problem is logged as an error. Empty when all is well.
  static std::vector<ContentProblem> Run();
};
