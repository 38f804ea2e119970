/*
 * Builds, reads and writes JSON trees on top of nlohmann's ordered_json, which keeps members in
 * insertion order. A Document owns the tree and a Node is a bare pointer into it, so a node must
 * not be used after its document is gone. Text is checked for depth, then parsed, and the getters
 * check a value's kind before converting it; writing fills nodes through the setters and ends in
 * DumpValue. Library errors from parsing and dumping, and failed checks in the getters, reach
 * callers as JsonError.
 */
#include "engine/json/json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {
namespace json_detail {
namespace {

using Value = nlohmann::ordered_json;

// The pointer must come from a non-empty Node, as null is not checked. The result is mutable even
// in const Node methods: their const covers the handle, not the tree.
Value& Get(void* value) {
  return *static_cast<Value*>(value);
}

std::string Kind(const Value& value) {
  switch (value.type()) {
    case Value::value_t::null:
      return "null";
    case Value::value_t::boolean:
      return "a boolean";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
      return "an integer";
    case Value::value_t::number_float:
      return "a number with a fraction or exponent";
    case Value::value_t::string:
      return "a string";
    case Value::value_t::array:
      return "an array";
    case Value::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

[[noreturn]] void FailType(const Path* path, std::string_view expected, const Value& found) {
  Fail(path, "expects " + std::string(expected) + ", found " + Kind(found));
}

// Rejects nesting beyond Json::kMaxDepth before the parser builds it.
void CheckDepth(std::string_view text) {
  if (const std::size_t at = Json::FirstTooDeep(text, Json::kMaxDepth))
    throw JsonError("Json: malformed text: nesting deeper than " + std::to_string(Json::kMaxDepth) +
                    " levels at byte " + std::to_string(at));
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; ours say "Json:".
std::string WithoutLibraryPrefix(const char* message) {
  // Cuts after the first "] " only, so later brackets in the message survive. A message without
  // the prefix is returned whole.
  const std::string_view text(message);
  const std::size_t end = text.find("] ");
  return std::string(text.starts_with("[json.exception") && end != text.npos ? text.substr(end + 2)
                                                                             : text);
}

std::string DumpValue(const Value& value) {
  try {
    // An indent of -1 gives one line without spaces; the strict handler throws on invalid UTF-8
    // instead of replacing or dropping bytes.
    return value.dump(-1, ' ', false, Value::error_handler_t::strict);
  } catch (const Value::exception& e) {
    throw JsonError("Json: cannot write the text: " + WithoutLibraryPrefix(e.what()));
  }
}

}  // namespace

std::string Describe(const Path* path) {
  if (!path) return "the top level";
  std::vector<const Path*> chain;
  // Paths link from child to parent, so the chain is collected innermost first and then read
  // backwards: score, [2], levels becomes 'levels[2].score'.
  for (const Path* p = path; p; p = p->parent) chain.push_back(p);
  std::string text = "'";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Path& segment = **it;
    if (segment.isIndex) {
      text += '[' + std::to_string(segment.index) + ']';
    } else {
      // A size of 1 is just the opening quote, so the first key gets no dot before it.
      if (text.size() > 1) text += '.';
      text += segment.key;
    }
  }
  return text + "'";
}

void Fail(const Path* path, std::string_view what) {
  throw JsonError("Json: " + Describe(path) + " " + std::string(what));
}

void Node::SetBool(bool value) {
  Get(value_) = value;
}
void Node::SetInt(std::int64_t value) {
  Get(value_) = value;
}
void Node::SetUint(std::uint64_t value) {
  Get(value_) = value;
}

void Node::SetDouble(double value, const Path* path) {
  // The library would write NaN or infinity as null without complaint, so they are refused here.
  if (!std::isfinite(value))
    Fail(path, "holds a number that is not finite, which JSON cannot hold");
  Get(value_) = value;
}

void Node::SetFloat(float value, const Path* path) {
  if (!std::isfinite(value))
    Fail(path, "holds a number that is not finite, which JSON cannot hold");
  // The float's own shortest text, carried as a double, reads "0.1" rather than
  // "0.10000000149011612". Should that double not round back to the float, the float's exact
  // value is written instead: longer text, same number.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
  double shortest = value;
  if (written.ec == std::errc()) {
    double parsed = 0;
    const auto read = std::from_chars(buffer, written.ptr, parsed);
    // For 0.1f the buffer holds "0.1", which parses to the double 0.1 and narrows back to the same
    // float, so it is kept.
    if (read.ec == std::errc() && static_cast<float>(parsed) == value) shortest = parsed;
  }
  Get(value_) = shortest;
}

// UTF-8 is not checked here; a bad string fails later, when the tree is dumped.
void Node::SetString(std::string_view value) {
  Get(value_) = std::string(value);
}
void Node::SetObject() {
  Get(value_) = Value::object();
}

void Node::SetArray(std::size_t reserve) {
  Value& value = Get(value_);
  value = Value::array();
  // With this room set aside, appending up to `reserve` elements does not move the earlier ones.
  value.get_ref<Value::array_t&>().reserve(reserve);
}

Node Node::AddMember(std::string_view key) {
  auto& members = Get(value_).get_ref<Value::object_t&>();
  // A key already present yields the existing member with its old value, so a repeated key is
  // written once, in its first place. Members sit in a vector, which is why a further addition can
  // invalidate this node.
  return Node(&members.emplace(std::string(key), nullptr).first->second);
}

Node Node::Append() {
  auto& elements = Get(value_).get_ref<Value::array_t&>();
  return Node(&elements.emplace_back());
}

Node Node::Find(std::string_view key) const {
  // Scans members in order, so the cost grows with their number. A member holding null is found
  // and gives a non-empty node; only a missing key gives an empty one. The value must already be
  // known to be an object.
  for (auto& [name, member] : Get(value_).get_ref<Value::object_t&>())
    if (name == key) return Node(&member);
  return Node();
}

bool Node::GetBool(const Path* path) const {
  const Value& value = Get(value_);
  if (!value.is_boolean()) FailType(path, "a boolean", value);
  return value.get<bool>();
}

std::int64_t Node::GetInt(const Path* path) const {
  const Value& value = Get(value_);
  if (!value.is_number_integer()) FailType(path, "an integer", value);
  // The parser stores integers without a minus sign as unsigned, so even 5 takes this branch.
  // 9223372036854775807 passes, and one more is refused instead of wrapping to a negative.
  if (value.is_number_unsigned()) {
    const auto raw = value.get<std::uint64_t>();
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      Fail(path, "holds " + std::to_string(raw) + ", out of range for the field");
    return static_cast<std::int64_t>(raw);
  }
  return value.get<std::int64_t>();
}

std::uint64_t Node::GetUint(const Path* path) const {
  const Value& value = Get(value_);
  if (!value.is_number_integer()) FailType(path, "an integer", value);
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  const auto raw = value.get<std::int64_t>();
  if (raw < 0) Fail(path, "holds " + std::to_string(raw) + ", out of range for the field");
  return static_cast<std::uint64_t>(raw);
}

double Node::GetDouble(const Path* path) const {
  const Value& value = Get(value_);
  if (!value.is_number()) FailType(path, "a number", value);
  return value.get<double>();
}

float Node::GetFloat(const Path* path) const {
  const double wide = GetDouble(path);
  const auto narrow = static_cast<float>(wide);
  // Narrowing 1e39 gives infinity and is refused, while 1e-50 becomes 0 and passes.
  if (std::isinf(narrow))
    Fail(path, "holds " + DumpValue(Get(value_)) + ", out of range for a float");
  return narrow;
}

std::string Node::GetString(const Path* path) const {
  const Value& value = Get(value_);
  if (!value.is_string()) FailType(path, "a string", value);
  return value.get_ref<const Value::string_t&>();
}

std::size_t Node::ArraySize(const Path* path) const {
  const Value& value = Get(value_);
  if (!value.is_array()) FailType(path, "an array", value);
  return value.size();
}

Node Node::Element(std::size_t index) const {
  // The index is not checked, so callers must keep it below ArraySize, which also confirms that
  // this is an array.
  return Node(&Get(value_).get_ref<Value::array_t&>()[index]);
}

std::string Node::Text() const {
  return DumpValue(Get(value_));
}

void Node::RequireObject(const Path* path) const {
  const Value& value = Get(value_);
  if (!value.is_object()) FailType(path, "an object", value);
}

struct Document::Tree {
  Value root = Value::object();
};

Document::Document() : tree_(std::make_unique<Tree>()) {}
Document::Document(std::unique_ptr<Tree> tree) : tree_(std::move(tree)) {}
Document::~Document() = default;
// The tree stays at its heap address, so nodes remain usable after a move. The moved-from document
// has no tree, and Root or Dump must not be called on it.
Document::Document(Document&& other) noexcept = default;
Document& Document::operator=(Document&& other) noexcept = default;

Document Document::Parse(std::string_view text) {
  CheckDepth(text);
  auto tree = std::make_unique<Tree>();
  try {
    // Any kind of top-level value is accepted here; callers that need an object ask RequireObject.
    tree->root = Value::parse(text.begin(), text.end());
  } catch (const Value::exception& e) {
    // Syntax errors, and numbers too large for any type (out_of_range), alike.
    throw JsonError("Json: malformed text: " + WithoutLibraryPrefix(e.what()));
  }
  return Document(std::move(tree));
}

Node Document::Root() const {
  return Node(&tree_->root);
}

std::string Document::Dump() const {
  return DumpValue(tree_->root);
}

}  // namespace json_detail

std::optional<std::string> Json::MemberText(std::string_view objectText, std::string_view key) {
  const json_detail::Document document = json_detail::Document::Parse(objectText);
  const json_detail::Node root = document.Root();
  root.RequireObject(nullptr);
  const json_detail::Node member = root.Find(key);
  // A member holding null is not missing: it returns the text "null".
  if (!member) return std::nullopt;
  return member.Text();
}

std::size_t Json::FirstTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 1, the text [[ fails at index 1 and returns 2.
      if (++depth > maxDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      // Bracket kinds are not matched and the depth may drop below zero; judging such text is left
      // to the parser.
      --depth;
    }
  }
  return 0;
}

}  // namespace engine
