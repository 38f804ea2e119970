#pragma once
// Plain records to and from JSON text. A record lists its fields, in the order they are written,
// with a member template:
//
//   struct Pair {
//     int x = 0;
//     int y = 0;
//     template <class V> void Visit(V& v) { v("x", x); v("y", y); }
//   };
//
//   std::string text = Json::Write(Pair{1, 2});   // {"x":1,"y":2}
//   Pair p = Json::Read<Pair>(text);
//
// Field types: bool, integers (int64_t exact to all 64 bits), float, double, std::string
// (UTF-8), enums (written as their integer), glm float vectors (objects of their components,
// a vec4 as a colour "r","g","b","a"), nested records and std::vector of any of these.
// Reading leaves a field whose key is absent as it was and ignores keys the record does not
// know, so an answer from a newer server, or an older save, still reads. A vector that is
// present replaces the field whole; a nested record that is present is laid over the field's
// current value, key by key.
//
// Malformed text, a value of the wrong type, an integer out of the field's range or a top level
// that is not an object throws JsonError, whose message names the key path (`levels[2].score`)
// or, for a syntax error, the byte where the text went wrong.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace json_detail {

// Where a value sits in its document, kept on the stack while a record is walked and turned
// into text ("levels[2].score") only when something has to be reported.
struct Path {
  const Path* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;
};

std::string Describe(const Path* path);
[[noreturn]] void Fail(const Path* path, std::string_view what);

// A non-owning handle to one value inside a Document. The JSON library's own type stays in
// json.cpp, so code that includes this header never sees it.
class Node {
 public:
  Node() = default;
  explicit operator bool() const { return value_ != nullptr; }

  // Building. Each setter replaces the value; AddMember and Append return the new, null child,
  // which stays valid until the next member or element is added to the same parent.
  void SetBool(bool value);
  void SetInt(std::int64_t value);
  void SetUint(std::uint64_t value);
  void SetDouble(double value, const Path* path);
  void SetFloat(float value, const Path* path);
  void SetString(std::string_view value);
  void SetObject();
  void SetArray(std::size_t reserve);
  Node AddMember(std::string_view key);
  Node Append();

  // Reading. Each getter throws JsonError naming `path` when the value has another type.
  Node Find(std::string_view key) const;
  bool GetBool(const Path* path) const;
  std::int64_t GetInt(const Path* path) const;
  std::uint64_t GetUint(const Path* path) const;
  double GetDouble(const Path* path) const;
  float GetFloat(const Path* path) const;
  std::string GetString(const Path* path) const;
  std::size_t ArraySize(const Path* path) const;
  Node Element(std::size_t index) const;
  void RequireObject(const Path* path) const;
  // This value as compact text.
  std::string Text() const;

 private:
  friend class Document;
  explicit Node(void* value) : value_(value) {}
  void* value_ = nullptr;
};

// Owns a tree of values: an empty object to build on, or the parse of a text.
class Document {
 public:
  Document();
  // Throws JsonError for malformed text.
  static Document Parse(std::string_view text);
  ~Document();
  Document(Document&& other) noexcept;
  Document& operator=(Document&& other) noexcept;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Node Root() const;
  // Compact text; throws JsonError when a string is not valid UTF-8.
  std::string Dump() const;

 private:
  struct Tree;
  explicit Document(std::unique_ptr<Tree> tree);
  std::unique_ptr<Tree> tree_;
};

class Writer;
class Reader;

