#pragma once
#include <string>

namespace pelk {

// A message as the viewer's error report shows it: with a full stop added when its last character
// sorts after the full stop.
inline std::string AsReported(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace pelk
