// pelk convert: figures from files of any format the figure reader knows into one file of a
// format of choice, or each into a .soma file of its own in a folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "cli/commands.h"
#include "cli/commands/figure_files.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/output_file.h"
#include "formats/burr_puzzle.h"
#include "formats/collector_notation.h"
#include "formats/soma_file.h"
#include "formats/text_lines.h"
#include "model/errors.h"
#include "model/figure_solver.h"

namespace pelk {

namespace {

// Reads the figures of all operands into one list, each kept with the operand it came from, and
// writes that list in one of two ways. For a folder, each figure goes into a new file whose name
// is made from its id, and names already taken are stepped over. For a single file, the whole
// content is built in memory first and the output is opened last. Skipped figures and wrong
// solutions do not stop the writing; they are remembered and change only the exit status.
struct Converted {
    std::string file;
    ReadFigure figure;
};

// A file name from a figure's id: no folder, no hidden file, no control character.
std::string FileStemOfId(const std::string& id) {
    // An id of "a/b" gives "a-b", ".x" gives "f.x" and an empty one "f". Different ids can
    // therefore end as the same stem, which WriteFolder settles with its suffixes.
    std::string stem;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would be
    // negative there, count as below 0x20 and become dashes.
    for (char c : id) stem += c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '-' : c;
    if (stem.empty() || stem.front() == '.') stem.insert(stem.begin(), 'f');
    // Leaves room for a suffix and ".soma" within the 255 bytes that common file systems allow a
    // name.
    if (stem.size() > 200) stem.resize(200);
    return stem;
}

bool IsFolder(const std::string& path) {
    // stat follows links, so a link to a folder counts as one; a path that cannot be looked up
    // counts as none.
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes bytes into a file that did not exist; false when one by that name does.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
    // O_EXCL makes the test for an existing file and the creation one step, so no other process
    // can slip a file in between and have it overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throw FileError("cannot write " + path + ": " + SystemReason(errno));
    }
    std::size_t done = 0;
    // write may take fewer bytes than it is offered, so the loop goes on from done until all are
    // out. Empty bytes leave an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before the cleanup, since close and unlink may set errno anew and the message
            // would then name the wrong reason.
            const int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            throw FileError("cannot write " + path + ": " + SystemReason(error));
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so the file counts as written only
    // after this succeeds.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        throw FileError("cannot write " + path + ": " + SystemReason(error));
    }
    return true;
}

// Each figure as FOLDER/ID.soma, cells only; an id seen before, or a file already there, gets
// -2, -3, ... before the ending.
int WriteFolder(Console& console, std::string folder, const std::vector<Converted>& figures) {
    // mkdir makes only the last folder of the path; its parent must exist already.
    if (!IsFolder(folder) && ::mkdir(folder.c_str(), 0777) != 0)
        throw FileError("cannot make the folder " + folder + ": " + SystemReason(errno));
    if (!folder.ends_with('/')) folder += '/';
    for (const Converted& c : figures) {
        // Built from the cells alone, which drops the pieces placed beforehand.
        const Figure cellsOnly = MakeFigure(c.figure.cells);
        const std::string text = WriteSomaFile(cellsOnly, c.figure.name.empty() ? c.figure.id : c.figure.name);
        const std::string stem = FileStemOfId(c.figure.id);
        // With A.soma and A-2.soma present, id A ends up in A-3.soma. Files of an earlier run
        // count too, so running the command again adds a second set. Any failure other than a
        // taken name throws and ends the loop.
        for (int suffix = 1;; ++suffix) {
            const std::string path = folder + stem + (suffix == 1 ? "" : "-" + std::to_string(suffix)) + ".soma";
            if (WriteNewFile(path, text)) break;
        }
    }
    console.Say("wrote " + std::to_string(figures.size()) + (figures.size() == 1 ? " figure" : " figures") + " into " + folder);
    return ExitOk;
}

// The solution a collector's file carries: the one given, else the figure's first filling.
std::optional<FigureSolution> SolutionToWrite(const ReadFigure& figure) {
    // A given solution spares the search; an empty result means the figure has no filling.
    if (!figure.given.empty()) return figure.given.front();
    const std::vector<FigureSolution> all = SolveFigure(*figure.figure);
    if (all.empty()) return std::nullopt;
    return all.front();
}

}  // namespace

