#pragma once
// The commands of pelk. Each is an entry (its words and help: data, which pelk and pelk-draw both
// hold, so that either shows any command's help and checks its words) and a run function. A new
// command defines both in a file of its own, names its entry here and in AllCommands(), and its run
// in the programs that run it (cli/programs.h).
#include "cli/pelk_command_line.h"

namespace pelk {

extern const CommandEntry SolveCommand;
extern const CommandEntry DescribeCommand;
extern const CommandEntry CheckCommand;
extern const CommandEntry ClassesCommand;
extern const CommandEntry ShowCommand;
extern const CommandEntry ConvertCommand;
extern const CommandEntry PiecesCommand;
extern const CommandEntry ShareCommand;
extern const CommandEntry RenderCommand;
extern const CommandEntry AnimateCommand;
extern const CommandEntry InstructionsCommand;
extern const CommandEntry SomapCommand;
extern const CommandEntry StatsCommand;
extern const CommandEntry HelpCommand;

// The commands that draw nothing, run in both programs.
int RunSolve(Invocation& invocation);
int RunDescribe(Invocation& invocation);
int RunCheck(Invocation& invocation);
int RunClasses(Invocation& invocation);
int RunShow(Invocation& invocation);
int RunConvert(Invocation& invocation);
int RunShare(Invocation& invocation);
int RunHelp(Invocation& invocation);
// Without -o; with it, stats draws a chart, which pelk hands to pelk-draw.
int RunStats(Invocation& invocation);

// The commands that draw, pelk-draw's alone (the library pelk_cli_drawing): pelk hands them to it.
int RunRender(Invocation& invocation);
int RunAnimate(Invocation& invocation);
int RunInstructions(Invocation& invocation);
int RunStatsDrawing(Invocation& invocation);

}  // namespace pelk
