// pelk: the solution lists of the cube from the command line.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/help_text.h"

namespace {

bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int main(int argc, char* argv[]) {
    using namespace pelk;
    const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    if (words.empty()) {
        std::cerr << ProgramHelp();
        return ExitUsage;
    }
    const std::string& command = words.front();
    if (AsksForHelp(command)) {
        std::cout << ProgramHelp();
        return ExitOk;
    }
    if (command == "--version") {
        std::cout << "pelk " PELK_VERSION "\n";
        return ExitOk;
    }
    const auto help = CommandHelp(command);
    if (!help) {
        std::cerr << "pelk: unknown command '" << command << "'\n\n" << ProgramHelp();
        return ExitUsage;
    }
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (std::any_of(args.begin(), args.end(), AsksForHelp)) {
        std::cout << *help;
        return ExitOk;
    }
    if (command == "solve") return RunSolve(args);
    if (command == "check") return RunCheck(args);
    if (command == "show") return RunShow(args);
#ifdef PELK_HAVE_RENDER
    if (command == "render") return RunRender(args);
#endif
    return ExitUsage;
}
