#pragma once
// The pelk program: the words after its name in, the exit status out, everything said through
// console.
#include <string>
#include <vector>

namespace pelk {

class Console;

int RunPelk(const std::vector<std::string>& words, Console& console);

}  // namespace pelk
