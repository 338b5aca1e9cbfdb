#include "cli/commands/figure_reader.h"

#include "cli/failures.h"
#include "cli/io/input_file.h"
#include "model/errors.h"
#include "model/figure_file.h"
#include "model/figure_name.h"

namespace pelk {

namespace {

// A figure file is a drawing a person made; anything far larger is not one.
constexpr std::size_t MaxFigureFileBytes = std::size_t{1} << 20;

}  // namespace

Figure ReadFigureFile(const std::string& name, std::string* figureName) {
    InputFile input(name);
    std::string text;
    char buffer[1 << 14];
    for (std::size_t n; (n = input.Read(buffer, sizeof buffer)) > 0;) {
        text.append(buffer, n);
        if (text.size() > MaxFigureFileBytes)
            throw CommandFailure(ExitTrouble, input.Name() + ": a figure file is at most 1 MiB");
    }
    // Standard input has no file name to fall back on.
    if (figureName) *figureName = FigureNameOf(text, name == "-" ? std::string_view{} : std::string_view(name));
    try {
        return ParseFigureFile(text);
    } catch (const FigureError& e) {
        if (e.Line() > 0) throw LineFailure(input.Name(), e.Line(), e.what(), {}, ExitTrouble);
        throw CommandFailure(ExitTrouble, input.Name() + ": " + e.what());
    }
}

}  // namespace pelk
