/*
 * Reads an operand through ReadFigureOperand and insists on exactly one figure, throwing
 * CommandFailure for none or several.
 */
#include "cli/commands/figure_reader.h"

#include "cli/commands/figure_files.h"
#include "cli/failures.h"

namespace pelk {

Figure ReadFigureFile(const std::string& name, std::string* figureName) {
    FigureFileRead read = ReadFigureOperand(name);
    const std::string shown = name == "-" ? "(standard input)" : name;
    if (read.figures.empty()) {
        std::string why = shown + ": no figure of the seven pieces in it";
        // Only the first skipped figure is named, so the message stays short however many were
        // skipped.
        if (!read.skipped.empty()) why += " (" + read.skipped.front().id + ": " + read.skipped.front().reason + ")";
        throw CommandFailure(ExitTrouble, why);
    }
    if (read.figures.size() > 1)
        throw CommandFailure(ExitTrouble, shown + " holds " + std::to_string(read.figures.size()) +
                                              " figures; this command takes one (write each to a file of its own with"
                                              " 'pelk convert FILE -o FOLDER/')");
    ReadFigure& figure = read.figures.front();
    // Standard input does not fall back on the id: a nameless figure from "-" leaves figureName
    // empty.
    if (figureName) *figureName = figure.name.empty() && name != "-" ? figure.id : figure.name;
    return *figure.figure;
}

}  // namespace pelk
