#include "cli/commands.h"

namespace pelk {

const std::vector<const CommandEntry*>& AllCommands() {
    static const std::vector<const CommandEntry*> commands = {
        &SolveCommand,
        &CheckCommand,
        &ClassesCommand,
        &ShowCommand,
        &PiecesCommand,
        &RenderCommand,
        &AnimateCommand,
        &InstructionsCommand,
        &StatsCommand,
        &HelpCommand,
    };
    return commands;
}

}  // namespace pelk
