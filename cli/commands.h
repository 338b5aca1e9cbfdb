#pragma once
// The pelk commands. Each takes the arguments after its name, writes results to standard output
// and errors to standard error, and returns the exit status.
#include <string>
#include <vector>

namespace pelk {

int RunSolve(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunShow(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);

// Exit statuses shared by the commands.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // the work could not be done, or found faults
inline constexpr int ExitUsage = 2;   // wrong arguments (and, for check, a file that cannot be read)

}  // namespace pelk
