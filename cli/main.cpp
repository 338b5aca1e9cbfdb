// pelk: the solution lists of the cube from the command line.
#include <string>
#include <vector>

#include "cli/io/console.h"
#include "cli/programs.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    pelk::Console console;
    return pelk::RunPelk(words, console, pelk::PelkProgram());
}