template <class T>
concept Record = requires(T& record, Reader& reader, Writer& writer) {
  record.Visit(reader);
  record.Visit(writer);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Vectors are objects of their components: {"x","y"} and {"x","y","z"} for points and
// directions, {"r","g","b","a"} for a four-component vector, which the game uses for colours.
template <class T>
struct IsGlmVector : std::false_type {};
template <glm::length_t N>
struct IsGlmVector<glm::vec<N, float, glm::defaultp>> : std::true_type {};

template <glm::length_t N>
struct VectorComponents {
  glm::vec<N, float, glm::defaultp>& value;
  template <class V>
  void Visit(V& v) {
    static constexpr const char* kPointKeys[] = {"x", "y", "z"};
    static constexpr const char* kColorKeys[] = {"r", "g", "b", "a"};
    for (glm::length_t i = 0; i < N; ++i) v(N == 4 ? kColorKeys[i] : kPointKeys[i], value[i]);
  }
};

template <class T>
void WriteValue(Node node, const Path* path, const T& value);
class FieldByFieldReader;
template <class T>
void ReadValue(Node node, const Path* path, T& out);

class Writer {
 public:
  Writer(Node object, const Path* path) : object_(object), path_(path) {}

  template <class T>
  void operator()(std::string_view key, const T& field) {
    const Path path{path_, key};
    WriteValue(object_.AddMember(key), &path, field);
  }

 private:
  Node object_;
  const Path* path_;
};

class Reader {
 public:
  Reader(Node object, const Path* path) : object_(object), path_(path) {}

  template <class T>
  void operator()(std::string_view key, T& field) {
    const Node member = object_.Find(key);
    if (!member) return;
    const Path path{path_, key};
    ReadValue(member, &path, field);
  }

 private:
  Node object_;
  const Path* path_;
};

// Reads each field of a record on its own: one that does not read keeps its value and is
// reported, instead of ending the whole read.
class FieldByFieldReader {
 public:
  FieldByFieldReader(Node object, std::vector<std::string>& unreadable)
      : object_(object), unreadable_(unreadable) {}

  template <class T>
  void operator()(std::string_view key, T& field) {
    const Node member = object_.Find(key);
    if (!member) return;
    const Path path{nullptr, key};
    T value = field;  // a nested record or vector is laid over, or replaces, the current value
    try {
      ReadValue(member, &path, value);
    } catch (const JsonError& e) {
      unreadable_.emplace_back(e.what());
      return;
    }
    field = std::move(value);
  }

 private:
  Node object_;
  std::vector<std::string>& unreadable_;
};

template <class T>
void WriteValue(Node node, const Path* path, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    node.SetBool(value);
  } else if constexpr (std::is_enum_v<T>) {
    WriteValue(node, path, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    node.SetInt(value);
  } else if constexpr (std::is_integral_v<T>) {
    node.SetUint(value);
  } else if constexpr (std::is_same_v<T, float>) {
    node.SetFloat(value, path);
  } else if constexpr (std::is_same_v<T, double>) {
    node.SetDouble(value, path);
  } else if constexpr (std::is_same_v<T, std::string>) {
    node.SetString(value);
  } else if constexpr (IsVector<T>::value) {
    node.SetArray(value.size());
    std::size_t index = 0;
    for (const auto& element : value) {
      const Path elementPath{path, {}, index++, true};
      WriteValue(node.Append(), &elementPath, element);
    }
  } else if constexpr (IsGlmVector<T>::value) {
    node.SetObject();
    Writer writer(node, path);
    VectorComponents<T::length()>{const_cast<T&>(value)}.Visit(writer);
  } else if constexpr (Record<T>) {
    node.SetObject();
    Writer writer(node, path);
    // Visit is written once, non-const, for reading and writing alike; the writer only reads.
    const_cast<T&>(value).Visit(writer);
  } else {
    static_assert(kAlwaysFalse<T>,
                  "Json: a field must be bool, an integer, float, double, std::string, an enum, "
                  "a std::vector or a record with a Visit template");
  }
}

template <class T>
void ReadValue(Node node, const Path* path, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    out = node.GetBool(path);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    ReadValue(node, path, raw);
    out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    const std::int64_t value = node.GetInt(path);
    if constexpr (sizeof(T) < sizeof(std::int64_t)) {
      if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        Fail(path, "holds " + std::to_string(value) + ", out of range for the field");
    }
    out = static_cast<T>(value);
  } else if constexpr (std::is_integral_v<T>) {
    const std::uint64_t value = node.GetUint(path);
    if constexpr (sizeof(T) < sizeof(std::uint64_t)) {
      if (value > std::numeric_limits<T>::max())
        Fail(path, "holds " + std::to_string(value) + ", out of range for the field");
    }
    out = static_cast<T>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    out = node.GetFloat(path);
  } else if constexpr (std::is_same_v<T, double>) {
    out = node.GetDouble(path);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = node.GetString(path);
  } else if constexpr (IsVector<T>::value) {
    const std::size_t size = node.ArraySize(path);
    T elements;
    elements.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      const Path elementPath{path, {}, i, true};
      typename T::value_type element{};
      ReadValue(node.Element(i), &elementPath, element);
      elements.push_back(std::move(element));
    }
    out = std::move(elements);
  } else if constexpr (IsGlmVector<T>::value) {
    node.RequireObject(path);
    Reader reader(node, path);
    VectorComponents<T::length()>{out}.Visit(reader);
  } else if constexpr (Record<T>) {
    node.RequireObject(path);
    Reader reader(node, path);
    out.Visit(reader);
  } else {
    static_assert(kAlwaysFalse<T>,
                  "Json: a field must be bool, an integer, float, double, std::string, an enum, "
                  "a std::vector or a record with a Visit template");
  }
}

// Walks a record's fields over a parsed value and notes the key path of every field the value
// does not hold, descending into nested records and the records of vectors that are present.
class KeyAudit {
 public:
  KeyAudit(Node object, const Path* path, std::vector<std::string>& absent)
      : object_(object), path_(path), absent_(absent) {}

