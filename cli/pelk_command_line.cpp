/*
 * Turns a command's table of options into a parsed Invocation and into help text, and converts the
 * words found there to numbers. Both parser entry points go through ParseWords, which builds
 * getopt_long's tables from the rows, collects options and operands, and throws the first fault
 * unless help was asked for. The help functions build on Wrapped and TwoColumns to keep to the
 * column limit. The number converters report bad input as UsageError. getopt keeps its place in
 * global variables, so two lines must not be parsed at the same time.
 */
#include "cli/pelk_command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "cli/failures.h"

namespace pelk {

namespace {

constexpr OptionEntry HelpOption{"help", 'h', "", "show this help and exit"};

// getopt_long reports an option by this number plus its index in the command's table.
constexpr int FirstOptionCode = 256;

// Help goes last, so the command's own options keep their indexes. The parser and the help text
// both take their rows from here, so they agree on what is accepted.
std::vector<OptionEntry> OptionsWithHelp(const CommandEntry& command) {
    std::vector<OptionEntry> options = command.options;
    options.push_back(HelpOption);
    return options;
}

std::string OptionName(const OptionEntry& option) { return "--" + std::string(option.longName); }

}  // namespace

std::vector<OptionEntry> OptionRows(std::initializer_list<std::vector<OptionEntry>> groups) {
    std::vector<OptionEntry> rows;
    for (const auto& group : groups) rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

// The name must match in full; unlike long options, commands have no abbreviations here. Gives
// nullptr for an unknown name.
const CommandEntry* FindCommand(std::string_view name) {
    for (const CommandEntry* command : AllCommands())
        if (command->name == name) return command;
    return nullptr;
}

bool Invocation::Has(std::string_view longName) const {
    return std::any_of(given_.begin(), given_.end(), [&](const Given& g) { return g.longName == longName; });
}

// Searches from the back, so for "--size 1 --size 2" it gives "2". An option that was given but
// takes no value yields an empty string, not nullopt.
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

// Operands are counted from 0, so operands_[most] is the first one too many: with most 2 and three
// operands given, operands_[2] is named.
void Invocation::ExpectOperands(std::size_t least, std::size_t most) const {
    if (operands_.size() >= least && operands_.size() <= most) return;
    const std::string wanted = std::string(command_->operands);
    if (operands_.size() < least) throw UsageError("wants " + wanted);
    if (wanted.empty()) throw UsageError("unexpected operand '" + operands_[most] + "'");
    throw UsageError("unexpected operand '" + operands_[most] + "'; wants " + wanted);
}

namespace {

// Operands may come among the options (a command's line), or end them (the program's own
// options, before the command's name).
enum class OperandsEnd { Nothing, TheOptions };

// Works in three stages: build getopt's tables from the rows, let getopt_long walk a copy of the
// words, then take what is left as operands. The invocation keeps pointers to command and console,
// so both must outlive it.
Invocation ParseWords(const CommandEntry& command, const std::vector<std::string>& args, Console& console,
                      OperandsEnd operands) {
    const std::vector<OptionEntry> options = OptionsWithHelp(command);

    std::vector<std::string> names;  // kept alive for getopt's table
    // The table keeps pointers into these strings. Without the reserve, growing the vector could
    // move short strings, whose characters lie inside the string object, and leave those pointers
    // dangling.
    names.reserve(options.size());
    std::vector<option> table;
    // '+' stops at the first operand; ':' reports a missing value as ':' rather than '?'.
    std::string shortOptions = operands == OperandsEnd::TheOptions ? "+:" : ":";
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionEntry& row = options[i];
        const bool takesValue = !row.valueName.empty();
        names.emplace_back(row.longName);
        // The row's index is hidden in the code: the row at index 2 is reported as 258, which no
        // single-character option can be.
        table.push_back({names.back().c_str(), takesValue ? required_argument : no_argument, nullptr,
                         FirstOptionCode + static_cast<int>(i)});
        // An option without a short name is reachable by its long name alone. A colon after the
        // letter tells getopt that a value follows.
        if (row.shortName != 0) {
            shortOptions += row.shortName;
            if (takesValue) shortOptions += ':';
        }
    }
    // getopt_long finds the end of the table by this row of zeros.
    table.push_back({nullptr, 0, nullptr, 0});

    // getopt_long moves the operands behind the options in the array it is given, so it gets a
    // copy; the program's name goes first, as in main's argv.
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.emplace_back("pelk");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into words, which must not grow or be changed from here on.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // Finds the row of a short option's letter. Rows without one hold 0 and are passed over, so
    // they can never match.
    auto indexOfShort = [&](int c) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].shortName != 0 && options[i].shortName == c) return i;
        return std::nullopt;
    };
    // Turns a code from getopt back into what the user typed: 256 and above is a row's long name,
    // anything lower a single letter.
    auto describe = [&](int code) -> std::string {
        if (code >= FirstOptionCode) return OptionName(options[static_cast<std::size_t>(code - FirstOptionCode)]);
        return "-" + std::string(1, static_cast<char>(code));
    };

    // The first fault is kept, not thrown, until the whole line is read: a help asked for
    // anywhere on it is given whatever else the line holds, as GNU tools do.
    std::optional<std::string> fault;
    auto note = [&](std::string message) {
        if (!fault) fault = std::move(message);
    };
    Invocation invocation(command, console);
    optind = 0;  // start afresh: getopt keeps its place between calls
    // Stops getopt from printing messages of its own; each fault is worded here and goes through
    // note.
    opterr = 0;
    // The closing null pointer is not counted, as in main.
    const int argc = static_cast<int>(argv.size()) - 1;
    for (;;) {
        const int c = getopt_long(argc, argv.data(), shortOptions.c_str(), table.data(), nullptr);
        if (c == -1) break;
        if (c == ':') {
            // optopt holds the letter for a short option but the table's code for a long one. If
            // the option at index 3 lacks its value, -o is looked up by its letter, while --output
            // arrives as 259 and gives 259 - 256 = 3.
            const auto short_ = indexOfShort(optopt);
            const std::size_t i = short_ ? *short_ : static_cast<std::size_t>(optopt - FirstOptionCode);
            note("option " + OptionName(options[i]) + " needs a value (" + std::string(options[i].valueName) + ")");
            continue;
        }
        // Three faults share '?', and optopt tells them apart: a table code means a long option
        // was given a value it does not take, a letter means an unknown short option, and 0 means
        // a long name that matches no option or several.
        if (c == '?') {
            if (optopt >= FirstOptionCode) {
                note("option " + describe(optopt) + " takes no value");
            } else if (optopt != 0) {
                note("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
            } else {
                // getopt has already stepped past the faulty word, so it is the one before optind.
                // Cutting at '=' reports "--foo=3" as "--foo".
                std::string word = argv[optind - 1];
                note("unknown or ambiguous option '" + word.substr(0, word.find('=')) + "'");
            }
            continue;
        }
        std::size_t i = 0;
        // A long option carries its index in the code, a short one must be looked up; both end as
        // an index into options.
        if (c >= FirstOptionCode) {
            i = static_cast<std::size_t>(c - FirstOptionCode);
        } else if (const auto short_ = indexOfShort(c)) {
            i = *short_;
        } else {
            note("unknown option '-" + std::string(1, static_cast<char>(c)) + "'");
            continue;
        }
        // The names are views of the command's own table, which outlives the invocation.
        invocation.AddOption(options[i].longName, optarg != nullptr ? std::string(optarg) : std::string());
    }
    // By now getopt has moved the options in front, or has stopped at the first operand, so
    // everything from optind on is an operand.
    for (int i = optind; i < argc; ++i) invocation.AddOperand(argv[static_cast<std::size_t>(i)]);
    // With help asked for, a faulty line still returns an invocation, but one from which the
    // faulty options are absent. Callers must therefore look at Has("help") before using anything
    // else in it.
    if (fault && !invocation.Has("help")) throw UsageError(*fault);
    return invocation;
}

}  // namespace

