#pragma once
// A command's standard output and its diagnostics on standard error, both buffered, in the
// one message style of pelk: "FILE:LINE: message" for a fault of a line, "pelk COMMAND: message"
// for everything else. A message's bytes that could drive a terminal or are no UTF-8 (from a
// file name or a line) are shown escaped, as shown_text.h says.
#include <string>
#include <string_view>

#include "cli/io/buffered_writer.h"

namespace pelk {

class Console {
public:
    // Standard output and standard error by default; tests and fuzz targets give descriptors of
    // their own.
    explicit Console(int outFd = 1, int errFd = 2);

    // The command the messages name; "pelk" alone before one is known.
    void SetCommand(std::string_view command);
    const std::string& Command() const { return command_; }

    BufferedWriter& Out() { return out_; }
    // Whether a person is reading: binary output is refused there, progress is shown there.
    bool OutIsTerminal() const;
    bool ErrIsTerminal() const;

    // "FILE:LINE: message (hint)", without the parenthesis when there is no hint.
    void LineFault(std::string_view file, long line, std::string_view message, std::string_view hint = {});
    // "pelk COMMAND: message"
    void Say(std::string_view message);
    // Text as it stands, such as a help.
    void Err(std::string_view text) { err_.Write(text); }
    // The same, sent at once: a progress line.
    void ErrNow(std::string_view text) {
        err_.Write(text);
        err_.Flush();
    }

    // Sends everything still buffered. A failure to write standard output is reported and turns
    // status into ExitTrouble, as does one of standard error (which can say nothing about it).
    int Finish(int status);

private:
    std::string command_ = "pelk";
    int outFd_, errFd_;
    BufferedWriter out_;
    BufferedWriter err_;
    // A list's faults name one file line after line: shown once, and one buffer for the text.
    std::string faultFile_, shownFaultFile_, faultText_;
};

}  // namespace pelk