  template <class T>
  void operator()(std::string_view key, T& field) {
    const Path path{path_, key};
    const Node member = object_.Find(key);
    if (!member) {
      const std::string quoted = Describe(&path);  // 'a.b'
      absent_.push_back(quoted.substr(1, quoted.size() - 2));
      return;
    }
    Audit(member, &path, field, absent_);
  }

  template <class T>
  static void Audit(Node node, const Path* path, T& field, std::vector<std::string>& absent) {
    if constexpr (IsVector<T>::value) {
      using Element = typename T::value_type;
      if constexpr (Record<Element> || IsGlmVector<Element>::value) {
        const std::size_t size = node.ArraySize(path);
        for (std::size_t i = 0; i < size; ++i) {
          const Path elementPath{path, {}, i, true};
          Element element{};
          Audit(node.Element(i), &elementPath, element, absent);
        }
      }
    } else if constexpr (IsGlmVector<T>::value) {
      node.RequireObject(path);
      KeyAudit audit(node, path, absent);
      VectorComponents<T::length()>{field}.Visit(audit);
    } else if constexpr (Record<T>) {
      node.RequireObject(path);
      KeyAudit audit(node, path, absent);
      field.Visit(audit);
    }
  }

 private:
  Node object_;
  const Path* path_;
  std::vector<std::string>& absent_;
};

}  // namespace json_detail

class Json {
 public:
  // The nesting every reader here accepts: deeper text is refused before a parser builds it.
  static constexpr int kMaxDepth = 512;

  // Where `text` first opens more than `maxDepth` arrays and objects one inside the other: the
  // 1-based byte of the bracket that goes too deep, or 0 when none does. Brackets inside
  // strings do not count; nothing is parsed, so any text is safe to ask about.
  static std::size_t FirstTooDeep(std::string_view text, int maxDepth);

  // Compact text, keys in Visit order. Throws JsonError for a float that is not finite or a
  // string that is not UTF-8, as JSON can hold neither.
  template <class T>
  static std::string Write(const T& record) {
    static_assert(json_detail::Record<T>, "Json::Write takes a record with a Visit template");
    json_detail::Document document;
    json_detail::WriteValue(document.Root(), nullptr, record);
    return document.Dump();
  }

  // A default-constructed T with every field the text holds read into it.
  template <class T>
  static T Read(std::string_view text) {
    T record{};
    ReadInto(text, record);
    return record;
  }

  // Overwrites only the fields the text holds: lays an answer over defaults. On a throw the
  // record may hold some of the text's fields; read into a copy when that matters.
  template <class T>
  static void ReadInto(std::string_view text, T& record) {
    static_assert(json_detail::Record<T>, "Json::ReadInto takes a record with a Visit template");
    const json_detail::Document document = json_detail::Document::Parse(text);
    json_detail::ReadValue(document.Root(), nullptr, record);
  }

  // Like ReadInto, but field by field: a field whose value cannot be read (a wrong type, null,
  // out of range, a nested value that does not read) keeps its current value alone, and the
  // answer lists why, one line per field naming its key. Every other field is read. Malformed
  // text or a top level that is not an object still throws JsonError.
  template <class T>
  static std::vector<std::string> ReadEachFieldInto(std::string_view text, T& record) {
    static_assert(json_detail::Record<T>,
                  "Json::ReadEachFieldInto takes a record with a Visit template");
    const json_detail::Document document = json_detail::Document::Parse(text);
    const json_detail::Node root = document.Root();
    root.RequireObject(nullptr);
    std::vector<std::string> unreadable;
    json_detail::FieldByFieldReader reader(root, unreadable);
    record.Visit(reader);
    return unreadable;
  }

  // The key path ("families[2].members[0].name") of every field of T that the text leaves
  // out, which reading would leave at its default: the way to tell an authored file that lost
  // a key from one that holds the default on purpose. Nested records and the records of
  // vectors are searched where the text holds them. Throws JsonError as Read does for text
  // that is malformed or holds a value of the wrong shape.
  template <class T>
  static std::vector<std::string> AbsentKeys(std::string_view text) {
    static_assert(json_detail::Record<T>, "Json::AbsentKeys takes a record with a Visit template");
    const json_detail::Document document = json_detail::Document::Parse(text);
    std::vector<std::string> absent;
    T record{};
    json_detail::KeyAudit::Audit(document.Root(), nullptr, record, absent);
    return absent;
  }

  // The compact JSON text of member `key` of the object `objectText`, or nullopt when the
  // object has no such member. Throws JsonError for malformed text or a top level that is not
  // an object.
  static std::optional<std::string> MemberText(std::string_view objectText, std::string_view key);
};

}  // namespace engine
