/*
 * Reads a named operand into figures and turns refusals into failures that name the file. The
 * bytes are loaded whole under a size limit, then parsed by ReadFigureBytes, where a FigureError
 * becomes a LineFailure or a CommandFailure. ReadOneFigure builds on that path and insists on a
 * single figure, while ReadOrSayRefusal catches the two failures so that a command can carry on
 * with its next operand.
 */
#include "cli/commands/figure_files.h"

#include <nlohmann/json.hpp>

#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/input_file.h"
#include "formats/figure_reader.h"
#include "model/errors.h"

namespace pelk {

namespace {

std::string BytesOf(InputFile& input) {
    std::string bytes;
    char buffer[1 << 16];
    // The size is checked after each chunk of up to 65536 bytes, so an endless input is stopped at
    // most one chunk past the limit.
    for (std::size_t n; (n = input.Read(buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, n);
        if (bytes.size() > MaxFigureFileBytes) throw CommandFailure(ExitTrouble, input.Name() + ": a file of figures is at most 64 MiB");
    }
    return bytes;
}

void Say(Console& console, const std::string& file, std::int32_t line, const std::string& text) {
    // A line of 0 or less means there is no line to blame, so the file name alone leads the
    // message.
    if (line > 0)
        console.LineFault(file, line, text);
    else
        console.Say(file + ": " + text);
}

}  // namespace

std::string ReadFigureOperandBytes(const std::string& name) {
    InputFile input(name);
    return BytesOf(input);
}

FigureFileRead ReadFigureBytes(const std::string& name, std::string_view bytes) {
    // Standard input has no file name to go by.
    const std::string_view fileName = name == "-" ? std::string_view{} : std::string_view(name);
    try {
        return ReadFigures(bytes, fileName);
    } catch (const FigureError& e) {
        const std::string shown = name == "-" ? "(standard input)" : name;
        if (e.Line() > 0) throw LineFailure(shown, e.Line(), e.what(), {}, ExitTrouble);
        throw CommandFailure(ExitTrouble, shown + ": " + e.what());
    }
}

FigureFileRead ReadFigureOperand(const std::string& name, FigureFormat* format) {
    const std::string bytes = ReadFigureOperandBytes(name);
    // The format is set before the figures are parsed, so the caller has it even when
    // ReadFigureBytes then throws.
    if (format) *format = FormatOfFigureFile(bytes, name == "-" ? std::string_view{} : std::string_view(name));
    return ReadFigureBytes(name, bytes);
}

void ReportSkippedAndWrong(Console& console, const std::string& file, const FigureFileRead& read) {
    for (const SkippedFigure& skipped : read.skipped) Say(console, file, skipped.line, skipped.id + ": skipped: " + skipped.reason);
    for (const WrongSolution& wrong : read.wrong) Say(console, file, wrong.line, wrong.id + ": " + wrong.reason);
}

// Exceptions of other kinds pass through to the caller. The JSON entry keeps the operand as given,
// "-" included, while the text shown comes from the failure.
bool ReadOrSayRefusal(Console& console, const std::string& name, Json& figures, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const LineFailure& failure) {
        console.LineFault(failure.File(), failure.Line(), failure.what(), failure.Hint());
        figures.push_back({{"file", JsonText(name)}, {"line", failure.Line()}, {"error", JsonText(failure.what())}});
    } catch (const CommandFailure& failure) {
        console.Say(failure.what());
        figures.push_back({{"file", JsonText(name)}, {"error", JsonText(failure.what())}});
    }
    return false;
}

Figure ReadOneFigure(Console& console, const std::string& name, std::string& figureName, std::string_view whyOne) {
    const FigureFileRead read = ReadFigureOperand(name);
    // Said before the figures are counted, so the reasons for skipping come ahead of a "no figure"
    // failure.
    ReportSkippedAndWrong(console, name, read);
    const std::string shown = name == "-" ? "(standard input)" : name;
    if (read.figures.empty()) throw CommandFailure(ExitTrouble, shown + ": no figure of the seven pieces in it");
    if (read.figures.size() > 1)
        throw CommandFailure(ExitTrouble, shown + " holds " + std::to_string(read.figures.size()) + " figures; " + std::string(whyOne));
    const ReadFigure& figure = read.figures.front();
    figureName = figure.name.empty() && name != "-" ? figure.id : figure.name;
    return *figure.figure;
}

}  // namespace pelk
