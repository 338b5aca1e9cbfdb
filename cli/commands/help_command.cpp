// pelk help: the program's help, or one command's, as --help gives them.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/io/console.h"

namespace pelk {

namespace {

}  // namespace

// Help that was asked for goes to Out() and ends in ExitOk. An unknown name throws before anything
// is written, so no help text comes out with the failure.
int RunHelp(Invocation& invocation) {
    invocation.ExpectOperands(0, 1);
    if (invocation.Operands().empty()) {
        invocation.Io().Out().Write(ProgramHelp());
        return ExitOk;
    }
    const std::string& name = invocation.Operands().front();
    const CommandEntry* command = FindCommand(name);
    // FindCommand gives null for a name it does not know, and CommandHelp below needs a real entry
    // to refer to.
    if (command == nullptr)
        throw CommandFailure(ExitTrouble, "unknown command '" + name + "'; run 'pelk --help' for the commands");
    invocation.Io().Out().Write(CommandHelp(*command));
    return ExitOk;
}

const CommandEntry HelpCommand{
    .name = "help",
    .operands = "[COMMAND]",
    .summary = "show the commands, or what one command does and its options",
    .description = "Without COMMAND shows what 'pelk --help' shows; with it, what 'pelk COMMAND --help' shows.\n",
    .exitInvalid = "",
    .options = {},
};

}  // namespace pelk
