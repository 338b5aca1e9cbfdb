#pragma once
// What a pelk command accepts, as data: its operands and its options with their help. The parsing
// (the C library's getopt_long: options before, between or after the operands, "--" to end them,
// "--name=value", "-oFILE", unique prefixes of long names), the help texts and the dispatch all
// come from these tables, so a new option is one row and a new command one CommandEntry, named in
// AllCommands(), with the function that runs it (cli/commands.h).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk {

class Console;
class Invocation;

struct OptionEntry {
    std::string_view longName;   // without the two dashes
    char shortName = 0;          // 0: none
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view help;       // says the default and the range; wrapped in the help
};

struct CommandEntry {
    std::string_view name;
    std::string_view operands;     // as the usage line shows them, e.g. "FILE POSITION"
    std::string_view summary;      // one line in 'pelk --help'
    std::string_view description;  // what 'pelk NAME --help' says after the usage line, wrapped
    std::string_view exitInvalid;  // what exit status 1 means for it; empty when it has none
    std::vector<OptionEntry> options;
};

// Groups of rows joined into one table, for options that several commands share.
std::vector<OptionEntry> OptionRows(std::initializer_list<std::vector<OptionEntry>> groups);

// Every command, in the order 'pelk --help' lists them.
const std::vector<const CommandEntry*>& AllCommands();
const CommandEntry* FindCommand(std::string_view name);

// One parsed command line of one command.
class Invocation {
public:
    Invocation(const CommandEntry& command, Console& console) : command_(&command), console_(&console) {}

    const CommandEntry& Command() const { return *command_; }
    Console& Io() const { return *console_; }

    const std::vector<std::string>& Operands() const { return operands_; }
    bool Has(std::string_view longName) const;
    // The value of the last time the option was given.
    std::optional<std::string> Value(std::string_view longName) const;
    // Every value given for the option, in order.
    std::vector<std::string> Values(std::string_view longName) const;

    // Throws UsageError unless between least and most operands were given.
    void ExpectOperands(std::size_t least, std::size_t most) const;

    void AddOperand(std::string operand) { operands_.push_back(std::move(operand)); }
    void AddOption(std::string_view longName, std::string value) { given_.push_back({longName, std::move(value)}); }

private:
    struct Given {
        std::string_view longName;
        std::string value;
    };
    const CommandEntry* command_;
    Console* console_;
    std::vector<std::string> operands_;
    std::vector<Given> given_;
};

// Parses args (the words after the command's name) against command's options. -h/--help is
// every command's; the caller checks Has("help") first. Throws UsageError for the first fault of
// the line, unless help was asked for anywhere on it.
Invocation ParseCommandLine(const CommandEntry& command, const std::vector<std::string>& args, Console& console);
// The same for the program's own options, before the command: the first operand and every word
// after it are the invocation's operands, options or not.
Invocation ParseLeadingOptions(const CommandEntry& program, const std::vector<std::string>& args, Console& console);

// Every line at most 79 columns: the tables' texts are wrapped here, a single newline in them
// being a space and a blank line a new paragraph.
std::string ProgramHelp();
std::string CommandHelp(const CommandEntry& command);

// Converters for option values and operands. Each throws UsageError naming what (e.g. "--step")
// and the accepted range. Decimal digits only: no sign, no hexadecimal, no spaces.
long WholeNumber(std::string_view text, std::string_view what, long least, long most);
float DecimalNumber(std::string_view text, std::string_view what, float least, float most);
// Numbers separated by separator, exactly count of them (any count when count is 0).
std::vector<long> WholeNumbers(std::string_view text, char separator, std::size_t count, std::string_view what,
                               long least, long most, std::string_view form);
// A list position, counting from 0.
std::int32_t Position(std::string_view text);

}  // namespace pelk
