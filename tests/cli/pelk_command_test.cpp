// The pelk command as the user runs it: arguments in; standard output, standard error and the
// exit status out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pelk {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class PelkCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pelk-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome Run(const std::vector<std::string>& args) const {
        std::string command = Quoted(PELK_BINARY);
        for (const std::string& arg : args) command += " " + Quoted(arg);
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = ReadAll(out);
        outcome.err = ReadAll(err);
        return outcome;
    }

    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path dir_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST_F(PelkCommand, SolveWritesTheCompleteListToStandardOutput) {
    const Outcome solved = Run({"solve"});
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(solved.err, "");
    const auto lines = Lines(solved.out);
    ASSERT_EQ(lines.size(), 1440u);
    EXPECT_EQ(lines.front(), "1 0 2 38 34 56 82 68 ");
    EXPECT_EQ(lines.back().substr(0, 5), "1440 ");
    EXPECT_EQ(solved.out.find('\r'), std::string::npos);
}

TEST_F(PelkCommand, SolveToAFileGivesWhatTheCheckerAcceptsWhole) {
    const std::string list = (dir_ / "facit.txt").string();
    ASSERT_EQ(Run({"solve", "-o", list}).status, 0);
    EXPECT_EQ(ReadAll(list), Run({"solve"}).out);
    const Outcome checked = Run({"check", list});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.err, "");
    EXPECT_EQ(checked.out, "Linjer læst: 1440, gyldige løsninger: 1440, ugyldige linjer: 0\n");
}

TEST_F(PelkCommand, SolveWithoutRow42GivesTheFirstTablesFills) {
    const Outcome solved = Run({"solve", "--without-row-42"});
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(Lines(solved.out).size(), 1282u);
    EXPECT_EQ(solved.out.find(" 42 "), std::string::npos);
}

