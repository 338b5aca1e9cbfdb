/*
 * Gathers the command entries into one list, reached through AllCommands().
 */
#include "cli/commands.h"

namespace pelk {

const std::vector<const CommandEntry*>& AllCommands() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<const CommandEntry*> commands = {
        &SolveCommand,
        &DescribeCommand,
        &CheckCommand,
        &ClassesCommand,
        &ShowCommand,
        &ConvertCommand,
        &PiecesCommand,
        &ShareCommand,
        &RenderCommand,
        &AnimateCommand,
        &InstructionsCommand,
        &SomapCommand,
        &StatsCommand,
        &HelpCommand,
    };
    return commands;
}

}  // namespace pelk
