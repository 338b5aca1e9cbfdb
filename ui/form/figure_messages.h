#pragma once
// A refused figure or figure list told in the window's own words: Danish, with the file's name
// and the line to blame, where pelk says the same in English as FILE:LINE: text.
#include <string>

#include <QString>

#include "formats/figure_reason.h"
#include "model/errors.h"

// The figure's message in Danish; a message this table does not know stays as it is.
QString DanishFigureMessage(const std::string& message);

// Why a figure of a file was skipped, a given solution is wrong or a file refused, in Danish;
// english (as pelk says it) for a reason of no known kind.
QString DanishFigureReason(const pelk::FigureReason& reason, const std::string& english);

// A refused figure or file of figures in Danish, without its file and line.
QString DanishFigureErrorMessage(const pelk::FigureError& error);

// "arch.soma, linje 4: et tabulatortegn har ingen kolonne", or without the line where no one line
// is to blame. fileName may have a folder; the message names the file alone.
QString FigureErrorText(const QString& fileName, const pelk::FigureError& error);

// A refused figure as the window reports it: the text above, carried for the error report.
class ListFigureError : public pelk::PelkError {
public:
    ListFigureError(const QString& fileName, const pelk::FigureError& error);
    // A file of figures that holds none to show, told in words already the window's.
    explicit ListFigureError(const QString& text);
};
