/*
 * Turns an errno number into the C library's text for it.
 */
#include "cli/messages.h"

#include <cstring>

namespace pelk {

std::string SystemReason(int error) { return std::strerror(error); }

}  // namespace pelk
