// pelk instructions: printed building sheets as a PDF. One line's sheet, or a booklet of every
// line of a list: the seven pieces, then the steps in the build order, each a picture of the pieces
// in so far drawn as the viewer draws them, with an arrow coming down onto the new piece.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/commands/chosen_line.h"
#include "cli/commands/instruction_layout.h"
#include "cli/commands/view_options.h"
#include "cli/failures.h"
#include "cli/io/fault_hint.h"
#include "cli/io/line_reader.h"
#include "cli/io/output_file.h"
#include "cli/io/pdf_document.h"
#include "cli/io/progress_line.h"
#include "model/solution_check.h"

namespace pelk {

namespace {

SheetLine CheckedLine(ChosenLine line) {
    PlacedPieces pieces = PiecesOfChosenLine(line);
    if (!IsCompleteSolution(pieces)) {
        // A sheet builds a whole solution: a line that replays but is none fails as check says it.
        const SolutionFaultList faults = CheckSolutionLine(line.text);
        if (faults.empty()) throw LineFailure(line.file, line.LineNumber(), "the line does not place all seven pieces");
        std::string message;
        AppendFaultText(message, *faults.begin());
        const bool replayStopped = faults.begin()->kind == SolutionFault::Kind::Replay;
        throw LineFailure(line.file, line.LineNumber(), message, replayStopped ? RepeatedPieceHint(line.text) : "");
    }
    return {std::move(line), std::move(pieces)};
}

// Every line of the list, or the first one that cannot be drawn as a LineFailure.
std::vector<SheetLine> EveryLine(const std::string& file) {
    std::vector<ListLine> lines;
    ChosenLine first = ReadChosenLine(file, 0, [&](const ListLine& line) { lines.push_back(line); });
    std::vector<SheetLine> sheets;
    if (first.figures) {
        const auto figures = first.figures;
        for (std::int32_t n = 0; n < figures->Count(); ++n)
            sheets.push_back(CheckedLine(ChosenLine{first.file, n, figures->Line(n), figures->LineNumber(n), figures}));
        return sheets;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].tooLong || lines[n].hasNul) throw LineFailure(first.file, lines[n].number, LineFaults(lines[n]).front());
        sheets.push_back(CheckedLine(ChosenLine{first.file, static_cast<std::int32_t>(n), std::move(lines[n].text),
                                                lines[n].number, nullptr}));
    }
    return sheets;
}

// The pictures as the user chose them. Throws UsageError for a bad value.
SheetView ReadSheetView(const Invocation& invocation) {
    SheetView view = DefaultSheetView();
    if (const auto size = invocation.Value("size")) {
        const auto sides = WholeNumbers(*size, 'x', 2, "--size", 1, MaxPictureSide,
                                        "WIDTHxHEIGHT in pixels, each 1.." + std::to_string(MaxPictureSide));
        view.width = static_cast<int>(sides[0]);
        view.height = static_cast<int>(sides[1]);
    }
    if (const auto angles = invocation.Value("angles")) {
        const auto degrees = WholeNumbers(*angles, ',', 3, "--angles", 0, 360, "three whole degrees 0..360, as 25,25,0");
        view.angles = SliderPositions{static_cast<std::int32_t>(degrees[0]), static_cast<std::int32_t>(degrees[1]),
                                      static_cast<std::int32_t>(degrees[2]), 0};
    }
    view.lightFromViewer = invocation.Has("view-light");
    // --edges is taken, though it is the sheets' default, so that the options that draw a picture
    // for render and animate draw the same picture here.
    if (invocation.Has("edges") && invocation.Has("no-edges")) throw UsageError("choose --edges or --no-edges, not both");
    view.edges = !invocation.Has("no-edges");
    return view;
}

}  // namespace

int RunInstructions(Invocation& invocation) {
    invocation.ExpectOperands(1, 2);
    const auto output = invocation.Value("output");
    if (!output) throw UsageError("wants -o FILE.pdf");
    if (*output != "-" && !HasEnding(*output, ".pdf")) throw UsageError("-o wants a file name ending in .pdf, not '" + *output + "'");
    const std::string& file = invocation.Operands()[0];
    const SheetView view = ReadSheetView(invocation);

    std::vector<SheetLine> sheets;
    const bool booklet = invocation.Operands().size() == 1;
    if (booklet)
        sheets = EveryLine(file);
    else
        sheets.push_back(CheckedLine(ReadChosenLine(file, Position(invocation.Operands()[1]))));

    OutputFile out(*output, invocation.Io(), "a PDF document");
    try {
        PdfDocument pdf(A4Width, A4Height, [&out](std::string_view bytes) { out.Write(bytes); });
        SheetDrawer drawer(view);
        if (booklet) {
            pdf.SetTitle("Byggevejledninger: " + BookletSubject(sheets));
            DrawContents(pdf, sheets.front().line.file, sheets);
        } else {
            pdf.SetTitle("Byggevejledning: " + LineTitle(sheets.front().line));
        }
        ProgressLine progress(invocation.Io(), "sheets", booklet ? static_cast<long>(sheets.size()) : 0);
        for (std::size_t n = 0; n < sheets.size(); ++n) {
            if (booklet) {
                pdf.NextPage();
                // Each solution from an odd page: printed on both sides, its two pages are one sheet.
                if (pdf.Page() % 2 == 0) pdf.NextPage();
                pdf.Bookmark(LineTitle(sheets[n].line));
            }
            drawer.Draw(pdf, sheets[n]);
            if (booklet) progress.Done(static_cast<long>(n + 1));
        }
        pdf.Finish();
    } catch (const PdfWriteError& e) {
        throw FileError("cannot write " + out.Name() + ": " + e.what());
    }
    out.Commit();
    return ExitOk;
}

}  // namespace pelk
