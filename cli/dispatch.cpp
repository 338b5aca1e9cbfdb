#include "cli/dispatch.h"

#include <exception>
#include <new>

#include "cli/pelk_command_line.h"
#include "cli/io/console.h"
#include "cli/failures.h"
#include "pelk_version.h"

namespace pelk {

namespace {

int RunCommand(const CommandSpec& command, const std::vector<std::string>& args, Console& console) {
    console.SetCommand(command.name);
    try {
        Invocation invocation = ParseCommandLine(command, args, console);
        if (invocation.Has("help")) {
            console.Out().Write(CommandHelp(command));
            return ExitOk;
        }
        return command.run(invocation);
    } catch (const LineFailure& failure) {
        console.LineFault(failure.File(), failure.Line(), failure.what());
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

}  // namespace

int RunPelk(const std::vector<std::string>& words, Console& console) {
    if (words.empty()) {
        console.Err(ProgramHelp());
        return console.Finish(ExitTrouble);
    }
    const std::string& first = words.front();
    if (first == "--help" || first == "-h") {
        console.Out().Write(ProgramHelp());
        return console.Finish(ExitOk);
    }
    if (first == "--version") {
        console.Out().Write("pelk " PELK_VERSION "\n");
        return console.Finish(ExitOk);
    }
    const CommandSpec* command = FindCommand(first);
    if (command == nullptr) {
        console.Say("unknown command '" + first + "'; run 'pelk --help' for the commands");
        return console.Finish(ExitTrouble);
    }
    const int status = RunCommand(*command, std::vector<std::string>(words.begin() + 1, words.end()), console);
    return console.Finish(status);
}

}  // namespace pelk
