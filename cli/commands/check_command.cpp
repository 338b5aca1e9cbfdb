// pelk check: which lines of one or more lists are not complete solutions.
#include <limits>
#include <string>

#include "cli/commands.h"
#include "cli/io/console.h"
#include "cli/io/input_file.h"
#include "cli/io/line_reader.h"
#include "cli/failures.h"

namespace pelk {

namespace {

struct Tally {
    long read = 0;
    long invalid = 0;

    std::string Summary() const {
        return "Linjer læst: " + std::to_string(read) + ", gyldige løsninger: " + std::to_string(read - invalid) +
               ", ugyldige linjer: " + std::to_string(invalid) + "\n";
    }
};

// Reports every faulty line of one list as it is read, so memory holds one line at a time.
Tally CheckList(InputFile& input, Console& console) {
    Tally tally;
    LineReader reader(input);
    ListLine line;
    while (reader.Next(line)) {
        ++tally.read;
        const std::vector<std::string> faults = LineFaults(line);
        for (const std::string& fault : faults) console.LineFault(input.Name(), line.number, fault);
        if (!faults.empty()) ++tally.invalid;
    }
    return tally;
}

int RunCheck(Invocation& invocation) {
    const auto& files = invocation.Operands();
    invocation.ExpectOperands(1, std::numeric_limits<std::size_t>::max());
    Console& console = invocation.Io();
    const bool quiet = invocation.Has("quiet");
    const bool several = files.size() > 1;

    Tally total;
    bool trouble = false;
    for (const std::string& name : files) {
        try {
            InputFile input(name);
            const Tally tally = CheckList(input, console);
            if (!quiet) console.Out().Write(several ? input.Name() + ": " + tally.Summary() : tally.Summary());
            total.read += tally.read;
            total.invalid += tally.invalid;
        } catch (const FileError& failure) {
            // The other lists are still checked; the status says that one was not.
            console.Say(failure.what());
            trouble = true;
        }
    }
    if (several && !quiet) console.Out().Write("I alt: " + total.Summary());
    if (trouble) return ExitTrouble;
    return total.invalid == 0 ? ExitOk : ExitInvalid;
}

}  // namespace

const CommandSpec CheckCommand{
    .name = "check",
    .operands = "FILE...",
    .summary = "report the lines of lists that are not complete solutions",
    .description =
        "Parses and replays every line of each FILE as the viewer does and reports what keeps a\n"
        "line from being a complete solution as FILE:LINE: message on standard error (LINE counts\n"
        "from 1; a line with several faults gets a message for each kind; a line over 1 MiB or\n"
        "holding a NUL byte is invalid with a message of its own). Then a summary on standard\n"
        "output: one per FILE and a total when there are several. Lines are read one at a time,\n"
        "so a list of any length is checked in little memory.\n",
    .exitInvalid = "some lines are not complete solutions",
    .options =
        {
            {"quiet", 'q', "", "print no summary, only the faults"},
        },
    .run = RunCheck,
};

}  // namespace pelk
