// --json of check, classes and show, read back with a JSON parser and held to the same command's
// text output: one document on standard output, telling what the text tells.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "model/build_order.h"
#include "model/placed_pieces.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

using nlohmann::json;
using test::ProgramOutcome;

ProgramOutcome Pelk(const std::vector<std::string>& args) { return test::RunProgram(PELK_BINARY, args); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One document, then the newline that ends it: nothing before or after.
json Document(const std::string& out) {
    EXPECT_TRUE(!out.empty() && out.back() == '\n' && out.find('\n') == out.size() - 1) << out;
    return json::parse(out);  // throws, failing the test, on anything but one JSON document
}

// The faults as the text report says them.
std::string FaultText(const json& faults) {
    std::string text;
    for (const json& fault : faults) {
        text += fault.at("file").get<std::string>() + ":" + std::to_string(fault.at("line").get<long>()) + ": " +
                fault.at("message").get<std::string>();
        if (fault.contains("hint")) text += " (" + fault.at("hint").get<std::string>() + ")";
        text += "\n";
    }
    return text;
}

const std::string Solution = "1 0 2 38 34 56 82 68 \n";
// Line 2 lacks its last space, line 3 repeats piece 6 and leaves a cell empty, line 4 names a
// row past the table; lines 1 and 5 are solutions.
const std::string Mixed = Solution + "2 0 2 38 34 56 82 68\n" + "3 0 2 38 81 56 82 68 \n" + "4 0 2 38 34 56 82 85 \n" +
                          "5 0 2 38 35 71 54 77 \n";

class JsonOutput : public ::testing::Test {
protected:
    test::TempDir dir_;
};

TEST_F(JsonOutput, CheckGivesEachFaultAndEachFilesCountsAsItsTextDoes) {
    const std::string mixed = dir_.Write("mixed.txt", Mixed);
    const std::string good = dir_.Write("good.txt", Solution);
    const std::string missing = dir_.PathOf("missing.txt");
    const ProgramOutcome text = Pelk({"check", mixed, good, missing});
    const ProgramOutcome run = Pelk({"check", "--json", mixed, good, missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.status, text.status);
    const json doc = Document(run.out);

    // Standard error keeps only what is not the document's: the file that could not be read.
    EXPECT_EQ(run.err, "pelk check: cannot open " + missing + ": No such file or directory\n");
    ASSERT_EQ(doc.at("faults").size(), 4u);
    EXPECT_EQ(FaultText(doc.at("faults")) + run.err, text.err);
    EXPECT_EQ(doc.at("faults")[0].at("hint"), "field 8 is empty: every field ends with one space");
    EXPECT_FALSE(doc.at("faults")[1].contains("hint"));

    const json& files = doc.at("files");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], (json{{"file", mixed}, {"lines", 5}, {"valid", 2}, {"invalid", 3}}));
    EXPECT_EQ(files[1], (json{{"file", good}, {"lines", 1}, {"valid", 1}, {"invalid", 0}}));
    EXPECT_EQ(files[2], (json{{"file", missing}, {"error", "cannot open " + missing + ": No such file or directory"}}));
    EXPECT_EQ(doc.at("lines"), 6);
    EXPECT_EQ(doc.at("valid"), 3);
    EXPECT_EQ(doc.at("invalid"), 3);
    EXPECT_EQ(doc.at("unreported"), 0);
    // The text's summaries say the same counts.
    EXPECT_NE(text.out.find(mixed + ": Lines read: 5, valid solutions: 2, invalid lines: 3\n"), std::string::npos);
    EXPECT_NE(text.out.find("Total: Lines read: 6, valid solutions: 3, invalid lines: 3\n"), std::string::npos);
}

