#include "ui/entry/viewer_command_line.h"

#include <cstdio>
#include <string_view>

#include <QCommandLineParser>

#include "pelk_version.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

QString ViewerHelp() {
    return QStringLiteral(
        "usage: Pelk_dovur [FILE]\n"
        "The viewer of the solution lists of the seven-piece cube.\n"
        "\n"
        "  FILE       a solution list to view at once: its name goes into the start screen's\n"
        "             file name field and \"Start fremviser\" is pressed, with the same checks\n"
        "             and messages as when typed. Without FILE the start screen waits with the\n"
        "             name facit.txt, which stands for the installed complete list when the\n"
        "             working folder has no facit.txt.\n"
        "  -h, --help print this help and exit\n"
        "  --version  print the version and exit\n"
        "\n"
        "The toolkit's own options (-platform NAME, -display DISPLAY, ...) are taken too.\n");
}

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

ParsedArguments ParseViewerArguments(const QStringList& applicationArguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a solution list to view at once"));
    ParsedArguments parsed;
    QString error;
    if (!parser.parse(applicationArguments))
        error = parser.errorText();
    else if (parser.positionalArguments().size() > 1)
        error = QStringLiteral("only one FILE can be viewed");
    if (!error.isEmpty()) {
        Print(stderr, QStringLiteral("Pelk_dovur: %1\n\n").arg(error) + ViewerHelp());
        parsed.exitStatus = ExitUsage;
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) parsed.arguments.file = parser.positionalArguments().front();
    return parsed;
}