Invocation ParseCommandLine(const CommandEntry& command, const std::vector<std::string>& args, Console& console) {
    return ParseWords(command, args, console, OperandsEnd::Nothing);
}

// Parsing ends at the command's name: from "-h solve --all" it takes the help option and leaves
// "solve" and "--all" as operands for the command to read later.
Invocation ParseLeadingOptions(const CommandEntry& program, const std::vector<std::string>& args, Console& console) {
    return ParseWords(program, args, console, OperandsEnd::TheOptions);
}

// --- help -----------------------------------------------------------------------------------

namespace {

// Every line of a help fits a terminal of 80 columns, with one to spare for terminals that wrap
// at the last column.
constexpr std::size_t HelpColumns = 79;

// Columns a text takes: its UTF-8 characters.
std::size_t Columns(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a character already counted, so a two-byte letter
        // such as "ø" takes one column.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// text's words in lines of at most HelpColumns, the first after first (already on the line,
// counted in columns), each further one after indent spaces. A single newline in text is a
// space: the tables' texts are written as they read in the source, and their lines set here. A
// blank line starts a new paragraph. A short option stays on the line of the word after it, as
// "-o FILE".
std::string Wrapped(std::string_view text, std::size_t first, std::size_t indent) {
    // column is the width used so far on the current line, and lineHasWords says whether the next
    // word needs a space before it.
    std::string wrapped;
    std::size_t column = first;
    bool lineHasWords = false;
    std::size_t at = 0;
    // Skips spaces and single newlines, then returns the next word. At the end of the text or at a
    // blank line it returns nothing and leaves the blank line in place, for the loop below to turn
    // into a paragraph break.
    auto nextWord = [&]() -> std::string_view {
        while (at < text.size() && (text[at] == ' ' || (text[at] == '\n' && text.compare(at, 2, "\n\n") != 0))) ++at;
        if (at == text.size() || text.compare(at, 2, "\n\n") == 0) return {};
        // The last word has no space after it; the search then gives npos, which min cuts back to
        // the text's end.
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end;
        return word;
    };
    while (at < text.size()) {
        if (text.compare(at, 2, "\n\n") == 0) {
            wrapped += "\n\n" + std::string(indent, ' ');
            column = indent;
            lineHasWords = false;
            at += 2;
            continue;
        }
        std::string unit(nextWord());
        // Nothing came back because only spaces were left or a blank line is next; the loop's own
        // tests deal with both.
        if (unit.empty()) continue;
        // Three bytes cover "-o" as well as "(-o", so the option and its value are measured and
        // moved as one unit.
        if (unit.size() <= 3 && (unit.starts_with("-") || unit.starts_with("(-"))) {
            const std::string_view value = nextWord();
            if (!value.empty()) unit += " " + std::string(value);
        }
        // The 1 is the space before the unit: at column 70 a unit of 8 still fits, 70 + 1 + 8 =
        // 79, and one of 9 moves down. A unit wider than the whole line is not split; it stands on
        // a line of its own and runs over.
        if (lineHasWords && column + 1 + Columns(unit) > HelpColumns) {
            wrapped += "\n" + std::string(indent, ' ');
            column = indent;
            lineHasWords = false;
        }
        if (lineHasWords) {
            wrapped += ' ';
            ++column;
        }
        wrapped += unit;
        column += Columns(unit);
        lineHasWords = true;
    }
    return wrapped;
}

// A table of two columns: each left text padded to the widest, then its right text wrapped
// beside it.
std::string TwoColumns(const std::vector<std::pair<std::string, std::string_view>>& rows, std::size_t leftMargin) {
    std::size_t width = 0;
    for (const auto& [left, right] : rows) width = std::max(width, Columns(left));
    // The right column starts two spaces after the widest left text: a margin of 2 and a width of
    // 10 give column 14, which is also where wrapped lines continue.
    const std::size_t indent = leftMargin + width + 2;
    std::string table;
    for (const auto& [left, right] : rows) {
        table += std::string(leftMargin, ' ') + left + std::string(width - Columns(left) + 2, ' ');
        table += Wrapped(right, indent, indent) + "\n";
    }
    return table;
}

constexpr std::string_view TroubleText = "bad arguments, input that cannot be read, or output that cannot be written";

// A command that never ends with status 1 passes an empty text, and that row is left out.
std::string ExitStatusText(std::string_view invalid) {
    std::vector<std::pair<std::string, std::string_view>> rows{{"0", "success"}};
    if (!invalid.empty()) rows.push_back({"1", invalid});
    rows.push_back({"2", TroubleText});
    return "Exit status:\n" + TwoColumns(rows, 2);
}

std::string Usage(const CommandEntry& command) {
    std::string usage = "usage: pelk " + std::string(command.name);
    if (!command.options.empty()) usage += " [OPTION...]";
    if (!command.operands.empty()) usage += " " + std::string(command.operands);
    return usage;
}

// Four spaces stand in for "-o, " when there is no short name, so the long names line up under
// each other.
std::string OptionColumn(const OptionEntry& option) {
    std::string column = option.shortName != 0 ? std::string("-") + option.shortName + ", " : "    ";
    column += "--" + std::string(option.longName);
    if (!option.valueName.empty()) column += "=" + std::string(option.valueName);
    return column;
}

}  // namespace

std::string CommandHelp(const CommandEntry& command) {
    std::string help = Usage(command) + "\n" + Wrapped(command.description, 0, 0) + "\n";
    std::vector<std::pair<std::string, std::string_view>> rows;
    // The row copies are gone after the loop, but help is a view of text held elsewhere, so rows
    // may keep it.
    for (const OptionEntry& option : OptionsWithHelp(command)) rows.push_back({OptionColumn(option), option.help});
    help += "\nOptions:\n" + TwoColumns(rows, 2);
    help += "\n" + ExitStatusText(command.exitInvalid);
    return help;
}

std::string ProgramHelp() {
    std::string help =
        "usage: pelk COMMAND [OPTION...] [OPERAND...]\n"
        "       pelk help [COMMAND] | --help [COMMAND] | --version\n"
        "The solution lists of the seven-piece cube, without the viewer's window.\n"
        "\n"
        "Commands:\n";
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const CommandEntry* command : AllCommands())
        rows.push_back({std::string(command->name) + " " + std::string(command->operands), command->summary});
    help += TwoColumns(rows, 2);
    help += "\n" + Wrapped(
        "A FILE of - or /dev/stdin is standard input; -o - is standard output. Options may come "
        "before or after the operands, long ones cut to any unique beginning; -- ends them. Faults "
        "of a line are reported as FILE:LINE: message (LINE counting from 1) in the viewer's words, "
        "with what pelk adds in parentheses; everything else as pelk COMMAND: message.", 0, 0) + "\n\n";
    help += "Options:\n" + TwoColumns({{"-h, --help", "show this help, or with COMMAND that command's, and exit"},
                                        {"-V, --version", "show the version and exit"}}, 2);
    help += "\n" + ExitStatusText("the list has invalid lines, or the line asked for cannot be shown");
    help += "\nRun 'pelk help COMMAND' for more about one command.\n";
    return help;
}

