#include "cli/commands.h"

namespace pelk {

const std::vector<const CommandSpec*>& AllCommands() {
    static const std::vector<const CommandSpec*> commands = {
        &SolveCommand,
        &CheckCommand,
        &ClassesCommand,
        &ShowCommand,
        &PiecesCommand,
#ifdef PELK_HAVE_RENDER
        &RenderCommand,
        &AnimateCommand,
        &InstructionsCommand,
#endif
        &HelpCommand,
    };
    return commands;
}

}  // namespace pelk
