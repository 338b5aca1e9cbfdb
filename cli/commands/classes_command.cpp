// pelk classes: which lines of a list are the same solution turned or mirrored.
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/io/console.h"
#include "cli/io/input_file.h"
#include "cli/io/line_reader.h"
#include "cli/failures.h"
#include "model/solution_classes.h"

namespace pelk {

namespace {

// Each valid line's verdict is written as soon as it is read: the classifier keeps only the
// solutions met, so a list of any length is classed in little memory.
int RunClasses(Invocation& invocation) {
    invocation.ExpectOperands(1, 1);
    Console& console = invocation.Io();
    InputFile input(invocation.Operands().front());
    LineReader reader(input);
    SolutionClassifier classifier;
    std::vector<long> firstLines;  // per class, numbered from 1 at index 0
    long read = 0, invalid = 0;
    ListLine line;
    while (reader.Next(line)) {
        ++read;
        // The classifier finds a class exactly for the lines the check finds no fault in, so the
        // check need only say what is wrong with the others.
        const SolutionClassifier::Verdict verdict =
            line.tooLong || line.hasNul ? SolutionClassifier::Verdict{} : classifier.Next(line.text);
        if (verdict.number == 0) {
            for (const std::string& fault : LineFaults(line)) console.LineFault(input.Name(), line.number, fault);
            ++invalid;
            continue;
        }
        if (verdict.first) firstLines.push_back(line.number);
        console.Out().Write(std::to_string(line.number) + " " + std::to_string(verdict.number) + " " +
                            std::to_string(firstLines[static_cast<std::size_t>(verdict.number - 1)]) + "\n");
    }
    if (!invocation.Has("quiet"))
        console.Err("Linjer læst: " + std::to_string(read) + ", forskellige løsninger: " +
                    std::to_string(classifier.Count()) + ", ugyldige linjer: " + std::to_string(invalid) + "\n");
    return invalid == 0 ? ExitOk : ExitInvalid;
}

}  // namespace

const CommandSpec ClassesCommand{
    .name = "classes",
    .operands = "FILE",
    .summary = "tell which lines of a list are one solution turned or mirrored",
    .description =
        "For each valid line of FILE writes 'LINE CLASS FIRST' on standard output: its line number\n"
        "(from 1), the number of its class and the line number of the class's first line. Two lines\n"
        "are one class when one is the other turned or mirrored by one of the six symmetries of the\n"
        "cube that keep piece 0 in its only orientation (the permutations of the x, y and z axes);\n"
        "classes are numbered from 1 in the order of their first lines, so on the complete list\n"
        "there are 240, one per distinct solution. Invalid lines are reported on standard error\n"
        "as 'pelk check' reports them and left out. Last, a summary on standard error: the lines\n"
        "read and the distinct solutions. Lines are read one at a time, in little memory.\n",
    .exitInvalid = "some lines are not complete solutions",
    .options =
        {
            {"quiet", 'q', "", "print no summary"},
        },
    .run = RunClasses,
};

}  // namespace pelk
