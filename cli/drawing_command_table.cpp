/*
 * Gives the three drawing commands as pointers, in a list built on the first call.
 */
#include "cli/commands.h"

namespace pelk {

const std::vector<const CommandSpec*>& DrawingCommands() {
    static const std::vector<const CommandSpec*> commands = {
        &RenderCommand,
        &AnimateCommand,
        &InstructionsCommand,
    };
    return commands;
}

}  // namespace pelk
