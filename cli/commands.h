#pragma once
// The commands of pelk, one file each. A new command defines its CommandSpec in its own file
// and is named here and in AllCommands().
#include "cli/command_line.h"

namespace pelk {

extern const CommandSpec SolveCommand;
extern const CommandSpec CheckCommand;
extern const CommandSpec ClassesCommand;
extern const CommandSpec ShowCommand;
#ifdef PELK_HAVE_RENDER
extern const CommandSpec RenderCommand;
extern const CommandSpec AnimateCommand;
#endif

}  // namespace pelk
