#include "cli/commands.h"

namespace pelk {

const std::vector<const CommandEntry*>& AllCommands() {
    static const std::vector<const CommandEntry*> commands = {
        &SolveCommand,
        &DescribeCommand,
        &CheckCommand,
        &ClassesCommand,
        &ShowCommand,
        &PiecesCommand,
        &RenderCommand,
        &AnimateCommand,
        &InstructionsCommand,
        &HelpCommand,
    };
    return commands;
}

}  // namespace pelk
