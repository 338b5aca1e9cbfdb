// pelk check FILE: which lines of a list are not complete solutions.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/error_report.h"
#include "cli/help_text.h"
#include "cli/list_file.h"
#include "model/errors.h"
#include "model/solution_check.h"

namespace pelk {

// Loads the whole list, then tests it line by line, sending faults to stderr and the final tally
// to stdout. A wrong argument count or a list that fails to load gives ExitUsage; ExitFailed means
// the list was read but holds an invalid line.
int RunCheck(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "pelk check: wants one FILE\n" << *CommandHelp("check");
        return ExitUsage;
    }
    const std::string& fileName = args.front();
    StringList list;
    try {
        list = LoadSolutionList(fileName);
    } catch (const PelkError& e) {
        std::cerr << AsReported(e.what()) << "\n";
        return ExitUsage;
    }

    long invalid = 0;
    const auto& lines = list.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto faults = FindSolutionFaults(lines[i]);
        for (const std::string& fault : faults) std::cerr << fileName << ":" << i + 1 << ": " << fault << "\n";
        // Counted once per line: three faults print three messages but add one, which keeps read -
        // invalid right.
        if (!faults.empty()) ++invalid;
    }
    const long read = static_cast<long>(lines.size());
    std::cout << "Linjer læst: " << read << ", gyldige løsninger: " << read - invalid
              << ", ugyldige linjer: " << invalid << "\n";
    return invalid == 0 ? ExitOk : ExitFailed;
}

}  // namespace pelk