TEST_F(PelkCommand, SolveIntoADirectoryThatIsMissingFailsAndLeavesNothing) {
    const std::string list = (dir_ / "missing" / "facit.txt").string();
    const Outcome solved = Run({"solve", "-o", list});
    EXPECT_EQ(solved.status, 1);
    EXPECT_NE(solved.err.find("pelk solve: cannot write " + list), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(PelkCommand, CheckReportsEachBadLineByFileAndLineNumber) {
    const std::string list = Write("mixed.txt",
                                   "1 0 2 38 34 56 82 68 \n"
                                   "2 0 2 38 34 56 82 68\r\n"
                                   "3 0 2 38 81 56 82 68 \r\n"
                                   "4 0 2 38 34 56 82 68 \n");
    const Outcome checked = Run({"check", list});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.err, list + ":2: '' is not a valid integer value\n" +
                               list + ":3: Brik 6 bruges to gange\n" +
                               list + ":3: Celle 40 er tom\n");
    EXPECT_EQ(checked.out, "Linjer læst: 4, gyldige løsninger: 2, ugyldige linjer: 2\n");
}

TEST_F(PelkCommand, CheckOfAnEmptyFileFindsNothingWrong) {
    const Outcome checked = Run({"check", Write("empty.txt", "")});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, "Linjer læst: 0, gyldige løsninger: 0, ugyldige linjer: 0\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* errStart;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class PelkUsage : public PelkCommand, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(PelkUsage, RefusesWithTheRightStatusAndSaysWhy) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args)
        if (arg == "DIR") arg = dir_.string();
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.substr(0, std::string(GetParam().errStart).size()), GetParam().errStart);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PelkUsage,
    ::testing::Values(UsageCase{"NoCommand", {}, 2, "usage: pelk COMMAND"},
                      UsageCase{"UnknownCommand", {"draw"}, 2, "pelk: unknown command 'draw'"},
                      UsageCase{"SolveUnknownOption", {"solve", "-x"}, 2, "pelk solve: unexpected argument '-x'"},
                      UsageCase{"SolveOutputWithoutName", {"solve", "-o"}, 2, "pelk solve: -o needs a file name"},
                      UsageCase{"CheckWithoutFile", {"check"}, 2, "pelk check: wants one FILE"},
                      UsageCase{"CheckTwoFiles", {"check", "a", "b"}, 2, "pelk check: wants one FILE"},
                      UsageCase{"CheckMissingFile", {"check", "DIR/none.txt"}, 2, "Filnavn eksisterer ikke!\n"},
                      UsageCase{"CheckDirectory", {"check", "DIR"}, 2, "Filnavn eksisterer ikke!\n"},
                      UsageCase{"ShowWithoutPosition", {"show", "facit.txt"}, 2, "pelk show: wants a FILE and a POSITION"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PelkCommand, ShowPrintsThePlacementsAndTheThreeLayersOfLineZero) {
    const Outcome shown = Run({"show", Write("facit.txt", "1 0 2 38 34 56 82 68 \n2 0 2 38 35 71 54 77 \n"), "0"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out,
              "piece 0 row 0 anchor 0 cells 0 1 4 16\n"
              "piece 1 row 2 anchor 2 cells 2 6 10 26\n"
              "piece 3 row 38 anchor 5 cells 5 9 17 21\n"
              "piece 2 row 34 anchor 8 cells 8 24 25 40\n"
              "piece 4 row 56 anchor 18 cells 18 33 34 37\n"
              "piece 6 row 82 anchor 20 cells 20 32 36 36\n"
              "piece 5 row 68 anchor 22 cells 22 38 41 42\n"
              "\n"
              "001\n031\n231\n"
              "\n"
              "034\n635\n221\n"
              "\n"
              "644\n645\n255\n");
}

TEST_F(PelkCommand, ShowMarksTheCellsALineLeavesEmpty) {
    const Outcome shown = Run({"show", Write("facit.txt", "1 0 2 38 81 56 82 68 \n"), "0"});
    EXPECT_EQ(shown.status, 0);
    const auto lines = Lines(shown.out);
    ASSERT_EQ(lines.size(), 7u + 1u + 11u);
    EXPECT_EQ(lines[8 + 10], ".55");  // layer z = 2, row y = 2: cell 40 is left empty
}

struct ShowErrorCase {
    const char* name;
    std::string text;
    std::string position;
    const char* err;
};

void PrintTo(const ShowErrorCase& c, std::ostream* os) { *os << c.name; }

class ShowErrors : public PelkCommand, public ::testing::WithParamInterface<ShowErrorCase> {};

TEST_P(ShowErrors, PrintsTheViewersMessageAndFails) {
    const Outcome shown = Run({"show", Write("facit.txt", GetParam().text), GetParam().position});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.out, "");
    EXPECT_EQ(shown.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShowErrors,
    ::testing::Values(
        ShowErrorCase{"PositionPastTheEnd", "1 0 2 38 34 56 82 68 \n", "1", "List index out of bounds (1)\n"},
        ShowErrorCase{"NegativePosition", "1 0 2 38 34 56 82 68 \n", "-1", "List index out of bounds (-1)\n"},
        ShowErrorCase{"PositionNotANumber", "1 0 2 38 34 56 82 68 \n", "one", "'one' is not a valid integer value.\n"},
        ShowErrorCase{"LineWithoutFinalSpace", "1 0 2 38 34 56 82 68\n", "0", "'' is not a valid integer value.\n"},
        ShowErrorCase{"RowPastTheTable", "1 0 2 38 34 56 82 85 \n", "0", "Ugyldig række 85.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PelkCommand, ShowOfAMissingFileSaysSoAsTheViewerDoes) {
    const Outcome shown = Run({"show", (dir_ / "none.txt").string(), "0"});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err, "Filnavn eksisterer ikke!\n");
}

TEST_F(PelkCommand, HelpNamesEveryCommandOnStandardOutput) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* command : {"solve", "check", "show"})
        EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
}

TEST_F(PelkCommand, VersionIsTheProjectsOnStandardOutput) {
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pelk " PELK_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(PelkCommand, EachCommandHasItsOwnHelp) {
    for (const char* command : {"solve", "check", "show"}) {
        const Outcome help = Run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out.rfind(std::string("usage: pelk ") + command, 0), 0u) << help.out;
    }
}

}  // namespace
}  // namespace pelk