// --- values ---------------------------------------------------------------------------------

long WholeNumber(std::string_view text, std::string_view what, long least, long most) {
    const std::string range = std::to_string(least) + ".." + std::to_string(most);
    // The digits are checked first because from_chars would accept a leading minus and would stop
    // quietly at trailing letters. A number too long for a long passes this check and is then
    // refused through ec.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    long value = 0;
    if (!digits || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() || value < least ||
        value > most)
        throw UsageError(std::string(what) + " wants a whole decimal number " + range + ", not '" + std::string(text) + "'");
    return value;
}

float DecimalNumber(std::string_view text, std::string_view what, float least, float most) {
    // The ends as they are written: 0.5, 3.
    auto shortest = [](float end) {
        char digits[32];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, end).ptr);
    };
    // Declared to return a float so that it can stand in a return statement, though it always
    // throws.
    auto fail = [&]() -> float {
        throw UsageError(std::string(what) + " wants a decimal number " + shortest(least) + ".." + shortest(most) +
                         ", not '" + std::string(text) + "'");
    };
    // Digits with at most one point: no sign, exponent, hexadecimal, infinity or NaN.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos &&
                       std::count(text.begin(), text.end(), '.') <= 1 && text != ".";
    if (!plain) return fail();
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Refuses a value too large for a float and any text not read to its end, then applies the
    // range, both ends included.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < least || value > most)
        return fail();
    return value;
}

std::vector<long> WholeNumbers(std::string_view text, char separator, std::size_t count, std::string_view what,
                               long least, long most, std::string_view form) {
    // For "25,25,0" the pieces start at 0, 3 and 6. A doubled or trailing separator leaves an
    // empty piece, which WholeNumber refuses, so "25,25," fails.
    std::vector<long> values;
    const std::string complaint = std::string(what) + " wants " + std::string(form) + ", not '" + std::string(text) + "'";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        try {
            values.push_back(WholeNumber(text.substr(start, end - start), what, least, most));
        } catch (const UsageError&) {
            // WholeNumber would complain about a single piece; this message shows the whole text
            // and the form it should have.
            throw UsageError(complaint);
        }
        // This test comes before start moves on, so the last piece ends the loop and a separator
        // at the very end still gets its empty piece examined.
        if (end == text.size()) break;
        start = end + 1;
    }
    if (count != 0 && values.size() != count) throw UsageError(complaint);
    return values;
}

std::int32_t Position(std::string_view text) {
    // The upper bound is the largest 32-bit value, so the cast cannot lose anything.
    return static_cast<std::int32_t>(WholeNumber(text, "POSITION", 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace pelk
