// pelk solve: the complete solution list.
#include "cli/commands.h"
#include "cli/io/output_file.h"
#include "cli/failures.h"
#include "model/solution_classes.h"
#include "model/solver.h"

namespace pelk {

namespace {

int RunSolve(Invocation& invocation) {
    invocation.ExpectOperands(0, 0);
    SolverOptions options;
    options.useRow42 = !invocation.Has("without-row-42");
    const std::vector<Rows> fills = SolveAll(options);

    OutputFile output(invocation.Value("output").value_or("-"), invocation.Io());
    const bool distinct = invocation.Has("distinct");
    // With --distinct the labels still count every fill, so a line names its place in the full list.
    SolutionClassifier classifier;
    int label = 0;
    for (const Rows& rows : fills) {
        ++label;
        if (!distinct || classifier.Next(rows).first) output.Write(FormatSolutionLine(label, rows));
    }
    output.Commit();
    return ExitOk;
}

}  // namespace

const CommandSpec SolveCommand{
    .name = "solve",
    .operands = "",
    .summary = "write every solution of the cube as a solution list",
    .description =
        "Writes every way to fill the cube with the seven pieces, each put with its first cell on\n"
        "the lowest free cell, as a solution list: one line per fill, a label counting from 1, then\n"
        "the seven orientation rows in placement order, each field followed by one space.\n",
    .exitInvalid = "",
    .options =
        {
            {"output", 'o', "FILE", "write to FILE (default: standard output; - is standard output)"},
            {"distinct", 0, "",
             "write only the first line of each class of lines that are one solution turned or\n"
             "mirrored (240 lines), each labelled with its line number in the complete list"},
            {"without-row-42", 0, "",
             "leave out row 42, the zigzag orientation the first table lacked\n(1282 fills instead of 1440)"},
        },
    .run = RunSolve,
};

}  // namespace pelk
