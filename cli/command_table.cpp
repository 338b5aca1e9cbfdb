#include "cli/commands.h"

namespace pelk {

const std::vector<const CommandEntry*>& AllCommands() {
    static const std::vector<const CommandEntry*> commands = {
        &SolveCommand,
        &CheckCommand,
        &ClassesCommand,
        &ShowCommand,
        &PiecesCommand,
        &ShareCommand,
        &RenderCommand,
        &AnimateCommand,
        &InstructionsCommand,
        &HelpCommand,
    };
    return commands;
}

}  // namespace pelk