TEST_F(JsonOutput, CheckWithMaxErrorsHoldsTheFirstFaultsAndCountsTheRest) {
    const std::string mixed = dir_.Write("mixed.txt", Mixed);
    const ProgramOutcome all = Pelk({"check", "--json", mixed});
    const ProgramOutcome run = Pelk({"check", "--json", "--max-errors", "1", mixed});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const json doc = Document(run.out);
    ASSERT_EQ(doc.at("faults").size(), 1u);
    EXPECT_EQ(doc.at("faults")[0], Document(all.out).at("faults")[0]);
    EXPECT_EQ(doc.at("unreported"), 3);
    EXPECT_EQ(doc.at("invalid"), 3);
}

TEST_F(JsonOutput, CheckKeepsEveryByteOfANameAsText) {
    const std::string name = dir_.PathOf("a\x1b[2Jb\xff.txt");
    const ProgramOutcome run = Pelk({"check", "--json", name});
    EXPECT_EQ(run.status, 2);
    const json doc = Document(run.out);
    // The escape character is JSON's own \u001b; the byte that is no UTF-8 is written \xff.
    EXPECT_EQ(doc.at("files")[0].at("file"), dir_.PathOf("a\x1b[2Jb\\xff.txt"));
    EXPECT_NE(run.out.find("\\u001b"), std::string::npos);
}

TEST_F(JsonOutput, ClassesGivesEachLinesClassAndTheFaultsAsItsTextDoes) {
    const std::string mixed = dir_.Write("mixed.txt", Mixed);
    const ProgramOutcome text = Pelk({"classes", mixed});
    const ProgramOutcome run = Pelk({"classes", "--json", mixed});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const json doc = Document(run.out);
    EXPECT_EQ(doc.at("file"), mixed);

    std::string classes;
    for (const json& line : doc.at("classes"))
        classes += std::to_string(line.at("line").get<long>()) + " " + std::to_string(line.at("class").get<long>()) + " " +
                   std::to_string(line.at("first").get<long>()) + "\n";
    EXPECT_EQ(classes, text.out);
    EXPECT_EQ(doc.at("classes").size(), 2u);

    const std::string summary = "Lines read: 5, distinct solutions: 2, invalid lines: 3\n";
    EXPECT_EQ(FaultText(doc.at("faults")) + summary, text.err);
    EXPECT_EQ(doc.at("lines"), 5);
    EXPECT_EQ(doc.at("distinct"), 2);
    EXPECT_EQ(doc.at("invalid"), 3);
}

// Grid index of a cell, as show's text writes it.
int IndexOf(const json& cell) { return cell[0].get<int>() + 4 * cell[1].get<int>() + 16 * cell[2].get<int>(); }

