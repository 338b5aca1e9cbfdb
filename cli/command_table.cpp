#include "cli/commands.h"

namespace pelk {

const std::vector<const CommandSpec*>& AllCommands() {
    static const std::vector<const CommandSpec*> commands = [] {
        std::vector<const CommandSpec*> all = {
            &SolveCommand,
            &CheckCommand,
            &ClassesCommand,
            &ShowCommand,
            &PiecesCommand,
        };
#ifdef PELK_HAVE_RENDER
        for (const CommandSpec* command : DrawingCommands()) all.push_back(command);
#endif
        all.push_back(&HelpCommand);
        return all;
    }();
    return commands;
}

}  // namespace pelk
