// Why the figure readers skip a figure, find a given solution wrong or refuse a file, in the
// window's words: each reason made by the readers themselves from a small file comes out Danish,
// and every kind of reason has Danish words of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QString>

#include "formats/burr_puzzle.h"
#include "formats/collector_notation.h"
#include "formats/figure_reader.h"
#include "formats/figure_reason.h"
#include "model/figure.h"
#include "model/figure_solver.h"
#include "ui/form/figure_messages.h"

namespace {

// The cube with one of its solutions, in the notation: three rows of three layers.
std::string CubeNotation() {
    // The static text is made on the first call and copied for later ones, so the cube is solved
    // once however many cases ask for it.
    static const std::string text = [] {
        const pelk::Figure cube = pelk::CubeFigure();
        const std::vector<pelk::FigureSolution> solutions = pelk::SolveFigure(cube);
        return pelk::WriteCollectorNotation({{"SOMA-CUBE", "kube", cube, solutions.at(0)}});
    }();
    return text;
}

// The notation with every a and b swapped in the data lines; with every a drawn as b when only.
std::string Swapped(std::string text, char a, char b, bool only = false) {
    // Decided anew at each line start: a line counts as data when it begins with '/' but not with
    // "/SOMA". A digit in a heading is therefore never changed, only the piece marks in the rows.
    bool data = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || text[i - 1] == '\n') data = text[i] == '/' && text.compare(i, 5, "/SOMA") != 0;
        if (!data) continue;
        // One pass with else-if, so a character just changed is not changed back. With only set, b
        // stays as it is and a merges into it: Drawn(cube, '7', '1') leaves no piece 7 and gives
        // piece 1 its own 3 cells and the 4 of piece 7, which makes the 7 cells that the expected
        // reason names.
        if (text[i] == a)
            text[i] = b;
        else if (text[i] == b && !only)
            text[i] = a;
    }
    return text;
}

// The notation with every a drawn as b.
std::string Drawn(std::string text, char a, char b) { return Swapped(std::move(text), a, b, true); }

// Changes the first occurrence only. If the writer's output no longer contains the searched text,
// the check fails and names it; without that, a case would go on with an unchanged file. EXPECT is
// used because ASSERT cannot stand in a function that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The last argument false gives plain XML that Replaced can search. Packed leaves the argument out
// and gets the gzip form, which the two gzip cases need.
std::string CubePuzzle() { return pelk::WriteBurrPuzzle(pelk::CubeFigure(), "terning", "", false); }

QString Danish(const pelk::SkippedFigure& s) { return DanishFigureReason(s.why, s.reason); }
QString Danish(const pelk::WrongSolution& w) { return DanishFigureReason(w.why, w.reason); }

// Every reason the readers give for the bytes: skipped, wrong, or the file refused.
std::vector<QString> Reasons(const std::string& bytes, const std::string& name) {
    // Skipped figures come before wrong solutions, and the expected lists in Cases follow that
    // order. A refused file throws out of ReadFigures before anything is added, so it gives
    // exactly one reason.
    std::vector<QString> reasons;
    try {
        const pelk::FigureFileRead read = pelk::ReadFigures(bytes, name);
        for (const pelk::SkippedFigure& s : read.skipped) reasons.push_back(QStringLiteral("sprunget over: ") + Danish(s));
        for (const pelk::WrongSolution& w : read.wrong) reasons.push_back(QStringLiteral("forkert: ") + Danish(w));
    } catch (const pelk::FigureError& error) {
        reasons.push_back(QStringLiteral("afvist: ") + DanishFigureErrorMessage(error));
    }
    return reasons;
}

// The bytes and the name go to ReadFigures together. The expected reasons must match in number and
// order, prefix included; what only labels a failure.
struct Case {
    const char* what;
    std::string bytes;
    std::string name;
    std::vector<QString> reasons;
};

// Each element is closed again, so the XML is well formed and only its depth can be refused: 70
// levels against a limit of 64.
std::string Nested(int depth) {
    std::string xml = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < depth; ++i) xml += "<puzzle>";
    for (int i = 0; i < depth; ++i) xml += "</puzzle>";
    return xml;
}

