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

// Reads the command line as typed, program name first, before the application exists, so that a
// wrong one is refused where there is no display too. The toolkit's own options (-platform NAME,
// -display DISPLAY, -style NAME, ...) are let through for the application to take. An unknown
// option, named as typed, or a second file is written to standard error with the usage, and exit
// status 2 is returned instead.
struct ParsedArguments {
    ViewerArguments arguments;
    std::optional<int> exitStatus;
};
ParsedArguments ParseViewerArguments(const QStringList& arguments);

// The command line as the application will read it.
QStringList ArgumentsOf(int argc, char* argv[]);

// What --help prints.
QString ViewerHelp();
