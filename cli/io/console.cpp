/*
 * Builds pelk's messages and sends them and the command's output through two buffered writers.
 * Each flushes the other before taking new bytes, so the two streams leave in the order they were
 * written. Finish comes last and settles the exit status.
 */
#include "cli/io/console.h"

#include <unistd.h>

#include <string>

#include "cli/failures.h"
#include "cli/io/shown_text.h"

namespace pelk {

Console::Console(int outFd, int errFd) : outFd_(outFd), errFd_(errFd), out_(outFd), err_(errFd) {
    out_.FlushFirst(&err_);
    err_.FlushFirst(&out_);
}

bool Console::OutIsTerminal() const { return ::isatty(outFd_) == 1; }

bool Console::ErrIsTerminal() const { return ::isatty(errFd_) == 1; }

void Console::SetCommand(std::string_view command) { command_ = "pelk " + std::string(command); }

void Console::LineFault(std::string_view file, long line, std::string_view message, std::string_view hint) {
    // The escaped name is reused while the file stays the same. The second test covers a first
    // call with an empty name, which equals the initial faultFile_.
    if (file != faultFile_ || shownFaultFile_.empty()) {
        faultFile_ = file;
        shownFaultFile_ = ShownText(file);
    }
    faultText_ = shownFaultFile_;
    faultText_ += ':';
    faultText_ += std::to_string(line);
    faultText_ += ": ";
    AppendShownText(faultText_, message);
    if (!hint.empty()) {
        faultText_ += " (";
        AppendShownText(faultText_, hint);
        faultText_ += ')';
    }
    faultText_ += '\n';
    err_.Write(faultText_);
}

void Console::Say(std::string_view message) { err_.Write(command_ + ": " + ShownText(message) + "\n"); }

int Console::Finish(int status) {
    // Standard output is flushed first, so that its failure can still be reported through err_
    // before that is flushed.
    if (!out_.Flush()) {
        Say("cannot write standard output: " + SystemReason(out_.Error()));
        status = ExitTrouble;
    }
    if (!err_.Flush()) status = ExitTrouble;
    return status;
}

}  // namespace pelk
