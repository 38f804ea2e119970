#pragma once
// One design in the player's collection, as it is stored: in the collection's own record and in
// the cloud copy of the progress alike. The keys and their order are the stored format.

#include <cstdint>
#include <string>

struct CollectedItem {
  std::string familyName;
  int familyIndex = 0;
  std::int64_t _dateDiscovered = 0;  // packed date
  int qty = 0;

  template <class V>
  void Visit(V& v) {
    v("familyName", familyName);
    v("familyIndex", familyIndex);
    v("_dateDiscovered", _dateDiscovered);
    v("qty", qty);
  }

  bool operator==(const CollectedItem&) const = default;
};
