#pragma once
// A compiled regular expression (PCRE2 syntax) over UTF-8 text. Unicode properties apply to
// whole characters, so \p{Ll} matches "é" and \w, \d and [[:alpha:]] know non-ASCII letters.
// Text that is not valid UTF-8 is not an error: a match simply never spans the bad bytes.
//
//   Regex words("(\\p{Ll})(\\P{Ll})");
//   words.ReplaceAll("CubeBuilder2", "$1 $2");   // "Cube Builder 2"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Regex {
 public:
  // Throws RegexError with PCRE2's message and the offset in `pattern` where it went wrong.
  explicit Regex(std::string_view pattern);
  ~Regex();
  Regex(Regex&& other) noexcept;
  Regex& operator=(Regex&& other) noexcept;
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Whether the pattern matches anywhere in `text`.
  bool IsMatch(std::string_view text) const;

  // Every match, found left to right without overlap, replaced by `replacement`, in which $1,
  // $2 … (or ${12}) stand for the groups — a group that took no part in the match is empty —
  // and $$ for a dollar. An empty match still moves on by one character. Throws RegexError for
  // a replacement that names a group the pattern lacks, or a match that exhausts PCRE2's
  // backtracking limit.
  std::string ReplaceAll(std::string_view input, std::string_view replacement) const;

 private:
  // Holds the compiled code; a moved-from Regex holds none and may only be assigned or
  // destroyed.
  struct Code;
  std::unique_ptr<Code> code_;
};

}  // namespace engine
