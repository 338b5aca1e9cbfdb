#pragma once
// pelk-draw, the program that holds the commands that draw: pelk runs it in its own place for
// them, so that pelk alone never loads the drawing libraries (Qt, EGL, OpenGL, libpng, giflib,
// cairo), and a command that draws nothing starts as fast as it can.
#include <string>

namespace pelk {

class Invocation;

// The drawing command's line, already parsed and accepted, handed whole to pelk-draw, which
// replaces this process: one process id, its signals and its exit status. Returns only when
// pelk-draw cannot be run, with CommandFailure.
int RunInDrawingProgram(Invocation& invocation);

// Where pelk-draw is for a pelk at selfPath: beside it (the build tree), else in the libexec
// folder the install puts it in, relative to the bin folder.
std::string DrawingProgramPath(const std::string& selfPath);

}  // namespace pelk
