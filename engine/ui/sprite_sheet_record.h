#pragma once
// A sprite sheet's JSON file as records (see sprite_sheet.h for the format): what the game reads
// and what the media tool writes and checks. A field the file leaves out stays at kAbsent, which
// no valid sheet holds, so a reader can tell it from a zero.

#include <string>
#include <vector>

namespace engine {

struct SpriteSheetRecord {
  static constexpr int kAbsent = -1;

  struct Sprite {
    std::string name;
    int x = kAbsent;
    int y = kAbsent;
    int w = kAbsent;
    int h = kAbsent;
    std::vector<int> border;
    template <class V>
    void Visit(V& v) {
      v("name", name);
      v("x", x);
      v("y", y);
      v("w", w);
      v("h", h);
      v("border", border);
    }
  };

  std::string texture;
  int width = kAbsent;
  int height = kAbsent;
  std::vector<Sprite> sprites;
  template <class V>
  void Visit(V& v) {
    v("texture", texture);
    v("width", width);
    v("height", height);
    v("sprites", sprites);
  }
};

}  // namespace engine
