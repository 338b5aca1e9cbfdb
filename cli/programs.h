#pragma once
// The two programs made of pelk's commands. pelk runs the commands that draw nothing and hands
// the others, whose run code and libraries only pelk-draw links, to pelk-draw. pelk-draw runs
// every command itself; tests run it in-process.
#include <vector>

#include "cli/dispatch.h"

namespace pelk {

// The commands both programs run alike: all but pieces and the drawing commands.
std::vector<CommandRun> RunsOfEitherProgram();

// pelk's (library pelk_cli): a 3MF file of 'pelk pieces', once its words are checked, and every
// drawing command go whole to pelk-draw.
const Program& PelkProgram();

// pelk-draw's (library pelk_cli_drawing).
const Program& PelkDrawProgram();

}  // namespace pelk
