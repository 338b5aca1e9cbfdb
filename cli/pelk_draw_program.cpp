/*
 * Builds the table of commands for the program that does its own drawing. It starts from the runs
 * shared with the other program and adds those that need drawing or encoding code, each bound here
 * to the writer it uses. Pieces and somap first read their words into a request and then write
 * from it.
 */
#include "cli/commands.h"
#include "cli/commands/pieces_command.h"
#include "cli/commands/somap_command.h"
#include "cli/io/map_drawing.h"
#include "cli/commands/stats_command.h"
#include "cli/io/stl_file.h"
#include "cli/io/threemf_file.h"
#include "cli/programs.h"

namespace pelk {

namespace {

int RunPieces(Invocation& invocation) {
    const PiecesRequest request = ReadPiecesRequest(invocation);
    // Encode3mf serves the 3MF format and EncodeStl every other one; WritePieces calls whichever
    // it is given.
    return WritePieces(invocation, request, request.format == PrintFormat::ThreeMf ? Encode3mf : EncodeStl);
}

int RunSomap(Invocation& invocation) { return WriteSomap(invocation, ReadSomapRequest(invocation), DrawMap); }

}  // namespace

int RunStatsDrawing(Invocation& invocation) { return RunStatsWith(invocation, WriteStatsChart); }

const Program& PelkDrawProgram() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const Program program = [] {
        Program draw{RunsOfEitherProgram(), nullptr};
        draw.runs.insert(draw.runs.end(), {
                                              {&PiecesCommand, RunPieces},
                                              {&RenderCommand, RunRender},
                                              {&AnimateCommand, RunAnimate},
                                              {&InstructionsCommand, RunInstructions},
                                              {&SomapCommand, RunSomap},
                                              {&StatsCommand, RunStatsDrawing},
                                          });
        return draw;
    }();
    return program;
}

}  // namespace pelk
