// pelk-draw: pelk's helper, which runs every command itself; pelk runs it for the drawing ones.
#include <string>
#include <vector>

#include "cli/io/console.h"
#include "cli/programs.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    pelk::Console console;
    return pelk::RunPelk(words, console, pelk::PelkDrawProgram());
}
