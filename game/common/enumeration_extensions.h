#pragma once
// Operations on flag enumerations, treating values as 32-bit integers.
//
// An enumeration lists its values for GetValues by specialising EnumValues:
//   template <> struct Enumeration::Extensions::EnumValues<MyFlags> {
//     static constexpr std::array values{MyFlags::None, ...};
//   };
// An enumeration wider than 32 bits does not compile here (FlagEnum).

#include <cstdint>
#include <type_traits>

namespace Enumeration::Extensions {

template <class E>
concept FlagEnum = std::is_enum_v<E> &&(sizeof(E) <= sizeof(std::int32_t));

template <class E>
struct EnumValues;  // specialise with `static constexpr std::array values{...}`

template <FlagEnum E>
constexpr std::int32_t ToInt(E value) {
  return static_cast<std::int32_t>(value);
}

template <FlagEnum E>
constexpr bool Has(E type, E value) {
  return (ToInt(type) & ToInt(value)) == ToInt(value);
}

template <FlagEnum E>
constexpr bool Is(E type, E value) {
  return ToInt(type) == ToInt(value);
}

template <FlagEnum E>
constexpr E Add(E type, E value) {
  return static_cast<E>(ToInt(type) | ToInt(value));
}

template <FlagEnum E>
constexpr E Remove(E type, E value) {
  return static_cast<E>(ToInt(type) & ~ToInt(value));
}

template <FlagEnum E>
constexpr E Set(E type, E value, bool state) {
  return state ? Add(type, value) : Remove(type, value);
}

template <FlagEnum E>
constexpr const auto& GetValues() {
  return EnumValues<E>::values;
}

}  // namespace Enumeration::Extensions
