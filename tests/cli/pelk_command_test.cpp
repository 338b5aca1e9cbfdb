// The pelk program as a user runs it from a shell: a command line in; standard output, standard
// error, the exit status and the files it leaves out. Each case is a shell command line in which
// $P is the program and $D a fresh folder holding the lists below.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/pelk_command_line.h"
#include "pelk_version.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

// Run fills the fields by position, so their order matters; a status of -1 means no run has set
// it.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Replaces each occurrence, left to right. The search goes on after the inserted text, so a
// replacement that contains the searched text is not expanded again. The searched text must not be
// empty: it would be found at each position and the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Two valid lines. Each is a label and seven row numbers, eight fields in all, and each field, the
// last one too, ends with one space.
constexpr const char* TwoSolutions = "1 0 2 38 34 56 82 68 \n2 0 2 38 35 71 54 77 \n";

// GoogleTest makes a new fixture object for each test, so each test gets its own folder and lists
// and may overwrite or delete them without touching another test.
class PelkProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The working folder of the scripts, kept apart from the lists, so that a file written
        // there by mistake can be seen: OutputDashIsStandardOutput lists it and expects nothing.
        fs::create_directories(dir_ / "run");
        Write("good.txt", TwoSolutions);
        Write("empty.txt", "");
        // Piece 1 in rows 2 and 3: the replay stops at row 3, which goes outside the cube.
        Write("repeat.txt", "1 0 2 3 34 56 82 68 \n");
        Write("mixed.txt",
              "1 0 2 38 34 56 82 68 \n"
              "2 0 2 38 34 56 82 68\r\n"
              "3 0 2 38 81 56 82 68 \r\n"
              "4 0 2 38 34 56 82 85 \n");
        // Ten solutions, a NUL inside line 11, a solution, and a last line without its final space.
        std::string nul;
        for (int i = 0; i < 10; ++i) nul += "1 0 2 38 34 56 82 68 \n";
        // The NUL is appended as a single char, because a string literal with a NUL inside would
        // be cut there when converted to a std::string.
        nul += std::string("11 0 2 38") + '\0' + " 34 56 82 68 \n";
        nul += "12 0 2 38 34 56 82 68 \n13 0 2 38 34 56 82 68";
        Write("nul.txt", nul);
        // 2^20 + 1 = 1048577 digits, one byte over the longest line that is kept. The valid lines
        // on both sides show that reading goes on at the right place and with the right line
        // number.
        Write("long.txt", "1 0 2 38 34 56 82 68 \n" + std::string((1 << 20) + 1, '7') + "\r\n3 0 2 38 34 56 82 68 \n");
    }

    // Runs a shell command line with $P and $D set, in a folder of its own, killed if it hangs
    // (a FIFO that nobody opens, say); what it writes unredirected is caught.
    Outcome Run(const std::string& script) const {
        test::ProgramRun run;
        // The shell expands these itself, so the scripts in the tables can stay plain constants
        // though the folder differs from run to run.
        run.set = {{"P", PELK_BINARY}, {"D", dir_.string()}};
        run.folder = (dir_ / "run").string();
        run.time = std::chrono::seconds(30);
        // The fixed umask makes the permissions of new files independent of whoever runs the
        // tests. It comes before the script, so a script can still set its own, as
        // NewOutputFollowsTheUmask does.
        const test::ProgramOutcome ran = test::RunProgram("/bin/sh", {"-c", "umask 022; " + script}, run);
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns an Outcome.
        EXPECT_FALSE(ran.timedOut) << script;
        return {ran.status, ran.out, ran.err};
    }

    // Makes or overwrites a file in the test's folder and gives its full path, which is what
    // pelk's messages name when a script says $D/name.
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path path = dir_ / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a script reads it. Binary mode writes CR, LF and NUL as given.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // For expected texts only; scripts use $D, which the shell expands.
    std::string Expand(const std::string& text) const { return Replaced(text, "{D}", dir_.string()); }

    // Must stay before dir_, which is initialised from it, and lives as long as the fixture, so
    // the folder outlasts the runs in it.
    test::TempDir folder_;
    fs::path dir_ = folder_.Path();
};

// --- the table ------------------------------------------------------------------------------

