#pragma once
// The commands of pelk, one file each. A new command defines its CommandSpec in its own file
// and is named here and in AllCommands(), or in DrawingCommands() when it draws.
#include <vector>

#include "cli/pelk_command_line.h"

namespace pelk {

extern const CommandSpec SolveCommand;
extern const CommandSpec CheckCommand;
extern const CommandSpec ClassesCommand;
extern const CommandSpec ShowCommand;
extern const CommandSpec PiecesCommand;
extern const CommandSpec HelpCommand;
// Built only where the drawing commands are.
extern const CommandSpec RenderCommand;
extern const CommandSpec AnimateCommand;
extern const CommandSpec InstructionsCommand;

// The commands that draw, in the order 'pelk --help' lists them after the others. Where the
// drawing library is linked (pelk-draw, the tests) they are the commands themselves; pelk has
// rows made from theirs at build time that hand the whole command line to pelk-draw, so that
// pelk itself loads no drawing library.
const std::vector<const CommandSpec*>& DrawingCommands();

}  // namespace pelk
