// pelk's side of the 3MF files: pelk is linked statically and so cannot open the 3MF library, a
// shared one, into itself. A command that writes a 3MF file goes to pelk-draw, which opens it.
#include "cli/drawing_program.h"
#include "cli/io/threemf_file.h"

namespace pelk {

ThreeMfHandOff ThreeMfWrittenElsewhere() { return RunInDrawingProgram; }

std::string Encode3mf(std::span<const PieceMesh>) {
    // Reached only if a command forgot to hand its 3MF file on.
    throw ThreeMfEncodeError("this program writes no 3MF file itself");
}

}  // namespace pelk
