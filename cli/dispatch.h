#pragma once
// The pelk program: the words after its name in, the exit status out, everything said through
// console. pelk and pelk-draw are the same program but for what each runs itself (Program).
#include <string>
#include <vector>

namespace pelk {

class Console;
class Invocation;
struct CommandEntry;

// A command a program runs itself, and the function that does.
struct CommandRun {
    const CommandEntry* command;
    int (*run)(Invocation& invocation);
};

// What a program runs itself; a command it does not, once its words are checked, goes to
// elsewhere. Every program knows every command's words and help.
struct Program {
    std::vector<CommandRun> runs;
    int (*elsewhere)(Invocation& invocation) = nullptr;
};

int RunPelk(const std::vector<std::string>& words, Console& console, const Program& program);

}  // namespace pelk
