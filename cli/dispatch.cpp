/*
 * Turns the words after the program's name into one exit status. RunPelk calls RunProgram, which
 * handles the options before a command and looks the command up; RunCommand then parses that
 * command's words and runs it. A command's failures become a message and a status in RunCommand,
 * while a UsageError about the leading words is caught in RunPelk. Messages and output are only
 * buffered on the way, so RunPelk ends with Console::Finish.
 */
#include "cli/dispatch.h"

#include <exception>
#include <new>

#include "cli/pelk_command_line.h"
#include "cli/io/console.h"
#include "cli/failures.h"
#include "pelk_version.h"

namespace pelk {

namespace {

// The options pelk takes before a command: --help (every table's) and --version. The help
// these rows would make is never shown; ProgramHelp says it.
const CommandEntry ProgramOptions{
    .name = "",
    .operands = "COMMAND",
    .summary = "",
    .description = "",
    .exitInvalid = "",
    .options = {{"version", 'V', "", "show the version and exit"}},
};

// The order of the handlers matters: LineFailure and UsageError derive from CommandFailure and
// must come before it, and std::exception comes last because it would take all the others.
int RunCommand(const CommandEntry& command, const std::vector<std::string>& args, Console& console,
               const Program& program) {
    // Set before parsing, so that a usage error is already reported under the command's name.
    console.SetCommand(command.name);
    try {
        Invocation invocation = ParseCommandLine(command, args, console);
        if (invocation.Has("help")) {
            console.Out().Write(CommandHelp(command));
            return ExitOk;
        }
        // Commands are matched by address, not by name: the program's runs must point at the very
        // CommandEntry objects that FindCommand returns.
        for (const CommandRun& run : program.runs)
            if (run.command == &command) return run.run(invocation);
        // Thrown inside the try, so the handler below reports it like any other failure of the
        // command.
        if (program.elsewhere == nullptr) throw CommandFailure(ExitTrouble, "this program does not run the command");
        return program.elsewhere(invocation);
    } catch (const LineFailure& failure) {
        console.LineFault(failure.File(), failure.Line(), failure.what(), failure.Hint());
        return failure.Status();
    } catch (const UsageError& failure) {
        console.Say(failure.what());
        console.Say("run 'pelk " + std::string(command.name) + " --help' for its usage");
        return failure.Status();
    } catch (const CommandFailure& failure) {
        console.Say(failure.what());
        return failure.Status();
    } catch (const std::bad_alloc&) {
        console.Say("out of memory");
        return ExitTrouble;
    } catch (const std::exception& failure) {
        console.Say(failure.what());
        return ExitTrouble;
    }
}

// What pelk's own options ask for, before any command; the words from the command on.
int RunProgram(const std::vector<std::string>& words, Console& console, const Program& program) {
    Invocation options = ParseLeadingOptions(ProgramOptions, words, console);
    const std::vector<std::string>& rest = options.Operands();
    // Tested before --version, so help wins when both are given.
    if (options.Has("help")) {
        if (rest.empty()) {
            console.Out().Write(ProgramHelp());
            return ExitOk;
        }
        // pelk --help COMMAND is pelk help COMMAND.
        std::vector<std::string> helpWords{"help"};
        // "--help solve" becomes "help solve". The new words start with a command, so the second
        // pass does not come back here.
        helpWords.insert(helpWords.end(), rest.begin(), rest.end());
        return RunProgram(helpWords, console, program);
    }
    if (options.Has("version")) {
        if (!rest.empty()) throw UsageError("unexpected operand '" + rest.front() + "' after --version");
        console.Out().Write("pelk " PELK_VERSION "\n");
        return ExitOk;
    }
    // Without a command the help goes to standard error with ExitTrouble; when asked for with
    // --help it goes to standard output with ExitOk.
    if (rest.empty()) {
        console.Err(ProgramHelp());
        return ExitTrouble;
    }
    const CommandEntry* command = FindCommand(rest.front());
    if (command == nullptr) {
        console.Say("unknown command '" + rest.front() + "'; run 'pelk --help' for the commands");
        return ExitTrouble;
    }
    return RunCommand(*command, std::vector<std::string>(rest.begin() + 1, rest.end()), console, program);
}

}  // namespace

int RunPelk(const std::vector<std::string>& words, Console& console, const Program& program) {
    // A UsageError skips the assignment below, so this value is the status it ends with.
    int status = ExitTrouble;
    try {
        status = RunProgram(words, console, program);
    } catch (const UsageError& failure) {
        console.Say(failure.what());
        console.Say("run 'pelk --help' for the commands and options");
    }
    // Comes after the handler, because the messages written there are still in the buffer.
    return console.Finish(status);
}

}  // namespace pelk
