#include "cli/pelk_command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "cli/failures.h"

namespace pelk {

namespace {

constexpr OptionSpec HelpOption{"help", 'h', "", "show this help and exit"};

// getopt_long reports an option by this number plus its index in the command's table.
constexpr int FirstOptionCode = 256;

std::vector<OptionSpec> OptionsWithHelp(const CommandSpec& command) {
    std::vector<OptionSpec> options = command.options;
    options.push_back(HelpOption);
    return options;
}

std::string OptionName(const OptionSpec& option) { return "--" + std::string(option.longName); }

}  // namespace

std::vector<OptionSpec> OptionRows(std::initializer_list<std::vector<OptionSpec>> groups) {
    std::vector<OptionSpec> rows;
    for (const auto& group : groups) rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

const CommandSpec* FindCommand(std::string_view name) {
    for (const CommandSpec* command : AllCommands())
        if (command->name == name) return command;
    return nullptr;
}

bool Invocation::Has(std::string_view longName) const {
    return std::any_of(given_.begin(), given_.end(), [&](const Given& g) { return g.longName == longName; });
}

std::optional<std::string> Invocation::Value(std::string_view longName) const {
    for (auto g = given_.rbegin(); g != given_.rend(); ++g)
        if (g->longName == longName) return g->value;
    return std::nullopt;
}

std::vector<std::string> Invocation::Values(std::string_view longName) const {
    std::vector<std::string> values;
    for (const Given& g : given_)
        if (g.longName == longName) values.push_back(g.value);
    return values;
}

void Invocation::ExpectOperands(std::size_t least, std::size_t most) const {
    if (operands_.size() >= least && operands_.size() <= most) return;
    const std::string wanted = std::string(command_->operands);
    if (operands_.size() < least) throw UsageError("wants " + wanted);
    if (wanted.empty()) throw UsageError("unexpected operand '" + operands_[most] + "'");
    throw UsageError("unexpected operand '" + operands_[most] + "'; wants " + wanted);
}

Invocation ParseCommandLine(const CommandSpec& command, const std::vector<std::string>& args, Console& console) {
    const std::vector<OptionSpec> options = OptionsWithHelp(command);

    std::vector<std::string> names;  // kept alive for getopt's table
    names.reserve(options.size());
    std::vector<option> table;
    std::string shortOptions = ":";  // a missing value reported as ':' rather than '?'
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionSpec& row = options[i];
        const bool takesValue = !row.valueName.empty();
        names.emplace_back(row.longName);
        table.push_back({names.back().c_str(), takesValue ? required_argument : no_argument, nullptr,
                         FirstOptionCode + static_cast<int>(i)});
        if (row.shortName != 0) {
            shortOptions += row.shortName;
            if (takesValue) shortOptions += ':';
        }
    }
    table.push_back({nullptr, 0, nullptr, 0});

    // getopt_long moves the operands behind the options in the array it is given, so it gets a
    // copy; the program's name goes first, as in main's argv.
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.emplace_back("pelk");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    auto indexOfShort = [&](int c) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].shortName != 0 && options[i].shortName == c) return i;
        return std::nullopt;
    };
    auto describe = [&](int code) -> std::string {
        if (code >= FirstOptionCode) return OptionName(options[static_cast<std::size_t>(code - FirstOptionCode)]);
        return "-" + std::string(1, static_cast<char>(code));
    };

    Invocation invocation(command, console);
    optind = 0;  // start afresh: getopt keeps its place between calls
    opterr = 0;
    const int argc = static_cast<int>(argv.size()) - 1;
    for (;;) {
        const int c = getopt_long(argc, argv.data(), shortOptions.c_str(), table.data(), nullptr);
        if (c == -1) break;
        if (c == ':') {
            const auto short_ = indexOfShort(optopt);
            const std::size_t i = short_ ? *short_ : static_cast<std::size_t>(optopt - FirstOptionCode);
            throw UsageError("option " + OptionName(options[i]) + " needs a value (" +
                             std::string(options[i].valueName) + ")");
        }
        if (c == '?') {
            if (optopt >= FirstOptionCode) throw UsageError("option " + describe(optopt) + " takes no value");
            if (optopt != 0) throw UsageError("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
            std::string word = argv[optind - 1];
            word = word.substr(0, word.find('='));
            throw UsageError("unknown or ambiguous option '" + word + "'");
        }
        std::size_t i = 0;
        if (c >= FirstOptionCode) {
            i = static_cast<std::size_t>(c - FirstOptionCode);
        } else if (const auto short_ = indexOfShort(c)) {
            i = *short_;
        } else {
            throw UsageError("unknown option '-" + std::string(1, static_cast<char>(c)) + "'");
        }
        // The names are views of the command's own table, which outlives the invocation.
        invocation.AddOption(options[i].longName, optarg != nullptr ? std::string(optarg) : std::string());
    }
    for (int i = optind; i < argc; ++i) invocation.AddOperand(argv[static_cast<std::size_t>(i)]);
    return invocation;
}

