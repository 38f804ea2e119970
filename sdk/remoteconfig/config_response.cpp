/*
 * Gives the fetch's origin and status values fixed, readable names.
 */
#include "sdk/remoteconfig/config_response.h"

namespace sdk {

const char* ToString(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::Default:
      return "default";
    case ConfigOrigin::Cached:
      return "cached";
    case ConfigOrigin::Remote:
      return "remote";
  }
  // Reached only by a value outside the enumerators, so callers always get a printable string.
  return "?";
}

const char* ToString(ConfigStatus status) {
  switch (status) {
    case ConfigStatus::Success:
      return "success";
    case ConfigStatus::Failed:
      return "failed";
    case ConfigStatus::NoSource:
      return "no source";
  }
  return "?";
}

}  // namespace sdk
