// pelk somap run in-process as a user runs it: the JSON read back against the map the model makes
// and the labels 'pelk solve --distinct' writes, the DOT read back by Graphviz's own parser, the
// drawn SVG read for its labels (none overlapping), links (two kinds told apart) and page, and
// the refusals.
#include <gtest/gtest.h>

#include <graphviz/cgraph.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "model/solution_map.h"
#include "tests/support/pelk_in_process.h"
#include "tests/support/temp_dir.h"

namespace pelk::test {
namespace {

using nlohmann::json;

// Runs somap in process and holds each form of its output against a second source of the same
// facts. The JSON is checked first: LinksOf and ModelLinks bring the command's document and the
// model's own map to one Link form, so that == compares them in order, and ExpectConsistent checks
// that the document agrees with itself. The summary, DOT and SVG tests then take a fresh JSON run
// with matching words as their reference. Tests that write files each work in a TempDir of their
// own.
std::string Figure(const std::string& file) { return std::string(PELK_FIGURES) + "/" + file; }

// The words follow "somap --json", so they may be options or a figure's path. The status and the
// error text are only EXPECTed, so a refused run still reaches json::parse, which throws on output
// that is not JSON and ends the test there.
json MapJson(const std::vector<std::string>& words) {
    std::vector<std::string> all{"somap", "--json"};
    all.insert(all.end(), words.begin(), words.end());
    const InProcessOutcome outcome = RunPelkInProcess(all);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    return json::parse(outcome.out);
}

using Link = std::tuple<int, int, int, std::vector<int>>;  // a, b, k, pieces

// Keeps the document's order of links and of pieces, so comparing two results with == compares
// order too. A missing key makes at() throw rather than pass for an empty list.
std::vector<Link> LinksOf(const json& document) {
    std::vector<Link> links;
    for (const json& link : document.at("links"))
        links.emplace_back(link.at("a").get<int>(), link.at("b").get<int>(), link.at("k").get<int>(),
                           link.at("pieces").get<std::vector<int>>());
    return links;
}

// The links the model makes, by the numbers the solutions go by.
std::vector<Link> ModelLinks(const SolutionMap& map, const std::vector<int>& ids) {
    // A MapLink's a and b are indexes from 0 into the solutions, and ids[index] gives the number
    // shown to the user: with ids {1, 2, 3}, a link 0-2 becomes 1-3. The ids must be as many as
    // the map's solutions, as the lookup is not bounds-checked.
    std::vector<Link> links;
    for (const MapLink& link : map.links)
        links.emplace_back(ids[static_cast<std::size_t>(link.a)], ids[static_cast<std::size_t>(link.b)], link.k, link.pieces);
    return links;
}

// What follows from the document alone: links one way (a < b) and between solutions it lists,
// each solution's count of links, the lone ones, and the parts adding up to every solution.
void ExpectConsistent(const json& document) {
    std::map<int, int> linksAt;
    // Each solution starts at 0, so that one without links is still in the map and can be told
    // from an id that was not listed. An id listed twice falls on the same key, which leaves the
    // map smaller than the list.
    for (const json& solution : document.at("solutions")) linksAt[solution.at("id").get<int>()] = 0;
    EXPECT_EQ(linksAt.size(), document.at("solutions").size()) << "a solution listed twice";
    std::set<std::pair<int, int>> pairs;
    for (const auto& [a, b, k, pieces] : LinksOf(document)) {
        EXPECT_LT(a, b);
        // The second of insert's result is false when the pair is already there, so two solutions
        // may share one link at most, even if moves of both kinds join them.
        EXPECT_TRUE(pairs.insert({a, b}).second);
        EXPECT_EQ(static_cast<int>(pieces.size()), k);
        // Has to come before the increments: operator[] would add an unknown id and spoil the size
        // compared with the total at the end. ASSERT returns from this helper only, and the
        // calling test runs on.
        ASSERT_TRUE(linksAt.count(a) && linksAt.count(b)) << a << "-" << b;
        ++linksAt[a];
        ++linksAt[b];
    }
    // Gathered in the order of the solutions, so the document's own list must follow that order as
    // well.
    std::vector<int> alone;
    for (const json& solution : document.at("solutions")) {
        const int id = solution.at("id").get<int>();
        EXPECT_EQ(solution.at("links").get<int>(), linksAt[id]) << "solution " << id;
        if (linksAt[id] == 0) alone.push_back(id);
    }
    EXPECT_EQ(document.at("alone").get<std::vector<int>>(), alone);
    const auto parts = document.at("parts").get<std::vector<std::size_t>>();
    // Ascending when read backwards means largest first: 5, 3, 1 passes and 3, 5, 1 does not. The
    // summary test relies on this when it takes the first part as the largest.
    EXPECT_TRUE(std::is_sorted(parts.rbegin(), parts.rend()));
    std::size_t total = 0;
    for (std::size_t size : parts) total += size;
    // The parts can only add up if lone solutions are counted too, each as a part of 1. A document
    // with no solutions passes with a total of 0.
    EXPECT_EQ(total, linksAt.size());
}

TEST(SomapCommand, TheCubesJsonIsTheModelsMapNumberedAsTheDistinctListLabelsItsLines) {
    const json document = MapJson({});
    EXPECT_EQ(document.at("figure"), "cube");
    EXPECT_EQ(document.at("moves"), json::array({2, 3}));
    ExpectConsistent(document);

    const InProcessOutcome distinct = RunPelkInProcess({"solve", "--distinct"});
    ASSERT_EQ(distinct.status, 0);
    std::vector<int> labels;
    std::istringstream lines(distinct.out);
    // std::stoi reads the number that begins the line and ignores what follows it; a line that
    // does not begin with a number throws.
    for (std::string line; std::getline(lines, line);) labels.push_back(std::stoi(line));
    std::vector<int> ids;
    for (const json& solution : document.at("solutions")) ids.push_back(solution.at("id").get<int>());
    EXPECT_EQ(ids, labels);

    const CubeSolutions cube = CubeDistinctSolutions();
    // The numbers of the cube's solutions are cube.lines, not 1, 2, 3 and so on, so the line at an
    // index must belong to the filling at the same index.
    EXPECT_EQ(LinksOf(document), ModelLinks(BuildSolutionMap(CubeFigure(), cube.fillings), cube.lines));
}

TEST(SomapCommand, MovesChooseTheLinks) {
    const std::vector<Link> both = LinksOf(MapJson({}));
    std::set<std::pair<int, int>> twoInBoth, threeInBoth;
    // Sorts the pairs of the default map by kind, to compare with the maps made from one kind of
    // move alone.
    for (const auto& [a, b, k, pieces] : both) (k == 2 ? twoInBoth : threeInBoth).insert({a, b});
    struct Case {
        std::string moves;
        // 0 stands for the case where both kinds are asked for, not for a number of pieces.
        int k;
    };
    // "3,2" names the kinds in the other order and must still report [2, 3] and give the default
    // map's links.
    for (const Case& c : {Case{"2", 2}, Case{"3", 3}, Case{"3,2", 0}}) {
        SCOPED_TRACE(c.moves);
        const json document = MapJson({"--moves", c.moves});
        ExpectConsistent(document);
        if (c.k == 0) {
            EXPECT_EQ(document.at("moves"), json::array({2, 3}));
            EXPECT_EQ(LinksOf(document), both);
            continue;
        }
        EXPECT_EQ(document.at("moves"), json::array({c.k}));
        std::set<std::pair<int, int>> pairs;
        for (const auto& [a, b, k, pieces] : LinksOf(document)) {
            EXPECT_EQ(k, c.k);
            pairs.insert({a, b});
        }
        // A pair linked by two pieces is linked by two alone; one linked by three only, by three.
        const auto& sameKind = c.k == 2 ? twoInBoth : threeInBoth;
        // std::includes needs both ranges sorted, which std::set gives.
        EXPECT_TRUE(std::includes(pairs.begin(), pairs.end(), sameKind.begin(), sameKind.end()));
        // Only the moves of 2 must match exactly. With --moves 3 alone there may be more pairs
        // than in threeInBoth, since a pair that moves of both kinds join stands in the default
        // map with k 2 only.
        if (c.k == 2) {
            EXPECT_EQ(pairs, twoInBoth);
        }
    }
}

TEST(SomapCommand, AFiguresMapIsNumberedFromOneAndNamedAsItsFileNamesIt) {
    const json document = MapJson({Figure("tub.soma")});
    EXPECT_EQ(document.at("figure"), "tub");
    ExpectConsistent(document);
    // The type needs its namespace here, because the path helper of the same name in this file
    // hides it.
    const pelk::Figure figure = ParseFigureDrawing(ReadFileBytes(Figure("tub.soma")));
    const std::vector<FigureSolution> distinct = SolveFigureDistinct(figure);
    std::vector<int> ids;
    for (std::size_t n = 1; n <= distinct.size(); ++n) ids.push_back(static_cast<int>(n));
    // Checked apart from the links, as a missing solution that has no link would not show in them.
    EXPECT_EQ(document.at("solutions").size(), distinct.size());
    EXPECT_EQ(LinksOf(document), ModelLinks(BuildSolutionMap(figure, distinct), ids));

    // A figure without solutions is no error: MapJson still expects status 0 and an empty error
    // text.
    const json none = MapJson({Figure("wall.soma")});
    EXPECT_TRUE(none.at("solutions").empty());
    EXPECT_TRUE(none.at("parts").empty());
}

TEST(SomapCommand, TheSummarySaysWhatTheJsonHolds) {
    const json document = MapJson({"--moves", "2"});
    const InProcessOutcome outcome = RunPelkInProcess({"somap", "--moves", "2"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::string alone;
    // Ids 4, 9 and 12 are joined as "4, 9, 12", the separator going before each but the first.
    for (int id : document.at("alone")) alone += (alone.empty() ? "" : ", ") + std::to_string(id);
    const std::string& text = outcome.out;
    EXPECT_NE(text.find("moves of 2 pieces"), std::string::npos) << text;
    // The line's end is part of what is sought, or "Solutions: 24" would also be found in
    // "Solutions: 240". The " (" after the count of links does the same work.
    EXPECT_NE(text.find("Solutions: " + std::to_string(document.at("solutions").size()) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Links: " + std::to_string(document.at("links").size()) + " ("), std::string::npos) << text;
    EXPECT_NE(text.find("Solutions with no link: " + std::to_string(document.at("alone").size()) + ": " + alone + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Connected parts: " + std::to_string(document.at("parts").size()) + ", the largest of " +
                        std::to_string(document.at("parts").at(0).get<int>()) + " solutions"),
              std::string::npos)
        << text;
}

// The DOT file read by Graphviz's parser: one node per solution, one edge per link, with its k
// and its pieces.
TEST(SomapCommand, TheDotFileReadBackHoldsEverySolutionAndLink) {
    TempDir dir;
    const InProcessOutcome outcome = RunPelkInProcess({"somap", Figure("bridge.soma"), "-o", dir.PathOf("map.dot")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const json document = MapJson({Figure("bridge.soma")});
    const std::string text = ReadFileBytes(dir.PathOf("map.dot"));
    // agmemread gives null for text it cannot parse, so this is the check that the file is valid
    // DOT.
    Agraph_t* graph = agmemread(text.c_str());
    ASSERT_NE(graph, nullptr);
    std::set<std::string> nodes;
    std::vector<Link> links;
    for (Agnode_t* node = agfstnode(graph); node; node = agnxtnode(graph, node)) {
        nodes.insert(agnameof(node));
        // Walking only the edges that leave each node meets every edge once; walking all edges at
        // a node would meet each from both its ends.
        for (Agedge_t* edge = agfstout(graph, node); edge; edge = agnxtout(graph, edge)) {
            int a = std::stoi(agnameof(agtail(edge))), b = std::stoi(agnameof(aghead(edge)));
            std::vector<int> pieces;
            std::istringstream words(agget(edge, const_cast<char*>("pieces")));
            for (int piece; words >> piece;) pieces.push_back(piece);
            // The graph may name either end first, so the ends are put in order as numbers: tail
            // "12" and head "7" become 7, 12, as the JSON has them.
            links.emplace_back(std::min(a, b), std::max(a, b), std::stoi(agget(edge, const_cast<char*>("k"))), pieces);
        }
    }
    // The names and attributes belong to the graph and go with it, which is why they were copied
    // into strings and numbers before this.
    agclose(graph);
    std::set<std::string> ids;
    for (const json& solution : document.at("solutions")) ids.insert(std::to_string(solution.at("id").get<int>()));
    EXPECT_EQ(nodes, ids);
    // The walk goes node by node, not in the JSON's order. Only this side is sorted, so the JSON's
    // links must already stand in ascending order.
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, LinksOf(document));
}

struct SvgText {
    double x, y, size;
    std::string anchor, text;
};

// A label's box: as wide as its characters at Helvetica's widest digit (0.56 of the size), as
// high as the size, above the baseline.
struct Box {
    // SVG's y grows downwards, so top is the smaller number.
    double left, right, top, bottom;
};
// The anchor says which point of the text x is: its middle, its end or otherwise its start. "240"
// at size 10, anchored in the middle at x 100 and y 50, is 0.56 * 10 * 3 = 16.8 wide, so its box
// runs from 91.6 to 108.4 and from 40 to 50. The length is in bytes, so a character of several
// bytes makes the box wider.
Box BoxOf(const SvgText& t) {
    const double width = 0.56 * t.size * static_cast<double>(t.text.size());
    const double left = t.anchor == "middle" ? t.x - width / 2 : t.anchor == "end" ? t.x - width : t.x;
    return {left, left + width, t.y - t.size, t.y};
}

// The comparisons are strict, so boxes that merely touch do not overlap: a right edge at 10 and a
// left edge at 10 pass.
bool Overlap(const Box& p, const Box& q) {
    return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

TEST(SomapCommand, TheDrawnCubeMapIsAPosterWithNoLabelOverAnotherAndItsLinksToldApart) {
    TempDir dir;
    const InProcessOutcome outcome = RunPelkInProcess({"somap", "-o", dir.PathOf("map.svg")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string svg = ReadFileBytes(dir.PathOf("map.svg"));
    const json document = MapJson({});

    // A3 is 842 by 1191 points; the page is at least that, either way up.
    std::smatch page;
    ASSERT_TRUE(std::regex_search(svg, page, std::regex(R"re(<svg width="([0-9.]+)pt" height="([0-9.]+)pt")re")));
    const double width = std::stod(page[1]), height = std::stod(page[2]);
    EXPECT_GE(std::min(width, height), 842);
    EXPECT_GE(std::max(width, height), 1191);

    // Every text on the drawing: the solutions' numbers and the caption's lines.
    const std::regex textElement(
        R"re(<text text-anchor="(\w+)" x="(-?[0-9.]+)" y="(-?[0-9.]+)"[^>]*font-size="([0-9.]+)"[^>]*>([^<]*)</text>)re");
    std::vector<SvgText> texts;
    // The pattern's groups come in the order anchor, x, y, size, text, while SvgText wants x, y
    // and size first, hence the order 2, 3, 4, 1, 5.
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), textElement); it != std::sregex_iterator(); ++it)
        texts.push_back({std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[1], (*it)[5]});
    // A multiset, so that a number drawn twice counts as 2 and fails. It also guards the overlap
    // check below, which would pass with nothing to compare if the pattern matched no text.
    std::multiset<std::string> numbers;
    for (const SvgText& t : texts) numbers.insert(t.text);
    for (const json& solution : document.at("solutions"))
        EXPECT_EQ(numbers.count(std::to_string(solution.at("id").get<int>())), 1u) << solution.at("id");
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(BoxOf(texts[i]), BoxOf(texts[j]))) << "'" << texts[i].text << "' over '" << texts[j].text << "'";

    // Links of two pieces in one colour, unbroken; of three in another, dashed.
    int two = 0, three = 0;
    for (const auto& [a, b, k, pieces] : LinksOf(document)) (k == 2 ? two : three) += 1;
    const auto count = [&](const std::regex& pattern) {
        return static_cast<int>(std::distance(std::sregex_iterator(svg.begin(), svg.end(), pattern), std::sregex_iterator()));
    };
    // The d= straight after the width keeps dashed paths out of this count, as theirs have
    // stroke-dasharray in between. Both patterns fix the order of the attributes as well as their
    // values.
    EXPECT_EQ(count(std::regex(R"re(<path fill="none" stroke="#1d4e9e" stroke-width="2.4" d=)re")), two);
    EXPECT_EQ(count(std::regex(R"re(<path fill="none" stroke="#e3902b" stroke-width="1.2" stroke-dasharray="5,2" d=)re")), three);
    // The lone solutions stand out, filled.
    for (int id : document.at("alone"))
        EXPECT_TRUE(std::regex_search(svg, std::regex("<title>" + std::to_string(id) + R"re(</title>\s*<ellipse fill="#d7263d")re")))
            << id;
}

TEST(SomapCommand, TheDrawnMapAsPdf) {
    TempDir dir;
    const InProcessOutcome outcome = RunPelkInProcess({"somap", Figure("bench.soma"), "-o", dir.PathOf("map.pdf")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ReadFileBytes(dir.PathOf("map.pdf")).substr(0, 5), "%PDF-");
}

// A figure with no filling has a map of no solutions; its drawing is still a page with its caption,
// every coordinate a number.
TEST(SomapCommand, TheDrawnMapOfAFigureWithNoSolutionIsAPageWithItsCaption) {
    TempDir dir;
    const InProcessOutcome outcome = RunPelkInProcess({"somap", Figure("halves.soma"), "-o", dir.PathOf("map.svg")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string svg = ReadFileBytes(dir.PathOf("map.svg"));
    // Searches the whole file, names included, so a figure used here must not have "nan" in its
    // name.
    EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">The map of the solutions: halves</text>"), std::string::npos) << svg;
    std::smatch page;
    ASSERT_TRUE(std::regex_search(svg, page, std::regex(R"re(<svg width="([0-9.]+)pt" height="([0-9.]+)pt")re")));
    EXPECT_GT(std::stod(page[1]), 0);
    EXPECT_GT(std::stod(page[2]), 0);
}

TEST(SomapCommand, BadWordsAndFiguresAreRefusedAndWriteNothing) {
    TempDir dir;
    // The unnamed stream is closed at the end of this statement, so the rows are on disk before
    // the command runs.
    std::ofstream(dir.PathOf("broken.soma")) << "xxx\nxx\n";
    struct Case {
        std::vector<std::string> words;
        // A part of the error text, not the whole of it.
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{"--moves", "4"}, "--moves wants 2, 3 or 2,3, not '4'"},
             {{"--moves", "2,"}, "--moves"},
             {{"-o", dir.PathOf("map.png")}, "-o wants a file name ending in .txt, .json, .dot, .svg or .pdf"},
             {{"--json", "-o", dir.PathOf("map.json")}, "--json writes to standard output"},
             {{"a.soma", "b.soma"}, "unexpected operand 'b.soma'"},
             {{dir.PathOf("none.soma"), "-o", dir.PathOf("map.json")}, "No such file or directory"},
             {{dir.PathOf("broken.soma"), "-o", dir.PathOf("map.json")}, "broken.soma"},
         }) {
        std::vector<std::string> words{"somap"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const InProcessOutcome outcome = RunPelkInProcess(words);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // The one entry is broken.soma, written above; an output file left by any refused case that
    // names one in this folder would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
        << "only the broken figure";
}

}  // namespace
}  // namespace pelk::test
