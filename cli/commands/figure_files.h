#pragma once
// Figures from files named on the command line, in any format the figure reader knows, for every
// command that takes figures; what was skipped or wrong said in pelk's one message style.
#include <functional>
#include <string>
#include <string_view>

#include "formats/figure_file_read.h"
#include "cli/io/json_output.h"
#include "formats/figure_reader.h"
#include "model/figure.h"

namespace pelk {

class Console;

// The figures of the file ("-" is standard input). Throws FileError when it cannot be read;
// LineFailure (with the line to blame) or CommandFailure "FILE: reason", both ExitTrouble, when
// it is refused as a whole. format, when given, is set to the file's format.
FigureFileRead ReadFigureOperand(const std::string& name, FigureFormat* format = nullptr);

// The same in two steps, for a command that looks at the bytes before it reads them: the bytes of
// the file (at most MaxFigureFileBytes, else CommandFailure), then their figures, name being the
// operand as given.
std::string ReadFigureOperandBytes(const std::string& name);
FigureFileRead ReadFigureBytes(const std::string& name, std::string_view bytes);

// Each skipped figure as "FILE:LINE: ID: skipped: reason" and each wrong given solution as
// "FILE:LINE: ID: reason" ("pelk COMMAND: FILE: ID: ..." where the format has no lines).
void ReportSkippedAndWrong(Console& console, const std::string& file, const FigureFileRead& read);

// Runs read, which reads the operand name. When the file is refused as a whole (LineFailure or
// CommandFailure, FileError among them), says why as every figure command says it, adds
// {file, line, error} to figures (line where one is to blame) and gives false; the command goes
// on with its other operands.
bool ReadOrSayRefusal(Console& console, const std::string& name, Json& figures, const std::function<void()>& read);

// The one figure of the file, for a command that takes one, and the name it goes by (its maker's,
// else its id; standard input's has none but its maker's). What was skipped or wrong is said as
// ReportSkippedAndWrong says it. A file that is refused throws as ReadFigureOperand does; one
// with no figure is "FILE: no figure of the seven pieces in it", one with several "FILE holds N
// figures; " and then whyOne, the command's word on why one and what to do with the others; both
// CommandFailure ExitTrouble.
Figure ReadOneFigure(Console& console, const std::string& name, std::string& figureName, std::string_view whyOne);

}  // namespace pelk
