#pragma once
// The system's own words for an errno value ("No space left on device"), as every message about a
// file gives them.
#include <cstring>
#include <string>

namespace pelk {

inline std::string SystemReason(int error) { return std::strerror(error); }

}  // namespace pelk
