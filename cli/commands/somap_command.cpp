// pelk somap: the map of a figure's solutions, which are one move of two or three pieces apart.
#include "cli/commands/somap_command.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/commands/figure_files.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/json_output.h"
#include "cli/io/map_graph.h"
#include "cli/io/output_file.h"
#include "model/figure_solver.h"
#include "model/solution_map.h"

namespace pelk {

namespace {

// Only the characters of name are lowered before the comparison, so ending has to be given in
// lower case: "Map.SVG" matches ".svg", but nothing would match ".SVG". A name no longer than the
// ending is refused first, which keeps the iterator arithmetic inside the string and means a bare
// ".svg" does not count as a file name.
bool EndsWith(const std::string& name, std::string_view ending) {
    if (name.size() <= ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

// "-" is standard output and takes the summary. Any ending not listed here throws, and since
// ReadSomapRequest calls this, a bad name is reported before a figure is read or solved.
MapFormat FormatOf(const std::string& name) {
    if (name == "-" || EndsWith(name, ".txt")) return MapFormat::Summary;
    if (EndsWith(name, ".json")) return MapFormat::Json;
    if (EndsWith(name, ".dot") || EndsWith(name, ".gv")) return MapFormat::Dot;
    if (EndsWith(name, ".svg")) return MapFormat::Svg;
    if (EndsWith(name, ".pdf")) return MapFormat::Pdf;
    throw UsageError("-o wants a file name ending in .txt, .json, .dot, .svg or .pdf, not '" + name + "'");
}

// Builds the map together with the numbers shown to the user. The functions below read ids[p] as
// the number of map point p, so ids has to stay parallel, in length and order, to the solutions
// handed to BuildSolutionMap.
NumberedMap MakeMap(Console& console, const SomapRequest& request) {
    NumberedMap numbered;
    numbered.moves = request.moves;
    std::vector<FigureSolution> distinct;
    Figure figure;
    if (request.figureFile.empty()) {
        figure = CubeFigure();
        numbered.figure = "cube";
        // Both vectors are moved out of cube, which must not be read afterwards. Its ids are line
        // numbers in the complete list, so they may have gaps and cannot be replaced by counting.
        CubeSolutions cube = CubeDistinctSolutions();
        distinct = std::move(cube.fillings);
        numbered.ids = std::move(cube.lines);
    } else {
        figure = ReadOneFigure(console, request.figureFile, numbered.figure,
                               "this command takes one (write each to a file of its own with 'pelk convert FILE -o FOLDER/')");
        distinct = SolveFigureDistinct(figure);
        // As 'pelk solve --distinct FIGURE' labels them.
        for (std::size_t n = 1; n <= distinct.size(); ++n) numbered.ids.push_back(static_cast<int>(n));
    }
    numbered.map = BuildSolutionMap(figure, distinct, request.moves);
    return numbered;
}

// Returns the ids of the points without links, not their indexes in the map, because both the
// summary and the JSON print the result as it is.
std::vector<int> Alone(const NumberedMap& numbered) {
    std::vector<int> alone;
    for (int p = 0; p < numbered.map.points; ++p)
        if (numbered.map.linksAt[static_cast<std::size_t>(p)].empty()) alone.push_back(numbered.ids[static_cast<std::size_t>(p)]);
    return alone;
}

std::string Listed(const std::vector<int>& numbers) {
    std::string text;
    // The separator goes in front of each number except the first, for which text is still empty:
    // {4, 9} gives "4, 9", and an empty list gives an empty string.
    for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

// Relies on what ReadSomapRequest makes of the list: only 2 and 3, each at most once. Two entries
// therefore mean both moves, and a single entry names itself, so {3} gives "3 pieces". The list
// must not be empty, because front() is read.
std::string MovesText(const std::vector<int>& moves) {
    return moves.size() == 2 ? "2 or 3 pieces" : std::to_string(moves.front()) + " pieces";
}

std::string Summary(const NumberedMap& numbered) {
    const SolutionMap& map = numbered.map;
    long two = 0, three = 0;
    // The conditional picks one of the two counters itself, and the addition goes to that one. A
    // link whose k is not 2 is counted as a link of 3 pieces.
    for (const MapLink& link : map.links) (link.k == 2 ? two : three) += 1;
    const std::vector<int> alone = Alone(numbered);
    const std::vector<std::vector<int>> parts = PartsOfMap(map);
    std::size_t most = 0;
    for (const auto& at : map.linksAt) most = std::max(most, at.size());
    std::vector<int> busiest;
    // A second pass is needed because the maximum is known only after the first. Every solution
    // that ties for it is listed; in a map with no links the maximum stays 0 and all solutions
    // are.
    for (int p = 0; p < map.points; ++p)
        if (map.linksAt[static_cast<std::size_t>(p)].size() == most) busiest.push_back(numbered.ids[static_cast<std::size_t>(p)]);

    std::string text = "The map of the solutions of " + (numbered.figure == "cube" ? "the cube" : numbered.figure) + ", linked by moves of " +
                       MovesText(numbered.moves) + "\n";
    text += "Solutions: " + std::to_string(map.points) + "\n";
    text += "Links: " + std::to_string(map.links.size()) + " (" + std::to_string(two) + " of 2 pieces, " +
            std::to_string(three) + " of 3 pieces)\n";
    text += "Solutions with no link: " + std::to_string(alone.size()) + (alone.empty() ? "" : ": " + Listed(alone)) + "\n";
    text += "Connected parts: " + std::to_string(parts.size());
    // The first part is reported as the largest, so this line depends on PartsOfMap returning its
    // parts with the largest in front. The check for an empty list protects front() when the
    // figure has no solutions.
    if (!parts.empty()) text += ", the largest of " + std::to_string(parts.front().size()) + " solutions";
    text += "\n";
    // Without any solution there is no busiest one to name, so the line is left out rather than
    // ending in an empty list.
    if (map.points > 0)
        text += "Most links at one solution: " + std::to_string(most) + ", at " + Listed(busiest) + "\n";
    return text;
}

// Links hold map point indexes, which mean nothing outside the program, so a and b are translated
// to ids and can be matched with the "id" values under "solutions". For the connected parts only
// the sizes are written, not their members.
Json Document(const NumberedMap& numbered) {
    const SolutionMap& map = numbered.map;
    Json solutions = Json::array();
    for (int p = 0; p < map.points; ++p)
        solutions.push_back({{"id", numbered.ids[static_cast<std::size_t>(p)]},
                             {"links", map.linksAt[static_cast<std::size_t>(p)].size()}});
    // Starting from an explicit array matters: a default Json value is null, and a map without
    // links would then be written with null instead of [].
    Json links = Json::array();
    for (const MapLink& link : map.links)
        links.push_back({{"a", numbered.ids[static_cast<std::size_t>(link.a)]},
                         {"b", numbered.ids[static_cast<std::size_t>(link.b)]},
                         {"pieces", link.pieces},
                         {"k", link.k}});
    Json parts = Json::array();
    for (const auto& part : PartsOfMap(map)) parts.push_back(part.size());
    return {{"figure", JsonText(numbered.figure)}, {"moves", numbered.moves}, {"solutions", solutions},
            {"links", links},  {"alone", Alone(numbered)},  {"parts", parts}};
}

}  // namespace

SomapRequest ReadSomapRequest(const Invocation& invocation) {
    invocation.ExpectOperands(0, 1);
    SomapRequest request;
    if (!invocation.Operands().empty()) request.figureFile = invocation.Operands().front();
    if (const auto moves = invocation.Value("moves")) {
        // Repeats are dropped here and the sort below puts the rest in order, so "3,2,3" becomes
        // {2, 3}. The increasing order is promised by SomapRequest.
        for (long k : WholeNumbers(*moves, ',', 0, "--moves", 2, 3, "2, 3 or 2,3"))
            if (std::find(request.moves.begin(), request.moves.end(), k) == request.moves.end())
                request.moves.push_back(static_cast<int>(k));
        std::sort(request.moves.begin(), request.moves.end());
    } else {
        request.moves.assign(AllMoves.begin(), AllMoves.end());
    }
    if (const auto output = invocation.Value("output")) {
        request.output = *output;
        request.format = FormatOf(*output);
    }
    // With -o refused, request.output is still "-" at this point, so the JSON goes to standard
    // output.
    if (invocation.Has("json")) {
        if (invocation.Has("output")) throw UsageError("--json writes to standard output; -o FILE.json writes JSON to a file");
        request.format = MapFormat::Json;
    }
    return request;
}

// The map is made before the output object exists, so an unreadable figure or a failing solve
// throws before the output is touched. The draw pointer is called without a null test: a caller
// must pass a real drawer whenever IsDrawnMap is true for the format.
int WriteSomap(Invocation& invocation, const SomapRequest& request, MapDrawer draw) {
    const NumberedMap numbered = MakeMap(invocation.Io(), request);
    const bool pdf = request.format == MapFormat::Pdf;
    OutputFile output(request.output, invocation.Io(), pdf ? "a PDF document" : "");
    switch (request.format) {
    case MapFormat::Summary: output.Write(Summary(numbered)); break;
    // An indent of -1 puts the document on one line. The replace handler keeps dump from throwing
    // on text that is not valid UTF-8; the bad bytes become U+FFFD.
    case MapFormat::Json: output.Write(Document(numbered).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"); break;
    case MapFormat::Dot: output.Write(MapGraph(numbered).Dot()); break;
    case MapFormat::Svg:
    case MapFormat::Pdf:
        try {
            output.Write(draw(MapGraph(numbered), pdf ? "pdf" : "svg"));
        } catch (const std::runtime_error& e) {
            // Runtime errors from layout or rendering are turned into a FileError here, so that
            // the message names the output that could not be written.
            throw FileError("cannot write " + output.Name() + ": " + e.what());
        }
        break;
    }
    // Reached only when everything has been written; an exception above leaves the function
    // without a commit.
    output.Commit();
    return ExitOk;
}

// The option names have to match the strings ReadSomapRequest looks up: "moves", "output" and
// "json". The endings listed in the description have to follow FormatOf.
const CommandEntry SomapCommand{
    .name = "somap",
    .operands = "[FIGURE]",
    .summary = "map which solutions are one move of two or three pieces apart",
    .description =
        "Makes the map of the distinct solutions of the cube, or of FIGURE (a figure file, .soma).\n"
        "Two fillings are a move apart when exactly two or three of the seven pieces stand on other\n"
        "cells and the others exactly where they stood. Two distinct solutions are linked when some\n"
        "filling of the one is a move from some filling of the other; each link names the pieces\n"
        "that move, as numbered in the lower-numbered solution's filling among the distinct ones\n"
        "that 'pelk solve' writes. The cube's solutions are numbered by their lines in the complete\n"
        "list, as 'pelk solve' labels its distinct lines; a figure's from 1, in the same order.\n\n"
        "Writes a summary on standard output: the solutions, the links of 2 and of 3 pieces, the\n"
        "solutions with no link, the connected parts and the most links at one solution. With -o,\n"
        "the file's ending chooses: .txt the summary, .json the map as JSON (figure, moves,\n"
        "solutions with id and links, links with a, b, pieces and k, alone, parts), .dot or .gv\n"
        "the graph for Graphviz, .svg or .pdf the map drawn, laid out by Graphviz (links of 2 pieces\n"
        "solid blue, of 3 dashed orange, solutions with no link red).\n",
    .exitInvalid = "",
    .options =
        {
            {"moves", 0, "LIST", "the moves that link: 2, 3 or 2,3 pieces (default: 2,3)"},
            {"output", 'o', "FILE", "write to FILE, in the format its name ends in (default: standard output)"},
            {"json", 0, "", "write the map as one JSON document on standard output instead of the summary"},
        },
};

}  // namespace pelk
