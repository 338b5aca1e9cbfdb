#include "cli/commands.h"

namespace pelk {

const std::vector<const CommandSpec*>& AllCommands() {
    static const std::vector<const CommandSpec*> commands = {
        &SolveCommand,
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
