#include "engine/text/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace engine {
namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(code, buffer, sizeof(buffer));
  if (length < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// An empty view may carry a null pointer, which this PCRE2 refuses even with a zero length.
PCRE2_SPTR Units(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : "");
}

struct MatchData {
  explicit MatchData(const pcre2_code* code)
      : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
    if (!data) throw std::bad_alloc();
  }
  ~MatchData() { pcre2_match_data_free(data); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  pcre2_match_data* data;
};

}  // namespace

struct Regex::Code {
  explicit Code(pcre2_code* compiled) : code(compiled) {}
  ~Code() { pcre2_code_free(code); }
  Code(const Code&) = delete;
  Code& operator=(const Code&) = delete;
  pcre2_code* code;
};

Regex::Regex(std::string_view pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // MATCH_INVALID_UTF lets bad bytes in a subject fail to match instead of failing the call.
  pcre2_code* compiled =
      pcre2_compile(Units(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF,
                    &error, &offset, nullptr);
  if (!compiled)
    throw RegexError("Regex: " + ErrorText(error) + " at offset " + std::to_string(offset) +
                     " in pattern '" + std::string(pattern) + "'");
  code_ = std::make_unique<Code>(compiled);
  // Without JIT code, PCRE2 re-validates the rest of the subject at every match when bad bytes
  // are allowed, which turns ReplaceAll quadratic. Where JIT is unavailable the interpreter
  // still gives the same answers.
  pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);
}

Regex::~Regex() = default;
Regex::Regex(Regex&& other) noexcept = default;
Regex& Regex::operator=(Regex&& other) noexcept = default;

bool Regex::IsMatch(std::string_view text) const {
  const MatchData match(code_->code);
  const int result = pcre2_match(code_->code, Units(text), text.size(), 0, 0, match.data, nullptr);
  if (result >= 0) return true;
  if (result == PCRE2_ERROR_NOMATCH) return false;
  throw RegexError("Regex: matching failed: " + ErrorText(result));
}

std::string Regex::ReplaceAll(std::string_view input, std::string_view replacement) const {
  const uint32_t options =
      PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
  // Most replacements change the length little; a second pass at the size PCRE2 reports
  // covers the rest.
  std::string output(input.size() + input.size() / 4 + 64, '\0');
  for (int pass = 0; pass < 2; ++pass) {
    PCRE2_SIZE length = output.size();
    const int result = pcre2_substitute(code_->code, Units(input), input.size(), 0, options,
                                        nullptr, nullptr, Units(replacement), replacement.size(),
                                        reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
    if (result >= 0) {
      output.resize(length);
      return output;
    }
    if (result != PCRE2_ERROR_NOMEMORY) {
      throw RegexError("Regex: replacing with '" + std::string(replacement) +
                       "' failed: " + ErrorText(result));
    }
    output.resize(length);
  }
  throw RegexError("Regex: the replacement grew between passes");
}

}  // namespace engine
