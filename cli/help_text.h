#pragma once
// What `pelk --help` and `pelk COMMAND --help` print.
#include <optional>
#include <string>
#include <string_view>

namespace pelk {

std::string ProgramHelp();

// The help of one command; nothing for a name that is not a command.
std::optional<std::string> CommandHelp(std::string_view command);

}  // namespace pelk
