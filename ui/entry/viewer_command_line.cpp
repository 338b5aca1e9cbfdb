/*
 * Reads the viewer's command line in two passes and writes its help, version and error texts.
 * AnswerWithoutDisplay looks through the raw argv for the help and version options alone.
 * ParseViewerArguments then sorts the list made by ArgumentsOf into a file, toolkit options and
 * errors. The order matters: the parser does not know the help and version options and would
 * refuse them as unknown. Both report through an exit status, which is empty when the program
 * should go on.
 */
#include "ui/entry/viewer_command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>


#include "pelk_version.h"
#include "ui/form/list_file.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;

// Written by byte count in the locale's encoding, and flushed so that the text is out before the
// caller ends the process.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

// The folder is looked up on each call, so the %1 line tells what this installation has, or that
// no figures were found.
QString ViewerHelp() {
    const QString figures = InstalledFigures();
    return QStringLiteral(
               "usage: Pelk_dovur [FILE]\n"
               "The viewer of the solution lists of the seven-piece cube.\n"
               "\n"
               "  FILE       a solution list or a figure file (*.soma) to view at once: its name\n"
               "             goes into the start screen's file name field and \"Start fremviser\"\n"
               "             is pressed, with the same checks and messages as when typed. Without\n"
               "             FILE the start screen waits with the name facit.txt, which stands for\n"
               "             the installed complete list when the working folder has no facit.txt.\n"
               "  -h, --help print this help and exit\n"
               "  --version  print the version and exit\n"
               "\n"
               "A figure file draws another shape of 27 cubes that the seven pieces build; it is\n"
               "solved as it is opened, and its solutions are shown as the lines of a list.\n"
               "A figure in the collectors' notation (.txt, .som, .htm) or in a puzzle file\n"
               "(.xmpuzzle, gzip-compressed or plain XML) opens as a figure file does; a file of\n"
               "several figures is brought into the figure library with \"Importér figurer…\".\n"
               "The figures that come with Pelk are installed in share/pelk/figures;\n"
               "%1.\n"
               "\n"
               "The toolkit's own options (-platform NAME, -display DISPLAY, ...) are taken too.\n")
        .arg(figures.isEmpty() ? QStringLiteral("none were found here") : QStringLiteral("here they are in ") + figures);
}

// The first match decides: "--version --help" prints only the version. After "--" nothing is taken
// as an option, so "-- --help" leaves --help to be a file name.
std::optional<int> AnswerWithoutDisplay(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            Print(stdout, ViewerHelp());
            return ExitOk;
        }
        if (arg == "--version") {
            Print(stdout, QStringLiteral("Pelk_dovur " PELK_VERSION "\n"));
            return ExitOk;
        }
    }
    return std::nullopt;
}

namespace {

// The toolkit's own options, as its application classes and the X11 platform take them, with one
// dash or two; those of the first row take the next argument (or "=VALUE") as their value.
constexpr std::array<std::string_view, 14> ToolkitOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "display",  "geometry",           "name",          "title",  "style",           "stylesheet",  "session"};
// These never consume the next argument. A value attached with "=" still passes, since the parser
// compares only the part before it: "-qmljsdebugger=x" is looked up as "qmljsdebugger".
constexpr std::array<std::string_view, 7> ToolkitFlags = {"reverse", "widgetcount", "nograb",       "dograb",
                                                          "sync",    "testability", "qmljsdebugger"};

// Matches whole names only, so an abbreviation such as "plat" is unknown. The parameter is generic
// because the two tables are arrays of different lengths.
bool Among(std::string_view name, const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The program name stays at index 0, where ParseViewerArguments expects it and skips it.
QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Stops at the first faulty option, so one error is reported at a time. On an error the file stays
// empty and only exitStatus is set.
ParsedArguments ParseViewerArguments(const QStringList& arguments) {
    ParsedArguments parsed;
    QStringList files;
    QString error;
    bool optionsEnd = false;
    for (qsizetype i = 1; i < arguments.size() && error.isEmpty(); ++i) {
        const QString& arg = arguments[i];
        // A lone "-" counts as a file name, as does everything after "--", even with a leading
        // dash.
        if (optionsEnd || arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-'))) {
            files.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        // What was typed before any "=VALUE", as the user will recognise it.
        const QString typed = arg.section(QLatin1Char('='), 0, 0);
        // "--platform=xcb" gives typed "--platform" and name "platform". The bytes must stay in
        // this variable, because bare only points into them.
        const QByteArray name = typed.mid(typed.startsWith(QLatin1String("--")) ? 2 : 1).toUtf8();
        const std::string_view bare(name.constData(), static_cast<std::size_t>(name.size()));
        if (Among(bare, ToolkitOptionsWithValue)) {
            // Equal sizes mean there was no "=", so the value is the next argument and ++i steps
            // over it. With "-platform xcb list.txt", i goes from 1 to 2 here and the loop
            // continues at list.txt; with "-platform" last, i reaches the size and the value is
            // missing. With "=" the && stops before ++i, and the next argument is read as usual.
            if (typed.size() == arg.size() && ++i == arguments.size())
                error = QStringLiteral("Missing value after '%1'").arg(typed);
        } else if (!Among(bare, ToolkitFlags)) {
            error = QStringLiteral("Unknown option '%1'").arg(typed);
        }
    }
    // Checked after the loop, so a faulty option is reported ahead of a surplus file.
    if (error.isEmpty() && files.size() > 1) error = QStringLiteral("only one FILE can be viewed");
    if (!error.isEmpty()) {
        Print(stderr, QStringLiteral("Pelk_dovur: %1\n\n").arg(error) + ViewerHelp());
        parsed.exitStatus = ExitUsage;
        return parsed;
    }
    if (!files.isEmpty()) parsed.arguments.file = files.front();
    return parsed;
}