std::string Packed() { return pelk::WriteBurrPuzzle(pelk::CubeFigure(), "terning", ""); }

// Short files are written out by hand. The others start from a valid cube file and are changed
// just enough to reach the reason wanted. Where another solution is added, the final line break of
// the notation is cut off first, so that the '|' continues the last row. That solution then has
// one row against the figure's three, or three rows with one cell too few.
std::vector<Case> Cases() {
    const std::string cube = CubeNotation();
    const std::string puzzle = CubePuzzle();
    // The opening tag of a shape of 3 x 1 x 1; withResult adds the cells and the closing tag.
    const std::string extraShape = "<voxel x=\"3\" y=\"1\" z=\"1\" type=\"0\">";
    // Shapes 0 to 6 are the pieces and 7 is the cube, so a shape added last gets number 8, and the
    // problem's result is pointed at it. The cells then decide the reason: "###" is a sound shape
    // but has only 3 cells, "##" is one short for its box, '?' is no cell mark, and '+' is a
    // variable cell.
    auto withResult = [&](const std::string& cells) {
        return Replaced(Replaced(puzzle, "</shapes>\n<problems>", extraShape + cells + "</voxel>\n</shapes>\n<problems>"),
                        "<result id=\"7\"/>", "<result id=\"8\"/>");
    };
    std::string broken = Packed();
    // Eight bytes replace eight, so the length is kept. The fixed gzip header is ten bytes, so the
    // damage falls in the compressed data after it. The expected text quotes the zlib message,
    // which depends on where the damage lies.
    broken.replace(12, 8, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
    return {
        {"no rows", "/SOMA1\n;navn\n", "a.txt", {QStringLiteral("sprunget over: den har ingen rækker")}},
        {"no piece", "/SOMA2\n/1x\n", "a.txt", {QStringLiteral("sprunget over: 'x' på linje 2 er ingen brik")}},
        {"three cells", "/SOMA3\n/11.\n/1..\n", "a.txt",
         {QStringLiteral("sprunget over: 3 terninger; de syv brikker fylder 27")}},
        {"one cell", "/SOMA4\n/.1.\n", "a.txt",
         {QStringLiteral("sprunget over: 1 terning; de syv brikker fylder 27"),
          QStringLiteral("forkert: brik 1 dækker 1 terning; den har 3")}},
        {"a piece missing", Drawn(cube, '7', '1'), "a.txt",
         {QStringLiteral("sprunget over: 27 terninger, men ingen brik 7"),
          QStringLiteral("forkert: brik 1 dækker 7 terninger; den har 3")}},
        {"mirror images", Swapped(cube, '5', '6'), "a.txt",
         {QStringLiteral("forkert: brik 5 står ikke, hvor dens terninger siger (spejlbillede?)")}},
        {"two shapes swapped", Swapped(cube, '2', '3'), "a.txt",
         {QStringLiteral("forkert: brik 2 står ikke, hvor dens terninger siger")}},
        {"short other solution", cube.substr(0, cube.size() - 1) + "|111/111/111\n", "a.txt",
         {QStringLiteral("forkert: en anden løsning har 1 rækker; figuren har 3")}},
        {"other cells", cube.substr(0, cube.size() - 1) + "|111/111/111\n|111/111/111\n|111/111/11.\n", "a.txt",
         {QStringLiteral("forkert: en anden løsning fylder andre terninger end figuren")}},
        {"unknown shape", Replaced(puzzle, "<shape id=\"0\" count=\"1\"/>", "<shape id=\"99\" count=\"1\"/>"), "a.xmpuzzle",
         {QStringLiteral("afvist: terning: den nævner en form, som puslespillet ikke har")}},
        {"count range", Replaced(puzzle, "<shape id=\"0\" count=\"1\"/>", "<shape id=\"0\" min=\"1\" max=\"2\"/>"), "a.xmpuzzle",
         {QStringLiteral("afvist: terning: form 0 (V) ønskes mellem 1 og 2 gange")}},
        {"other pieces", Replaced(puzzle, "<shape id=\"0\" count=\"1\"/>", "<shape id=\"7\" count=\"1\"/>"), "a.xmpuzzle",
         {QStringLiteral("afvist: terning: form 7 (terning) er ikke en af de syv brikker")}},
        {"a piece twice", Replaced(puzzle, "<shape id=\"1\" count=\"1\"/>", "<shape id=\"0\" count=\"1\"/>"), "a.xmpuzzle",
         {QStringLiteral("afvist: terning: brik V ønskes mere end én gang")}},
        {"a piece absent", Replaced(puzzle, "<shape id=\"0\" count=\"1\"/>", "<shape id=\"0\" count=\"0\"/>"), "a.xmpuzzle",
         {QStringLiteral("afvist: terning: brik V er ikke blandt dens brikker")}},
        {"no result", Replaced(puzzle, "<result id=\"7\"/>", "<result id=\"99\"/>"), "a.xmpuzzle",
         {QStringLiteral("afvist: terning: den nævner intet resultat, som puslespillet har")}},
        {"variable result", withResult("+##"), "a.xmpuzzle",
         {QStringLiteral("afvist: terning: dens resultat har variable terninger")}},
        {"small result", withResult("###"), "a.xmpuzzle",
         {QStringLiteral("afvist: terning: dens resultat har 3 terninger; de syv brikker fylder 27")}},
        {"a skipped problem beside a figure",
         Replaced(puzzle, "</problems>", "<problem name=\"flad\"><shapes><shape id=\"7\" count=\"1\"/></shapes><result id=\"7\"/></problem>\n</problems>"),
         "a.xmpuzzle", {QStringLiteral("sprunget over: form 7 (terning) er ikke en af de syv brikker")}},
        {"other grid", Replaced(puzzle, "<gridType type=\"0\"/>", "<gridType type=\"3\"/>"), "a.xmpuzzle",
         {QStringLiteral("afvist: puslespillets gitter er af type 3, ikke af terninger")}},
        {"shape on other grid", Replaced(puzzle, "type=\"0\" name=\"V\"", "type=\"2\" name=\"V\""), "a.xmpuzzle",
         {QStringLiteral("afvist: form 0 ligger på et gitter af type 2, ikke af terninger")}},
        {"shape without size", Replaced(puzzle, "<voxel x=", "<voxel w="), "a.xmpuzzle",
         {QStringLiteral("afvist: form 0 mangler sin størrelse x, y, z")}},
        {"huge shape", Replaced(puzzle, "<voxel x=\"", "<voxel x=\"99999999"), "a.xmpuzzle",
         {QStringLiteral("afvist: form 0 er større end noget puslespil af terninger")}},
        {"bad cell", withResult("#?#"), "a.xmpuzzle", {QStringLiteral("afvist: form 8: '?' er ingen terning ('_', '#' eller '+')")}},
        {"too few cells", withResult("##"), "a.xmpuzzle", {QStringLiteral("afvist: form 8 har 2 terninger til en kasse på 3 x 1 x 1")}},
        {"no problem", puzzle.substr(0, puzzle.find("<problems>")) + "</puzzle>\n", "a.xmpuzzle",
         {QStringLiteral("afvist: puslespillet har ingen opgave")}},
        {"no puzzle", "<?xml version=\"1.0\"?>\n<kasse/>\n", "a.xml",
         {QStringLiteral("afvist: XML-teksten er intet puslespil: dens øverste element er <kasse>")}},
        {"broken XML", "<?xml version=\"1.0\"?>\n<puzzle><shapes></puzzle>\n", "a.xmpuzzle",
         {QStringLiteral("afvist: XML-teksten er ødelagt i linje 2 (mismatched tag)")}},
        {"too deep", Nested(70), "a.xmpuzzle",
         {QStringLiteral("afvist: XML-teksten har elementer mere end 64 lag inde i hinanden")}},
        {"gzip cut short", Packed().substr(0, 40), "a.xmpuzzle", {QStringLiteral("afvist: gzip-dataene slutter for tidligt")}},
        {"gzip broken", broken, "a.xmpuzzle", {QStringLiteral("afvist: gzip-dataene er ødelagte (invalid code lengths set)")}},
    };
}

TEST(FigureReasonText, EachReasonOfTheReadersIsSaidInDanish) {
    for (const Case& c : Cases()) {
        const std::vector<QString> reasons = Reasons(c.bytes, c.name);
        // All the reasons found are gathered for the failure message, since a wrong count alone
        // would not tell which one is extra or absent.
        std::string all;
        for (const QString& r : reasons) all += "\n  " + r.toStdString();
        EXPECT_EQ(reasons.size(), c.reasons.size()) << c.what << ":" << all;
        // The pairs are compared by index, so lists of different length are passed over here; the
        // remaining cases still run.
        if (reasons.size() != c.reasons.size()) continue;
        for (std::size_t i = 0; i < reasons.size(); ++i) EXPECT_EQ(reasons[i].toStdString(), c.reasons[i].toStdString()) << c.what;
    }
}

// A value is put in as it stands, even one that looks like a place for another value.
TEST(FigureReasonText, AValueIsPutInOnce) {
    // The second value looks like two place markers. Filling in the values one after another could
    // replace those markers too; the text must come out with them untouched.
    const pelk::FigureReason reason{pelk::FigureReasonKind::ShapeNotPiece, {"3", "%2 og %1"}, {}, {}};
    EXPECT_EQ(DanishFigureReason(reason, "english").toStdString(), "form 3 (%2 og %1) er ikke en af de syv brikker");
    // With an empty name the brackets go as well, not just the text in them.
    const pelk::FigureReason unnamed{pelk::FigureReasonKind::ShapeNotPiece, {"3", ""}, {}, {}};
    EXPECT_EQ(DanishFigureReason(unnamed, "english").toStdString(), "form 3 er ikke en af de syv brikker");
}

// Every kind has words of its own, every value in them, and none of pelk's English.
TEST(FigureReasonText, EveryKindHasDanishWords) {
    const std::string english = "the English words";
    // Starts at 1 because the reason without a kind is tried after the loop. A new kind is covered
    // without a change here, as long as FigureReasonKindCount counts it.
    for (int k = 1; k < pelk::FigureReasonKindCount; ++k) {
        const auto kind = static_cast<pelk::FigureReasonKind>(k);
        pelk::FigureReason reason{kind, {"71", "72", "73", "74", "75"}, {}, {}};
        // This kind wraps the reason why the puzzle's problem gave no figure, so it needs an inner
        // kind and that kind's own values. The refused puzzles in Cases show the result, such as
        // "terning: brik V er ikke blandt dens brikker".
        if (kind == pelk::FigureReasonKind::NoFigureInPuzzle) {
            reason.inner = pelk::FigureReasonKind::PieceAbsent;
            reason.innerValues = {"P"};
        }
        const QString danish = DanishFigureReason(reason, english);
        EXPECT_FALSE(danish.isEmpty()) << k;
        // A reason without Danish words falls back on the English text passed in, so getting that
        // text back reveals a kind that was forgotten.
        EXPECT_NE(danish.toStdString(), english) << k;
        // A '%' still in the text would be a place that no value was put into.
        EXPECT_FALSE(danish.contains(QStringLiteral("%"))) << k << ": " << danish.toStdString();
    }
    // No kind: pelk's words are all there are.
    EXPECT_EQ(DanishFigureReason({}, english).toStdString(), english);
}

// A refusal that is the readers' own is told by its kind; one of the figure rules by its words.
TEST(FigureReasonText, ARefusedFileNamesItsFile) {
    // The error is built by hand, so no file above 64 MiB has to be made. It carries both the
    // kind, from which the Danish text is chosen, and the English words, which what() must still
    // return.
    const pelk::FigureFileError refused({pelk::FigureReasonKind::FileTooLarge, {}, {}, {}}, "a file of figures is at most 64 MiB");
    EXPECT_EQ(FigureErrorText(QStringLiteral("/tmp/stor.txt"), refused).toStdString(), "stor.txt: en fil med figurer er højst 64 MiB");
    EXPECT_EQ(std::string(refused.what()), "a file of figures is at most 64 MiB");
}

}  // namespace
