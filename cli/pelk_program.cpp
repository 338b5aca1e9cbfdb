#include "cli/programs.h"

#include "cli/commands.h"
#include "cli/commands/pieces_command.h"
#include "cli/commands/somap_command.h"
#include "cli/commands/stats_command.h"
#include "cli/failures.h"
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

// The layout library is pelk-draw's: pelk writes the map's text forms itself.
int RunSomapHandingOnDrawings(Invocation& invocation) {
    const SomapRequest request = ReadSomapRequest(invocation);
    if (IsDrawnMap(request.format)) return RunInDrawingProgram(invocation);
    return WriteSomap(invocation, request, nullptr);
}

// The chart is drawn by pelk-draw; the numbers without one, pelk gathers itself.
int RunStatsHandingOnChart(Invocation& invocation) {
    const auto output = invocation.Value("output");
    if (!output) return RunStats(invocation);
    if (!IsChartName(*output))
        throw UsageError("-o wants a file name ending in .svg, .png or .pdf, not '" + *output + "'");
    return RunInDrawingProgram(invocation);
}

}  // namespace

std::vector<CommandRun> RunsOfEitherProgram() {
    return {
        {&SolveCommand, RunSolve},
        {&DescribeCommand, RunDescribe},
        {&CheckCommand, RunCheck},
        {&ClassesCommand, RunClasses},
        {&ShowCommand, RunShow},
        {&ConvertCommand, RunConvert},
        {&ShareCommand, RunShare},
        {&HelpCommand, RunHelp},
    };
}

const Program& PelkProgram() {
    static const Program program = [] {
        Program pelk{RunsOfEitherProgram(), RunInDrawingProgram};
        pelk.runs.push_back({&PiecesCommand, RunPiecesHandingOn3mf});
        pelk.runs.push_back({&SomapCommand, RunSomapHandingOnDrawings});
        pelk.runs.push_back({&StatsCommand, RunStatsHandingOnChart});
        return pelk;
    }();
    return program;
}

}  // namespace pelk
