// Feeds arbitrary bytes to the JSON reader: it must answer or throw JsonError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"

namespace {

// Record holds this type both as a single member and as list elements, so one input can exercise
// nested objects as well as arrays of objects.
struct Inner {
  std::int64_t id = 0;
  std::string name;
  template <class V>
  void Visit(V& v) {
    v("id", id);
    v("name", name);
  }
};

struct Record {
  bool flag = false;
  int count = 0;
  float ratio = 0;
  std::string text;
  std::vector<Inner> items;
  Inner inner;
  template <class V>
  void Visit(V& v) {
    v("flag", flag);
    v("count", count);
    v("ratio", ratio);
    v("text", text);
    v("items", items);
    v("inner", inner);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Only JsonError counts as a proper refusal; another exception type leaves the function uncaught
  // and ends the run as a failure.
  try {
    engine::Json::Read<Record>(text);
  } catch (const engine::JsonError&) {
  }
  return 0;
}