struct ProgramCase {
    // Becomes part of the test's name, so it must be unique within its table and made of letters,
    // digits and underscores.
    const char* name;
    // Given to sh as it stands. In a pipeline the status is the last command's, so a case that
    // needs pelk's own saves it in s and exits with it.
    const char* script;
    int status;
    std::string out;  // {D} stands for the folder; "*" takes any output
    std::string err;  // the same; a trailing "*" takes any rest
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// PelkProgram is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ProgramCases : public PelkProgram, public ::testing::WithParamInterface<ProgramCase> {};

// An empty expectation is an exact one: the stream must then be empty. Since a final star is taken
// as the wildcard, a text that really ends in a star can be checked only up to it.
void ExpectText(const std::string& actual, const std::string& expected, const char* what) {
    if (expected == "*") return;
    if (!expected.empty() && expected.back() == '*') {
        const std::string start = expected.substr(0, expected.size() - 1);
        // substr stops at the end of a shorter text, so output that breaks off early fails the
        // comparison instead of throwing.
        EXPECT_EQ(actual.substr(0, start.size()), start) << what;
    } else {
        EXPECT_EQ(actual, expected) << what;
    }
}

TEST_P(ProgramCases, GivesTheStatusAndSaysWhatItShould) {
    const ProgramCase& c = GetParam();
    const Outcome outcome = Run(c.script);
    // A wrong status is reported with what pelk wrote on standard error, which often tells why.
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    ExpectText(outcome.out, Expand(c.out), "standard output");
    ExpectText(outcome.err, Expand(c.err), "standard error");
}

// The opening of the hint line after a usage error; the case adds the command, as in "solve
// --help' for its usage".
const std::string Usage = "run 'pelk ";
const std::string GoodSummary = "Lines read: 2, valid solutions: 2, invalid lines: 0\n";
const std::string MixedSummary = "Lines read: 4, valid solutions: 1, invalid lines: 3\n";
// The viewer's texts, and what pelk adds where the viewer's says nothing of the line.
const std::string NoLastSpace = "'' is not a valid integer value (field 8 is empty: every field ends with one space)";
std::string MixedFaults(const std::string& name) {
    return name + ":2: " + NoLastSpace + "\n" + name + ":3: Brik 6 bruges to gange\n" + name +
           ":3: Celle x 0, y 2, z 2 er tom\n" + name + ":4: Ugyldig række 85\n";
}

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramCases,
    ::testing::Values(
        ProgramCase{"NoCommand", "$P", 2, "", "usage: pelk COMMAND*"},
        ProgramCase{"UnknownCommand", "$P draw", 2, "", "pelk: unknown command 'draw'; run 'pelk --help' for the commands\n"},
        ProgramCase{"Version", "$P --version", 0, "pelk " PELK_VERSION "\n", ""},
        ProgramCase{"HelpGivesTheExitStatuses", "$P --help | grep -c '^  [012]  '", 0, "3\n", ""},
        ProgramCase{"RenderHelpGivesDefaultsAndRanges",
                    "$P render --help | grep -c -e '801x570' -e '25,25,0' -e '1\\.\\.8192' -e '1\\.\\.7' -e '0\\.\\.3' -e '0\\.\\.6'",
                    0, "*", ""},
        ProgramCase{"HelpAfterTheOperands", "$P show $D/good.txt 0 --help | head -n 1", 0,
                    "usage: pelk show [OPTION...] FILE POSITION\n", ""},
        ProgramCase{"UnknownOption", "$P solve -x", 2, "", "pelk solve: unknown option '-x'\npelk solve: " + Usage + "solve --help' for its usage\n"},
        ProgramCase{"UnknownLongOption", "$P solve --fast=yes", 2, "", "pelk solve: unknown or ambiguous option '--fast'\n*"},
        ProgramCase{"FlagGivenAValue", "$P solve --without-row-42=yes", 2, "", "pelk solve: option --without-row-42 takes no value\n*"},
        ProgramCase{"OptionWithoutItsValue", "$P solve -o", 2, "", "pelk solve: option --output needs a value (FILE)\n*"},
        ProgramCase{"EmptyOutputName", "$P solve -o ''", 2, "", "pelk solve: the output needs a file name (or - for standard output)\n*"},
        // solve's operands are figure files: one that is not there is said as any file is.
        ProgramCase{"SolveSaysAFigureItCannotOpen", "$P solve facit.txt", 2, "",
                    "pelk solve: cannot open facit.txt: No such file or directory\n*"},
        ProgramCase{"OutputJoinedToTheLetter", "$P solve -o$D/a.txt && wc -l < $D/a.txt", 0, "1440\n", ""},
        ProgramCase{"OutputWithEquals", "$P solve --output=$D/a.txt --without-row-42 && wc -l < $D/a.txt", 0, "1282\n", ""},
        ProgramCase{"OutputDashIsStandardOutput", "$P solve -o - | wc -l; ls $D/run", 0, "1440\n", ""},
        ProgramCase{"OutputToDevNull", "$P solve -o /dev/null && test -c /dev/null", 0, "", ""},

        ProgramCase{"CheckWithoutFile", "$P check", 2, "", "pelk check: wants FILE...\n*"},
        ProgramCase{"CheckMissingFile", "$P check $D/none.txt", 2, "", "pelk check: cannot open {D}/none.txt: No such file or directory\n"},
        ProgramCase{"CheckDirectory", "$P check $D", 2, "", "pelk check: cannot open {D}: Is a directory\n"},
        ProgramCase{"CheckFaultsWithCellCoordinates", "$P check $D/mixed.txt", 1, MixedSummary, MixedFaults("{D}/mixed.txt")},
        ProgramCase{"CheckEmptyFile", "$P check $D/empty.txt", 0, "Lines read: 0, valid solutions: 0, invalid lines: 0\n", ""},
        ProgramCase{"CheckNulInALineGoesOn", "$P check $D/nul.txt", 1,
                    "Lines read: 13, valid solutions: 11, invalid lines: 2\n",
                    "{D}/nul.txt:11: NUL-tegn i linjen\n{D}/nul.txt:13: " + NoLastSpace + "\n"},
        ProgramCase{"CheckLineOverOneMebibyteGoesOn", "$P check $D/long.txt", 1,
                    "Lines read: 3, valid solutions: 2, invalid lines: 1\n",
                    "{D}/long.txt:2: Linjen er for lang (over 1 MiB)\n"},
        ProgramCase{"CheckDashReadsStandardInput", "$P check - < $D/mixed.txt", 1, MixedSummary, MixedFaults("(standard input)")},
        ProgramCase{"CheckDevStdinReadsStandardInput", "$P check /dev/stdin < $D/good.txt", 0, GoodSummary, ""},
        ProgramCase{"CheckReadsAPipe", "cat $D/good.txt $D/good.txt | $P check -", 0,
                    "Lines read: 4, valid solutions: 4, invalid lines: 0\n", ""},
        ProgramCase{"CheckReadsAFifoToItsEnd",
                    "mkfifo $D/fifo && { cat $D/good.txt > $D/fifo & } && $P check $D/fifo; s=$?; wait; exit $s", 0,
                    GoodSummary, ""},
        ProgramCase{"CheckSeveralFiles", "$P check $D/good.txt $D/mixed.txt", 1,
                    "{D}/good.txt: " + GoodSummary + "{D}/mixed.txt: " + MixedSummary +
                        "Total: Lines read: 6, valid solutions: 3, invalid lines: 3\n",
                    MixedFaults("{D}/mixed.txt")},
        ProgramCase{"CheckGoesOnPastAnUnreadableFile", "$P check $D/none.txt $D/good.txt", 2,
                    "{D}/good.txt: " + GoodSummary + "Total: " + GoodSummary,
                    "pelk check: cannot open {D}/none.txt: No such file or directory\n"},
        ProgramCase{"CheckQuiet", "$P check -q $D/mixed.txt", 1, "", MixedFaults("{D}/mixed.txt")},
        ProgramCase{"CheckQuietAfterTheOperands", "$P check $D/good.txt $D/mixed.txt --quiet", 1, "", MixedFaults("{D}/mixed.txt")},
        ProgramCase{"DoubleDashEndsTheOptions", "$P check -- -q", 2, "", "pelk check: cannot open -q: No such file or directory\n"},

        ProgramCase{"ShowWithoutPosition", "$P show $D/good.txt", 2, "", "pelk show: wants FILE POSITION\n*"},
        ProgramCase{"ShowMissingFile", "$P show $D/none.txt 0", 2, "", "pelk show: cannot open {D}/none.txt: No such file or directory\n"},
        ProgramCase{"ShowDirectory", "$P show $D 0", 2, "", "pelk show: cannot open {D}: Is a directory\n"},
        ProgramCase{"ShowPastTheEndGivesTheRange", "$P show $D/good.txt 2", 1, "",
                    "pelk show: List index out of bounds (2); {D}/good.txt has positions 0..1\n"},
        ProgramCase{"ShowOfAnEmptyList", "$P show $D/empty.txt 0", 1, "",
                    "pelk show: List index out of bounds (0); {D}/empty.txt has no lines\n"},
        ProgramCase{"ShowPositionInHexadecimal", "$P show $D/good.txt 0x1", 2, "",
                    "pelk show: POSITION wants a whole decimal number 0..2147483647, not '0x1'\n*"},
        ProgramCase{"ShowPositionWithDollar", "$P show $D/good.txt '$1'", 2, "", "pelk show: POSITION wants a whole decimal number*"},
        ProgramCase{"ShowNegativePosition", "$P show -- $D/good.txt -1", 2, "", "pelk show: POSITION wants a whole decimal number 0..2147483647, not '-1'\n*"},
        ProgramCase{"ShowLineThatDoesNotParse", "$P show $D/mixed.txt 1", 1, "", "{D}/mixed.txt:2: " + NoLastSpace + "\n"},
        ProgramCase{"ShowRowPastTheTable", "$P show $D/mixed.txt 3", 1, "", "{D}/mixed.txt:4: Ugyldig række 85\n"},
        ProgramCase{"ShowLineWithNul", "$P show $D/nul.txt 10", 1, "", "{D}/nul.txt:11: NUL-tegn i linjen\n"},
        ProgramCase{"ShowLineAfterANul", "$P show $D/nul.txt 11 | head -n 1", 0, "piece 0 row 0 anchor 0 cells 0 1 4 16\n", ""},
        ProgramCase{"ShowFromStandardInput", "$P show - 1 < $D/good.txt | head -n 1", 0, "piece 0 row 0 anchor 0 cells 0 1 4 16\n", ""},
        ProgramCase{"ShowOptionsAfterOperandsAndDash", "$P show $D/good.txt -- 0 | wc -l", 0, "25\n", ""},
        // The layers in the order figure files are written in, the order said above them.
        ProgramCase{"ShowLayersTopFirst", "$P show $D/good.txt 0 | sed -n 9,20p", 0,
                    "layers, top first:\n644\n645\n255\n\n034\n635\n221\n\n001\n031\n231\n", ""},
        // Piece 6 placed twice: no order can build it, so none is printed.
        ProgramCase{"ShowOfALineThatIsNoSolutionPrintsNoBuildOrder", "$P show $D/mixed.txt 2 | grep '^build'", 0,
                    "build order: none, the line is not a complete solution\n", ""},
        ProgramCase{"ShowOfARepeatedPieceNamesNoPieceToBuild", "$P show $D/repeat.txt 0 | grep '^build'", 0,
                    "build order: none, the line is not a complete solution\n", ""},
        ProgramCase{"CheckOfARepeatedPieceNamesTheRepeat", "$P check $D/repeat.txt", 1,
                    "Lines read: 1, valid solutions: 0, invalid lines: 1\n",
                    "{D}/repeat.txt:1: Brikken i r\u00e6kke 3 g\u00e5r uden for terningen (the fault is piece 1 used twice, "
                    "in rows 2 and 3; a line uses each piece once)\n"},

        // The program's own options and the help command.
        ProgramCase{"VersionShort", "$P -V", 0, "pelk " PELK_VERSION "\n", ""},
        ProgramCase{"VersionCutShort", "$P --vers", 0, "pelk " PELK_VERSION "\n", ""},
        ProgramCase{"VersionWithAnOperand", "$P --version extra", 2, "",
                    "pelk: unexpected operand 'extra' after --version\npelk: run 'pelk --help' for the commands and options\n"},
        ProgramCase{"UnknownProgramOption", "$P --bogus check", 2, "", "pelk: unknown or ambiguous option '--bogus'\n*"},
        ProgramCase{"HelpCutShort", "$P --he | head -n 1", 0, "usage: pelk COMMAND [OPTION...] [OPERAND...]\n", ""},
        ProgramCase{"HelpCommandIsTheHelp", "$P help > $D/a && $P --help > $D/b && cmp $D/a $D/b && echo same", 0, "same\n", ""},
        ProgramCase{"HelpCommandOfACommand", "$P help check > $D/a && $P check --help > $D/b && cmp $D/a $D/b && echo same", 0,
                    "same\n", ""},
        ProgramCase{"HelpOptionOfACommand",
                    "$P --help show > $D/a && $P -h show > $D/b && $P show --help > $D/c && cmp $D/a $D/c && cmp $D/b $D/c && "
                    "echo same",
                    0, "same\n", ""},
        ProgramCase{"HelpOfAnUnknownCommand", "$P help draw", 2, "",
                    "pelk help: unknown command 'draw'; run 'pelk --help' for the commands\n"},
        ProgramCase{"HelpOfTwoCommands", "$P help check show", 2, "", "pelk help: unexpected operand 'show'; wants [COMMAND]\n*"},
        ProgramCase{"HelpWinsOverABadOption", "$P check -h --bogus > $D/h; s=$?; head -n 1 $D/h; exit $s", 0,
                    "usage: pelk check [OPTION...] FILE...\n", ""},
        ProgramCase{"HelpWinsOverAMissingValue", "$P solve --help -o > $D/h; s=$?; head -n 1 $D/h; exit $s", 0,
                    "usage: pelk solve [OPTION...] [FIGURE...]\n", ""},
        ProgramCase{"BadOptionWithoutHelp", "$P check --bogus -q $D/good.txt", 2, "",
                    "pelk check: unknown or ambiguous option '--bogus'\n*"},

        // At most --max-errors faults reported, all counted.
        ProgramCase{"CheckMaxErrors", "$P check --max-errors 2 $D/mixed.txt", 1, MixedSummary,
                    "{D}/mixed.txt:2: " + NoLastSpace + "\n{D}/mixed.txt:3: Brik 6 bruges to gange\n"
                    "pelk check: 2 more faults not reported (--max-errors 2)\n"},
        ProgramCase{"CheckMaxErrorsAcrossFiles", "$P check --max=5 $D/mixed.txt $D/mixed.txt", 1, "*",
                    MixedFaults("{D}/mixed.txt") + "{D}/mixed.txt:2: " + NoLastSpace +
                        "\npelk check: 3 more faults not reported (--max-errors 5)\n"},
        ProgramCase{"CheckMaxErrorsZero", "$P check --max-errors=0 $D/mixed.txt", 1, MixedSummary,
                    "pelk check: 4 more faults not reported (--max-errors 0)\n"},
        ProgramCase{"CheckMaxErrorsAboveTheFaults", "$P check --max-errors 4 $D/mixed.txt", 1, MixedSummary,
                    MixedFaults("{D}/mixed.txt")},
        ProgramCase{"CheckMaxErrorsNegative", "$P check --max-errors=-1 $D/mixed.txt", 2, "",
                    "pelk check: --max-errors wants a whole decimal number 0..9223372036854775807, not '-1'\n*"},
        ProgramCase{"ClassesMaxErrors", "$P classes --max-errors 1 $D/mixed.txt", 1, "1 1 1\n",
                    "{D}/mixed.txt:2: " + NoLastSpace + "\npelk classes: 3 more faults not reported (--max-errors 1)\n"
                    "Lines read: 4, distinct solutions: 1, invalid lines: 3\n"},

        // What could drive the terminal is shown escaped, in a file's name as in a line.
        ProgramCase{"FileNameWithAnEscapeSequence", "$P check \"$D/$(printf 'a\\033[2Jb\\377')\"", 2, "",
                    "pelk check: cannot open {D}/a\\x1b[2Jb\\xff: No such file or directory\n"},
        ProgramCase{"OperandWithAnEscapeSequence", "$P show $D/good.txt \"$(printf '\\033]0;x\\007')\"", 2, "",
                    "pelk show: POSITION wants a whole decimal number 0..2147483647, not '\\x1b]0;x\\x07'\n*"},
        ProgramCase{"UnknownCommandWithAnEscapeSequence", "$P \"$(printf 'x\\033c')\"", 2, "",
                    "pelk: unknown command 'x\\x1bc'; run 'pelk --help' for the commands\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what a fault says of its line -----------------------------------------------------------

// A list, and what 'pelk check' says of it on standard error ({F} is the list's path): the
// viewer's text, then in parentheses what the line has where the viewer read an empty field.
struct FaultCase {
    const char* name;
    // The exact bytes of the file, so a case decides itself whether the last line has a terminator
    // or even its final space.
    std::string list;
    std::string err;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Shares the fixture but not ProgramCase, as the command and the status are the same for each case
// here and just the list varies.
class LineFaultTexts : public PelkProgram, public ::testing::WithParamInterface<FaultCase> {};

// The quiet option drops the summary, so standard output must be empty and standard error holds
// the faults alone. The comparison is exact, with no wildcard: a second fault for the same line
// would fail the case.
TEST_P(LineFaultTexts, SayWhatTheLineHasAfterTheViewersText) {
    const FaultCase& c = GetParam();
    // The returned path is what {F} stands for in the expected text.
    const std::string list = Write("list.txt", c.list);
    const Outcome outcome = Run("$P check -q $D/list.txt");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, Replaced(c.err, "{F}", list));
    EXPECT_EQ(outcome.out, "");
}

const std::string Solution = "1 0 2 38 34 56 82 68 \n";
// Starts with the closing quote, so a case writes the opening quote and the field before it: "'x"
// gives 'x' is not a valid integer value, and "'" alone gives the text for an empty field.
const std::string NotAnInteger = "' is not a valid integer value";

INSTANTIATE_TEST_SUITE_P(
    Program, LineFaultTexts,
    ::testing::Values(
        FaultCase{"LastSpaceMissing", Solution + "2 0 2 38 34 56 82 68", "{F}:2: " + NoLastSpace + "\n"},
        FaultCase{"EmptyLine", Solution + "\n" + Solution, "{F}:2: '" + NotAnInteger + " (the line is empty)\n"},
        FaultCase{"OneLetter", "x\n", "{F}:1: '" + NotAnInteger + " (field 1 is \"x\")\n"},
        FaultCase{"OneWord", "hello\n", "{F}:1: '" + NotAnInteger + " (field 1 is \"hello\")\n"},
        FaultCase{"LetterAfterTheLabel", "1 x\n", "{F}:1: '" + NotAnInteger + " (field 2 is \"x\")\n"},
        FaultCase{"ThreeFields", "1 0 2 \n", "{F}:1: '" + NotAnInteger + " (the line has 3 fields of 8)\n"},
        FaultCase{"OneField", "1 \n", "{F}:1: '" + NotAnInteger + " (the line has 1 field of 8)\n"},
        FaultCase{"TwoSpaces", "1  0 2 38 34 56 82 68 \n",
                  "{F}:1: '" + NotAnInteger + " (field 2 is empty: fields are separated by one space)\n"},
        FaultCase{"SpacesOnly", "   \n", "{F}:1: '" + NotAnInteger + " (field 1 is empty: fields are separated by one space)\n"},
        // The viewer's text quotes a field that is there, and says all.
        FaultCase{"LetterWithItsSpace", "1 x 2 38 34 56 82 68 \n", "{F}:1: 'x" + NotAnInteger + "\n"},
        FaultCase{"LongFieldCut", "1 " + std::string(60, '7') + "x\n",
                  "{F}:1: '" + NotAnInteger + " (field 2 is \"" + std::string(40, '7') + "\"...)\n"},
        FaultCase{"ByteOrderMark", "\xEF\xBB\xBF" + Solution,
                  "{F}:1: '\\xef\\xbb\\xbf1" + NotAnInteger +
                      " (the file begins with a UTF-8 byte order mark, which a list must not have)\n"},
        FaultCase{"ByteOrderMarkAfterTheStart", Solution + "\xEF\xBB\xBF" + Solution,
                  "{F}:2: '\\xef\\xbb\\xbf1" + NotAnInteger + "\n"},
        FaultCase{"EscapeSequence", "\x1b[2J 0 2 38 34 56 82 68 \n", "{F}:1: '\\x1b[2J" + NotAnInteger + "\n"},
        FaultCase{"Tab", "1\t0 2 38 34 56 82 68 \n", "{F}:1: '1\\x090" + NotAnInteger + "\n"},
        FaultCase{"Latin1Letter", "\xE6 0 2 38 34 56 82 68 \n", "{F}:1: '\\xe6" + NotAnInteger + "\n"},
        FaultCase{"DirectionOverride", "\xE2\x80\xAE" "1 0 2 38 34 56 82 68 \n", "{F}:1: '\\xe2\\x80\\xae1" + NotAnInteger + "\n"},
        FaultCase{"Utf8LetterAsItIs", "\xC3\xA6 0 2 38 34 56 82 68 \n", "{F}:1: '\xC3\xA6" + NotAnInteger + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PelkProgram, ShowAddsTheSameHintToTheLineItCannotShow) {
    Write("list.txt", Solution + "\n");
    const Outcome outcome = Run("$P show $D/list.txt 1");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, Path("list.txt") + ":2: '" + NotAnInteger + " (the line is empty)\n");
}

TEST_F(PelkProgram, ShowSaysAByteOrderMarkOnlyAtTheStartOfTheFile) {
    // The mark sticks to the label, making the first field four bytes, \xef\xbb\xbf1. Printed raw,
    // the mark would be invisible and the message would seem to reject a plain 1.
    Write("list.txt", "\xEF\xBB\xBF" + Solution);
    const Outcome outcome = Run("$P show $D/list.txt 0");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, Path("list.txt") + ":1: '\\xef\\xbb\\xbf1" + NotAnInteger +
                               " (the file begins with a UTF-8 byte order mark, which a list must not have)\n");
}

// --- help ------------------------------------------------------------------------------------

// Columns on a terminal: UTF-8 characters.
std::size_t Columns(const std::string& line) {
    // Counts the bytes that begin a character: UTF-8 continuation bytes have the form 10xxxxxx,
    // which the mask 0xC0 turns into 0x80. For the two bytes C3 A6, C3 gives C0 and is counted, A6
    // gives 80 and is not, so the letter takes one column.
    return static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Calls the help functions directly instead of running pelk, so a failure can name the help and
// the very line.
TEST(Help, EveryLineOfEveryHelpFitsEightyColumns) {
    std::vector<std::pair<std::string, std::string>> helps{{"pelk --help", ProgramHelp()}};
    // Goes through the command table, so a command added there is checked without a change here.
    for (const CommandEntry* command : AllCommands())
        helps.push_back({"pelk " + std::string(command->name) + " --help", CommandHelp(*command)});
    for (const auto& [name, help] : helps) {
        std::istringstream lines(help);
        for (std::string line; std::getline(lines, line);) {
            // EXPECT, so one run lists each line that is too long rather than stopping at the
            // first.
            EXPECT_LE(Columns(line), 80u) << name << ": " << line;
            // The empty test comes first, because back() on an empty string is undefined; blank
            // lines between paragraphs are allowed.
            EXPECT_FALSE(!line.empty() && line.back() == ' ') << name << " has a line ending in a space: " << line;
        }
    }
}

// --- standard output that cannot be written -------------------------------------------------

class FullDevice : public PelkProgram, public ::testing::WithParamInterface<ProgramCase> {};

// Reuses ProgramCase, but standard output is not compared here, so a text in a case's out field
// would have no effect.
TEST_P(FullDevice, WriteFailureIsReportedWithTheSystemsReason) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const ProgramCase& c = GetParam();
    const Outcome outcome = Run(c.script);
    EXPECT_EQ(outcome.status, c.status);
    ExpectText(outcome.err, Expand(c.err), "standard error");
    // Output that is moved into place over its target would turn the device into a plain file, if
    // the process may write in /dev.
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "the device stays a device";
}

// Opening /dev/full succeeds and writing to it fails with ENOSPC, so these cases reach the failure
// at the write or flush. In Diagnostics the faults themselves cannot be written: the status is 2,
// not the 1 that mixed.txt otherwise gives, and nothing is caught on standard error since it was
// redirected.
INSTANTIATE_TEST_SUITE_P(
    Program, FullDevice,
    ::testing::Values(
        ProgramCase{"SolveToStandardOutput", "$P solve > /dev/full", 2, "", "pelk solve: cannot write standard output: No space left on device\n"},
        ProgramCase{"SolveOutputOption", "$P solve -o /dev/full", 2, "", "pelk solve: cannot write /dev/full: No space left on device\n"},
        ProgramCase{"CheckSummary", "$P check $D/good.txt > /dev/full", 2, "", "pelk check: cannot write standard output: No space left on device\n"},
        ProgramCase{"Show", "$P show $D/good.txt 0 > /dev/full", 2, "", "pelk show: cannot write standard output: No space left on device\n"},
        ProgramCase{"Help", "$P --help > /dev/full", 2, "", "pelk: cannot write standard output: No space left on device\n"},
        ProgramCase{"Diagnostics", "$P check $D/mixed.txt 2> /dev/full", 2, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what -o leaves behind ------------------------------------------------------------------

std::string SolveOutput() {
    // Solved once per test process and kept, as several tests compare with it. What -o puts in a
    // file must be byte for byte what solve writes to standard output.
    static const std::string text = test::RunProgram(PELK_BINARY, {"solve"}).out;
    return text;
}

// The link lies in a folder of its own, so that a file left beside the link is told apart from the
// fixture's lists.
TEST_F(PelkProgram, OutputThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    Write("target.txt", "old\n");
    fs::create_directories(dir_ / "links");
    // A relative target is resolved from the folder the link is in, not from the working folder,
    // so this leads to target.txt in the test's folder.
    fs::create_symlink("../target.txt", dir_ / "links" / "list.txt");
    // Fatal on failure, since the checks after it say nothing if pelk never wrote the file.
    ASSERT_EQ(Run("$P solve -o $D/links/list.txt").status, 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "links" / "list.txt"));
    EXPECT_EQ(test::ReadFileBytes(Path("target.txt")), SolveOutput());
    // One entry, the link itself; a temporary file left here would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "links"), fs::directory_iterator()), 1);
}

TEST_F(PelkProgram, OutputThroughADanglingLinkMakesItsTarget) {
    // made.txt does not exist yet. Pelk must follow the link to a name that is not there and
    // create that, instead of putting a plain file in the link's place.
    fs::create_symlink("made.txt", dir_ / "link.txt");
    ASSERT_EQ(Run("$P solve -o $D/link.txt").status, 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
    EXPECT_EQ(test::ReadFileBytes(Path("made.txt")), SolveOutput());
}

TEST_F(PelkProgram, OutputKeepsAPrivateFilesPermissions) {
    const std::string list = Write("private.txt", "old\n");
    // Mode 0600, which a file newly made under the script's umask 022 would not have: it would be
    // 0644 and readable by others.
    fs::permissions(list, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(Run("$P solve -o $D/private.txt").status, 0);
    EXPECT_EQ(fs::status(list).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::ReadFileBytes(list), SolveOutput());
}

TEST_F(PelkProgram, NewOutputFollowsTheUmask) {
    // The later umask replaces the 022 that Run sets. A new file's 0666 without the bits of 027 is
    // 0640, the permissions expected below; a temporary file's usual 0600 kept by mistake would
    // fail here.
    ASSERT_EQ(Run("umask 027 && $P solve -o $D/new.txt").status, 0);
    EXPECT_EQ(fs::status(dir_ / "new.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PelkProgram, OutputKeepsTheOwnerWhereTheProcessMay) {
    if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file away";
    const std::string list = Write("owned.txt", "old\n");
    // Numbers that need no account on the machine. They differ from root's 0, so a file left with
    // pelk's own owner is noticed, and from each other, so that user and group cannot be mixed up.
    ASSERT_EQ(::chown(list.c_str(), 4321, 4322), 0);
    ASSERT_EQ(Run("$P solve -o $D/owned.txt").status, 0);
    // The keyword struct is needed, because the function stat hides the type of the same name.
    struct stat info {};
    ASSERT_EQ(::stat(list.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
}

// A new file moved over a.txt would leave b.txt with the old text and a link count of 1, so such a
// file has to be written in place. Reading the result through b.txt proves that both names still
// share it.
TEST_F(PelkProgram, OutputToAHardLinkedFileKeepsItsLinks) {
    const std::string list = Write("a.txt", "old\n");
    fs::create_hard_link(list, dir_ / "b.txt");
    ASSERT_EQ(Run("$P solve -o $D/a.txt").status, 0);
    EXPECT_EQ(fs::hard_link_count(list), 2u);
    EXPECT_EQ(test::ReadFileBytes(Path("b.txt")), SolveOutput());
}

TEST_F(PelkProgram, OutputToAFifoWritesIntoItInPlace) {
    // Opening a FIFO blocks until the other end is opened too, so the reader is started in the
    // background first. The script then keeps pelk's status and waits for cat, without which
    // copy.txt could be compared before it is complete.
    const Outcome outcome =
        Run("mkfifo $D/fifo && { cat $D/fifo > $D/copy.txt & } && $P solve -o $D/fifo; s=$?; wait; exit $s");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Still a FIFO, not a plain file moved into its place.
    EXPECT_EQ(fs::status(dir_ / "fifo").type(), fs::file_type::fifo);
    EXPECT_EQ(test::ReadFileBytes(Path("copy.txt")), SolveOutput());
}

// A file size limit makes the writes fail part-way, as a full disk would; the signal the limit
// raises is ignored, so the write itself reports it.
constexpr const char* SmallFileLimit = "trap '' XFSZ; ulimit -f 8; ";

TEST_F(PelkProgram, FailedWriteLeavesTheOldFileWholeAndNothingBeside) {
    const std::string list = Write("facit.txt", "old\n");
    // POSIX counts ulimit -f in blocks of 512 bytes, so 8 is 4096 bytes, while the list has 1440
    // lines of some twenty bytes and is far larger. An ignored signal stays ignored in the program
    // the shell starts, so pelk sees the write fail with EFBIG, "File too large", instead of being
    // killed.
    const Outcome outcome = Run(std::string(SmallFileLimit) + "$P solve -o $D/facit.txt");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "pelk solve: cannot write " + list + ": File too large\n");
    // The old text survives a failed write because the new one goes to a file beside it first and
    // takes its place only when complete.
    EXPECT_EQ(test::ReadFileBytes(list), "old\n");
    // The file beside the output has a name that starts with a dot, and none of the fixture's
    // files has. directory_iterator skips the entries "." and "..", so a dot here means something
    // was left.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left beside: " << entry.path();
}

// The counterpart of the test above for a file with a second hard link, which is written in place.
// The old text is gone by the time the write fails, so it cannot be kept.
TEST_F(PelkProgram, FailedWriteInPlaceLeavesNoHalfWrittenFile) {
    const std::string list = Write("a.txt", "old\n");
    fs::create_hard_link(list, dir_ / "b.txt");
    const Outcome outcome = Run(std::string(SmallFileLimit) + "$P solve -o $D/b.txt");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "pelk solve: cannot write " + Path("b.txt") + ": File too large\n");
    EXPECT_EQ(fs::hard_link_count(list), 2u);
    // Asked through the other name, a.txt: both still lead to the same file, so both are empty.
    EXPECT_EQ(fs::file_size(list), 0u) << "emptied rather than left with the first part of the list";
}

TEST_F(PelkProgram, OutputIntoAMissingFolderFailsAndLeavesNothing) {
    const Outcome outcome = Run("$P solve -o $D/missing/facit.txt");
    EXPECT_EQ(outcome.status, 2);
    // insert puts the start of the message before the path, giving "pelk solve: cannot write" and
    // then the full name as the script passed it.
    EXPECT_EQ(outcome.err, Path("missing/facit.txt").insert(0, "pelk solve: cannot write ") + ": No such file or directory\n");
    // A missing folder is an error and must not be created on the way.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// Checks both places where a temporary file could be left: inside the directory, had it been taken
// as a place to write into, and beside it in the test's folder.
TEST_F(PelkProgram, OutputOntoADirectoryFailsAndLeavesItAlone) {
    fs::create_directories(dir_ / "out");
    const Outcome outcome = Run("$P solve -o $D/out");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "pelk solve: cannot write " + Path("out") + ": Is a directory\n");
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left beside: " << entry.path();
}

TEST_F(PelkProgram, UnreadableListIsReportedWithTheSystemsReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "a privileged process reads every file";
    // Takes away the owner's own permission too, so opening fails with EACCES though the file
    // belongs to the user running the test.
    fs::permissions(dir_ / "good.txt", fs::perms::none);
    for (const std::string command : {"check", "show"}) {
        // show needs a position as well; without it the command would stop at its usage error
        // before it opened the file.
        const Outcome outcome = Run("$P " + command + " $D/good.txt" + (command == "show" ? " 0" : ""));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "pelk " + command + ": cannot open " + Path("good.txt") + ": Permission denied\n");
    }
}

TEST_F(PelkProgram, FullDeviceThroughASymbolicLinkIsWrittenNotReplaced) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // Following the link leads to a device, which has to be written to directly: the link must not
    // be replaced, nor the device it points to.
    fs::create_symlink("/dev/full", dir_ / "full");
    const Outcome outcome = Run("$P solve -o $D/full");
    EXPECT_EQ(outcome.status, 2);
    // The message names the link as the user gave it, not /dev/full behind it.
    EXPECT_EQ(outcome.err, "pelk solve: cannot write " + Path("full") + ": No space left on device\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "full"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace pelk
