#pragma once
// The viewer's command line: [FILE], --help and --version. The two questions are answered before
// the application opens its display, so that they work where there is none.
#include <optional>

#include <QString>
#include <QStringList>

// Prints the help or the version for a command line that asks for one and returns the exit status;
// nothing for any other command line.
std::optional<int> AnswerWithoutDisplay(int argc, char* argv[]);

struct ViewerArguments {
    QString file;  // empty: the start screen waits for the user
};

// Reads the arguments the application left after taking its own options. An unknown option or a
// second file is written to standard error, and the exit status is returned instead.
struct ParsedArguments {
    ViewerArguments arguments;
    std::optional<int> exitStatus;
};
ParsedArguments ParseViewerArguments(const QStringList& applicationArguments);

// What --help prints.
QString ViewerHelp();