TEST_F(JsonOutput, ShowGivesThePiecesCellsAndTheClassAsItsTextDoes) {
    const ProgramOutcome solved = Pelk({"solve"});
    ASSERT_EQ(solved.status, 0);
    const std::string list = dir_.Write("facit.txt", solved.out);
    const ProgramOutcome text = Pelk({"show", list, "7"});
    const ProgramOutcome run = Pelk({"show", "--json", list, "7"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const json doc = Document(run.out);
    EXPECT_EQ(doc.at("file"), list);
    EXPECT_EQ(doc.at("line"), 8);
    EXPECT_EQ(doc.at("position"), 7);

    const std::vector<std::string> lines = Lines(text.out);
    const json& pieces = doc.at("pieces");
    ASSERT_EQ(pieces.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
        std::istringstream words(lines[k]);
        std::string piece, row, anchor, cells;
        int K = 0, R = 0, A = 0;
        words >> piece >> K >> row >> R >> anchor >> A >> cells;
        EXPECT_EQ(pieces[k].at("piece"), K) << lines[k];
        EXPECT_EQ(pieces[k].at("row"), R) << lines[k];
        EXPECT_EQ(pieces[k].at("anchor"), A) << lines[k];
        std::vector<int> textCells;
        for (int cell; words >> cell;)
            if (std::find(textCells.begin(), textCells.end(), cell) == textCells.end()) textCells.push_back(cell);
        std::vector<int> jsonCells;
        for (const json& cell : pieces[k].at("cells")) jsonCells.push_back(IndexOf(cell));
        EXPECT_EQ(jsonCells, textCells) << lines[k];
        EXPECT_EQ(jsonCells.size(), K == 6 ? 3u : 4u);
    }

    // The layers as the text prints them, top first, and each piece's name as the text's.
    EXPECT_EQ(doc.at("kind"), "cube");
    const auto layersLine = std::find(lines.begin(), lines.end(), "layers, top first:");
    ASSERT_NE(layersLine, lines.end());
    std::vector<std::string> rows;
    for (const json& layer : doc.at("layers"))
        for (const json& row : layer) rows.push_back(row.get<std::string>());
    std::vector<std::string> textRows;
    for (auto at = layersLine + 1; at != lines.end() && !at->starts_with("pieces:"); ++at)
        if (!at->empty()) textRows.push_back(*at);
    EXPECT_EQ(rows, textRows);
    const auto namesLine = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("pieces: "); });
    ASSERT_NE(namesLine, lines.end());
    for (const json& piece : pieces)
        EXPECT_NE(namesLine->find(piece.at("name").get<std::string>()), std::string::npos) << *namesLine;

    // A build order of the line's pieces, every piece once, none held or blocked: the rules a
    // build order keeps, as the model's own check of one says them.
    const json& build = doc.at("build_order");
    PieceOrder order{};
    ASSERT_EQ(build.at("pieces").size(), order.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = build.at("pieces")[k].get<std::int8_t>();
    PieceOrder sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (PieceOrder{0, 1, 2, 3, 4, 5, 6}));
    const PlacedPieces placed = PlacedPiecesOfReplay(ReplaySolution(ParseLineText(Lines(solved.out)[7])));
    EXPECT_EQ(BuildOrderFaults(placed, order), std::vector<BuildFault>{});
    EXPECT_EQ(build.at("held"), json::array());
    EXPECT_EQ(build.at("blocked"), json::array());

    // "class N of M", then "line L: how".
    const json& found = doc.at("class");
    const auto classLine = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("class "); });
    ASSERT_NE(classLine, lines.end());
    EXPECT_EQ(*classLine, "class " + std::to_string(found.at("number").get<int>()) + " of " +
                              std::to_string(found.at("of").get<int>()));
    std::vector<std::string> others(classLine + 1, lines.end());
    ASSERT_EQ(found.at("others").size(), others.size());
    for (std::size_t i = 0; i < others.size(); ++i) {
        const json& other = found.at("others")[i];
        EXPECT_EQ(others[i], "line " + std::to_string(other.at("line").get<long>()) + ": " +
                                 other.at("description").get<std::string>());
        EXPECT_TRUE(other.at("symmetry").get<std::string>().starts_with(
            other.at("description").get<std::string>().starts_with("a mirroring") ? "swap-" : "turn-"));
    }
}

TEST_F(JsonOutput, ShowOfALineThatIsNoCompleteSolutionHasNoClass) {
    // Piece 6 placed twice: the line replays, but is not a solution.
    const std::string list = dir_.Write("list.txt", "3 0 2 38 81 56 82 68 \n");
    const ProgramOutcome run = Pelk({"show", "--json", list, "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = Document(run.out);
    EXPECT_TRUE(doc.at("class").is_null());
    EXPECT_EQ(doc.at("pieces").size(), 7u);
    // No build order could name only the line's pieces.
    EXPECT_TRUE(doc.at("build_order").is_null());
}

TEST_F(JsonOutput, ALineThatCannotBeShownWritesNoDocument) {
    const std::string list = dir_.Write("list.txt", "x\n");
    const ProgramOutcome run = Pelk({"show", "--json", list, "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, list + ":1: '' is not a valid integer value (field 1 is \"x\")\n");
}

}  // namespace
}  // namespace pelk
