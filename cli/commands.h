#pragma once
// The commands of pelk, one file each. A new command defines its CommandSpec in its own file
// and is named here and in AllCommands().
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

}  // namespace pelk