// --- help -----------------------------------------------------------------------------------

namespace {

constexpr std::string_view ExitStatusText =
    "Exit status:\n"
    "  0  success\n"
    "  1  the list has invalid lines, or the line asked for cannot be shown\n"
    "  2  bad arguments, input that cannot be read, or output that cannot be written\n";

std::string Usage(const CommandSpec& command) {
    std::string usage = "usage: pelk " + std::string(command.name);
    if (!command.options.empty()) usage += " [OPTION...]";
    if (!command.operands.empty()) usage += " " + std::string(command.operands);
    return usage;
}

std::string OptionColumn(const OptionSpec& option) {
    std::string column = option.shortName != 0 ? std::string("-") + option.shortName + ", " : "    ";
    column += "--" + std::string(option.longName);
    if (!option.valueName.empty()) column += "=" + std::string(option.valueName);
    return column;
}

}  // namespace

std::string CommandHelp(const CommandSpec& command) {
    std::string help = Usage(command) + "\n" + std::string(command.description);
    const std::vector<OptionSpec> options = OptionsWithHelp(command);
    std::size_t width = 0;
    for (const OptionSpec& option : options) width = std::max(width, OptionColumn(option).size());
    help += "\nOptions:\n";
    for (const OptionSpec& option : options) {
        const std::string column = OptionColumn(option);
        help += "  " + column + std::string(width - column.size() + 2, ' ');
        // Further lines of the help line up under the first.
        for (char c : option.help) help += c == '\n' ? "\n" + std::string(width + 4, ' ') : std::string(1, c);
        help += "\n";
    }
    help += "\nExit status:\n  0  success\n";
    if (!command.exitInvalid.empty()) help += "  1  " + std::string(command.exitInvalid) + "\n";
    help += "  2  bad arguments, input that cannot be read, or output that cannot be written\n";
    return help;
}

std::string ProgramHelp() {
    std::string help =
        "usage: pelk COMMAND [OPTION...] [OPERAND...]\n"
        "       pelk --help | --version\n"
        "The solution lists of the seven-piece cube, without the viewer's window.\n"
        "\n"
        "Commands:\n";
    std::size_t width = 0;
    for (const CommandSpec* command : AllCommands())
        width = std::max(width, command->name.size() + 1 + command->operands.size());
    for (const CommandSpec* command : AllCommands()) {
        const std::string column = std::string(command->name) + " " + std::string(command->operands);
        help += "  " + column + std::string(width - column.size() + 2, ' ') + std::string(command->summary) + "\n";
    }
    help +=
        "\n"
        "A FILE of - or /dev/stdin is standard input; -o - is standard output. Options may come\n"
        "before or after the operands; -- ends them. Faults of a line are reported as\n"
        "FILE:LINE: message (LINE counting from 1), everything else as pelk COMMAND: message.\n"
        "\n";
    help += ExitStatusText;
    help += "\nRun 'pelk COMMAND --help' for more about one command.\n";
    return help;
}

// --- values ---------------------------------------------------------------------------------

long WholeNumber(std::string_view text, std::string_view what, long least, long most) {
    const std::string range = std::to_string(least) + ".." + std::to_string(most);
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    long value = 0;
    if (!digits || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() || value < least ||
        value > most)
        throw UsageError(std::string(what) + " wants a whole decimal number " + range + ", not '" + std::string(text) + "'");
    return value;
}

float DecimalNumber(std::string_view text, std::string_view what, float least, float most) {
    auto fail = [&]() -> float {
        throw UsageError(std::string(what) + " wants a decimal number " + std::to_string(static_cast<int>(least)) +
                         ".." + std::to_string(static_cast<int>(most)) + ", not '" + std::string(text) + "'");
    };
    // Digits with at most one point: no sign, exponent, hexadecimal, infinity or NaN.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos &&
                       std::count(text.begin(), text.end(), '.') <= 1 && text != ".";
    if (!plain) return fail();
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < least || value > most)
        return fail();
    return value;
}

std::vector<long> WholeNumbers(std::string_view text, char separator, std::size_t count, std::string_view what,
                               long least, long most, std::string_view form) {
    std::vector<long> values;
    const std::string complaint = std::string(what) + " wants " + std::string(form) + ", not '" + std::string(text) + "'";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        try {
            values.push_back(WholeNumber(text.substr(start, end - start), what, least, most));
        } catch (const UsageError&) {
            throw UsageError(complaint);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    if (count != 0 && values.size() != count) throw UsageError(complaint);
    return values;
}

std::int32_t Position(std::string_view text) {
    return static_cast<std::int32_t>(WholeNumber(text, "POSITION", 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace pelk
