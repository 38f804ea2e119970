#pragma once
// Turns identifier-like names into words for display and for stored keys:
// "MatchIt" -> "Match It", "ABCTest" -> "ABC Test", "CubeBuilder2" -> "Cube Builder 2".

#include <string>
#include <string_view>

class StringExtensions {
 public:
  static std::string SplitCamelCase(std::string_view str);
};
