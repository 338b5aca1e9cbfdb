#include "cli/io/console.h"

#include <string>

#include "cli/failures.h"

namespace pelk {

Console::Console(int outFd, int errFd) : out_(outFd), err_(errFd) {
    out_.FlushFirst(&err_);
    err_.FlushFirst(&out_);
}

void Console::SetCommand(std::string_view command) { command_ = "pelk " + std::string(command); }

void Console::LineFault(std::string_view file, long line, std::string_view message) {
    err_.Write(file);
    err_.Write(":");
    err_.Write(std::to_string(line));
    err_.Write(": ");
    err_.Write(message);
    err_.Write("\n");
}

void Console::Say(std::string_view message) {
    err_.Write(command_);
    err_.Write(": ");
    err_.Write(message);
    err_.Write("\n");
}

int Console::Finish(int status) {
    if (!out_.Flush()) {
        Say("cannot write standard output: " + SystemReason(out_.Error()));
        status = ExitTrouble;
    }
    if (!err_.Flush()) status = ExitTrouble;
    return status;
}

}  // namespace pelk