int RunConvert(Invocation& invocation) {
    Console& console = invocation.Io();
    invocation.ExpectOperands(1, SIZE_MAX);
    const std::optional<std::string> out = invocation.Value("output");
    if (!out || out->empty()) throw UsageError("convert needs -o OUT: a .soma, .txt or .xmpuzzle file, or a folder");
    // The slash marks a folder that need not exist yet. An existing folder is one whatever its
    // ending, so the extension is checked only for files.
    const bool folder = out->ends_with('/') || IsFolder(*out);
    const std::string extension = ExtensionOf(*out);
    if (!folder && extension != ".soma" && extension != ".txt" && extension != ".xmpuzzle")
        throw UsageError(*out + ": OUT ends in .soma, .txt or .xmpuzzle, or is a folder (ending in /)");

    // Everything is read before anything is written, so that a refused input leaves no output.
    std::vector<Converted> figures;
    // Set by anything skipped or wrong in any input, and later by a figure without a filling.
    bool incomplete = false;
    for (const std::string& name : invocation.Operands()) {
        const FigureFileRead read = ReadFigureOperand(name);
        console.Say(name + ": " + std::to_string(read.figures.size()) + (read.figures.size() == 1 ? " figure" : " figures") +
                    " read" +
                    (read.skipped.empty() ? "" : ", " + std::to_string(read.skipped.size()) + " skipped") +
                    (read.wrong.empty() ? "" : ", " + std::to_string(read.wrong.size()) +
                                                      (read.wrong.size() == 1 ? " given solution" : " given solutions") + " wrong"));
        ReportSkippedAndWrong(console, name, read);
        incomplete = incomplete || !read.skipped.empty() || !read.wrong.empty();
        for (const ReadFigure& figure : read.figures) figures.push_back({name, figure});
    }
    if (figures.empty()) throw CommandFailure(ExitTrouble, "no figure to write");
    if (folder) {
        WriteFolder(console, *out, figures);
        return incomplete ? ExitInvalid : ExitOk;
    }
    // Only the .txt format takes several figures, so the branches below may use front() alone.
    if (extension != ".txt" && figures.size() > 1)
        throw CommandFailure(ExitTrouble, *out + " holds one figure; the inputs hold " + std::to_string(figures.size()) +
                                              " (write them into a folder: -o FOLDER/, or into a .txt file)");

    std::string bytes;
    if (extension == ".soma") {
        bytes = WriteSomaFile(*figures.front().figure.figure, figures.front().figure.name);
    } else if (extension == ".xmpuzzle") {
        const ReadFigure& f = figures.front().figure;
        bytes = WriteBurrPuzzle(*f.figure, f.id, f.name);
    } else {
        std::vector<NotationFigure> written;
        for (const Converted& c : figures) {
            const std::optional<FigureSolution> solution = SolutionToWrite(c.figure);
            if (!solution) {
                console.Say(c.file + ": " + c.figure.id + ": skipped: it has no filling to write with it");
                incomplete = true;
                continue;
            }
            written.push_back({c.figure.id, c.figure.name, *c.figure.figure, *solution});
        }
        // A figure the notation refuses ends the command here, before OUT is opened.
        try {
            bytes = WriteCollectorNotation(written);
        } catch (const FigureError& e) {
            throw CommandFailure(ExitTrouble, e.what());
        }
    }
    OutputFile output(*out, console, extension == ".xmpuzzle" ? "a gzip-compressed puzzle" : "");
    output.Write(bytes);
    output.Commit();
    return incomplete ? ExitInvalid : ExitOk;
}

// The exitInvalid text describes the status RunConvert returns when incomplete is set; keep both
// in step.
const CommandEntry ConvertCommand{
    .name = "convert",
    .operands = "FILE...",
    .summary = "write the figures of files of any figure format into one of them",
    .description =
        "Reads every figure of each FILE: a figure file (.soma), the collectors' notation (any\n"
        "text with lines '/SOMA...', .txt or .som, also inside a web page, .htm), or a puzzle\n"
        "of the burr designers' program (.xmpuzzle, gzip-compressed or plain XML). Writes them\n"
        "to OUT, whose ending picks the format: .soma (one figure), .txt (the collectors'\n"
        "notation, each figure with its given solution or else its first filling) or .xmpuzzle\n"
        "(one figure, as a puzzle of the seven pieces named V L T Z A B P). When OUT ends with\n"
        "'/' or is a folder, each figure becomes a .soma file there (its cells, no pieces placed\n"
        "beforehand), named after its id, with -2, -3, ... for an id seen before; no file is\n"
        "written over.\n\n"
        "Says on standard error how many figures each FILE held, each figure skipped (it is not\n"
        "one for the seven pieces) and each given solution that does not hold. A FILE that\n"
        "cannot be read or is refused stops the command before anything is written.\n",
    .exitInvalid = "some figure was skipped, or a given solution was wrong",
    .options =
        {
            {"output", 'o', "OUT", "write to OUT: a .soma, .txt or .xmpuzzle file, or a folder"},
        },
};

}  // namespace pelk
