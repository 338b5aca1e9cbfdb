// Run at build time: writes the C++ source of pelk's rows for the drawing commands, made from the
// drawing commands' own tables, so that pelk parses their command lines and shows their help
// exactly as they do without linking a drawing library. Each row runs RunInDrawingProgram.
//   usage: drawing_command_rows OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/commands.h"

namespace {

// A C++ string literal of exactly these bytes: octal escapes for everything but printable ASCII,
// with their three digits each so that no digit after one is read as part of it.
std::string Literal(std::string_view bytes) {
    std::string text = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
            text += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
        text += escaped;
    }
    return text + "\"sv";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: drawing_command_rows OUTPUT.cpp\n";
        return 2;
    }
    std::string source =
        "// Made at build time by drawing_command_rows from the drawing commands' tables.\n"
        "#include <string_view>\n\n"
        "#include \"cli/commands.h\"\n"
        "#include \"cli/drawing_program.h\"\n\n"
        "namespace pelk {\n\n"
        "namespace {\n\n"
        "using namespace std::literals;\n\n";
    std::string table;
    int index = 0;
    for (const pelk::CommandSpec* command : pelk::DrawingCommands()) {
        const std::string name = "Drawing" + std::to_string(index++);
        source += "const CommandSpec " + name + "{\n";
        source += "    .name = " + Literal(command->name) + ",\n";
        source += "    .operands = " + Literal(command->operands) + ",\n";
        source += "    .summary = " + Literal(command->summary) + ",\n";
        source += "    .description = " + Literal(command->description) + ",\n";
        source += "    .exitInvalid = " + Literal(command->exitInvalid) + ",\n";
        source += "    .options = {\n";
        for (const pelk::OptionSpec& option : command->options)
            source += "        {" + Literal(option.longName) + ", static_cast<char>(" +
                      std::to_string(static_cast<int>(option.shortName)) + "), " + Literal(option.valueName) + ", " +
                      Literal(option.help) + "},\n";
        source += "    },\n";
        source += "    .run = RunInDrawingProgram,\n";
        source += "};\n\n";
        table += "        &" + name + ",\n";
    }
    source += "}  // namespace\n\n"
              "const std::vector<const CommandSpec*>& DrawingCommands() {\n"
              "    static const std::vector<const CommandSpec*> commands = {\n" +
              table +
              "    };\n"
              "    return commands;\n"
              "}\n\n"
              "}  // namespace pelk\n";

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) {
        std::cerr << "drawing_command_rows: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
