# Writes gpgs_ids.h, the game-services identifiers of one deployment, from the "GPGSIds" object
# of the deployment settings asset. The ids are deployment values, so they live in the asset and
# the code sees them as compile-time constants.
#
#   cmake -DINPUT=<Deployment Settings.json> -DOUTPUT=<dir>/gpgs_ids.h -P generate_gpgs_ids.cmake
#
# The leaderboard registry walks the constants in the order they are declared, and that order is
# the order of the keys in the asset. CMake's JSON reader hands object members back sorted by
# name, so the order is taken from the text itself and every value from the parser.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "generate_gpgs_ids: pass -DINPUT=<settings json> and -DOUTPUT=<header>")
endif()
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "generate_gpgs_ids: ${INPUT} does not exist")
endif()

file(READ "${INPUT}" settings)

string(JSON ids_type ERROR_VARIABLE json_error TYPE "${settings}" GPGSIds)
if(json_error)
  message(FATAL_ERROR "generate_gpgs_ids: ${INPUT} has no readable \"GPGSIds\": ${json_error}")
endif()
if(NOT ids_type STREQUAL "OBJECT")
  message(FATAL_ERROR "generate_gpgs_ids: \"GPGSIds\" in ${INPUT} is ${ids_type}, not an object")
endif()
string(JSON ids_count LENGTH "${settings}" GPGSIds)

# The object's own text, so that keys elsewhere in the asset cannot lend it their order.
string(FIND "${settings}" "\"GPGSIds\"" ids_at)
string(SUBSTRING "${settings}" ${ids_at} -1 ids_text)
string(FIND "${ids_text}" "}" ids_end)
string(SUBSTRING "${ids_text}" 0 ${ids_end} ids_text)
string(REGEX MATCHALL "\"[^\"]+\"[ \t\r\n]*:" keys "${ids_text}")
list(POP_FRONT keys)  # "GPGSIds": itself

list(LENGTH keys keys_count)
if(NOT keys_count EQUAL ids_count)
  message(FATAL_ERROR "generate_gpgs_ids: found ${keys_count} keys in the text of \"GPGSIds\" "
                      "but the parser reads ${ids_count}; keep the object flat, one string per key")
endif()

set(constants "")
set(leaderboards "")
set(achievements "")
set(pairs "")
set(leaderboard_count 0)
set(achievement_count 0)
set(seen_values "")
foreach(key IN LISTS keys)
  string(REGEX REPLACE "^\"([^\"]+)\".*$" "\\1" name "${key}")
  if(NOT name MATCHES "^(leaderboard|achievement)_[a-z0-9_]+$")
    message(FATAL_ERROR "generate_gpgs_ids: \"${name}\" is not a leaderboard_ or achievement_ "
                        "constant name")
  endif()
  string(JSON value_type TYPE "${settings}" GPGSIds "${name}")
  if(NOT value_type STREQUAL "STRING")
    message(FATAL_ERROR "generate_gpgs_ids: the value of \"${name}\" is ${value_type}, not a string")
  endif()
  string(JSON value GET "${settings}" GPGSIds "${name}")
  if(value STREQUAL "")
    message(FATAL_ERROR "generate_gpgs_ids: \"${name}\" has an empty id")
  endif()
  if(value IN_LIST seen_values)
    message(FATAL_ERROR "generate_gpgs_ids: the id of \"${name}\" (${value}) is used twice")
  endif()
  list(APPEND seen_values "${value}")

  # Ids are opaque to the game; escape them so any text stays a valid literal.
  string(REPLACE "\\" "\\\\" literal "${value}")
  string(REPLACE "\"" "\\\"" literal "${literal}")
  string(APPEND constants "  static constexpr const char* ${name} = \"${literal}\";\n")
  string(APPEND pairs "      GPGSConstant{\"${name}\", ${name}},\n")
  if(name MATCHES "^leaderboard_")
    string(APPEND leaderboards "      ${name},\n")
    math(EXPR leaderboard_count "${leaderboard_count} + 1")
  else()
    string(APPEND achievements "      ${name},\n")
    math(EXPR achievement_count "${achievement_count} + 1")
  endif()
endforeach()

set(header "// Generated at build time from the \"GPGSIds\" of the deployment settings; do not edit.
#pragma once

#include <array>

struct GPGSConstant {
  const char* name;
  const char* value;
};

struct GPGSIds {
${constants}
  // Every constant with its name, in declaration order.
  static constexpr std::array<GPGSConstant, ${ids_count}> allConstants = {
${pairs}  };
  static constexpr std::array<const char*, ${leaderboard_count}> allLeaderboardIds = {
${leaderboards}  };
  static constexpr std::array<const char*, ${achievement_count}> allAchievementIds = {
${achievements}  };
};
")

# Only a changed header touches the file, so an unrelated edit of the asset rebuilds nothing.
file(WRITE "${OUTPUT}.tmp" "${header}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
