#include "cli/programs.h"

#include "cli/commands.h"
#include "cli/commands/pieces_command.h"
#include "cli/drawing_program.h"
#include "cli/io/stl_file.h"

namespace pelk {

namespace {

// The 3MF library is pelk-draw's: pelk checks the words first, so that a usage fault is its own.
int RunPiecesHandingOn3mf(Invocation& invocation) {
    const PiecesRequest request = ReadPiecesRequest(invocation);
    if (request.format == PrintFormat::ThreeMf) return RunInDrawingProgram(invocation);
    return WritePieces(invocation, request, EncodeStl);
}

}  // namespace

std::vector<CommandRun> RunsOfEitherProgram() {
    return {
        {&SolveCommand, RunSolve},
        {&CheckCommand, RunCheck},
        {&ClassesCommand, RunClasses},
        {&ShowCommand, RunShow},
        {&ShareCommand, RunShare},
        {&HelpCommand, RunHelp},
    };
}

const Program& PelkProgram() {
    static const Program program = [] {
        Program pelk{RunsOfEitherProgram(), RunInDrawingProgram};
        pelk.runs.push_back({&PiecesCommand, RunPiecesHandingOn3mf});
        return pelk;
    }();
    return program;
}

}  // namespace pelk
