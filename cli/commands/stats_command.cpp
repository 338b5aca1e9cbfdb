// pelk stats: the numbers of a whole collection of figures.
#include "cli/commands/stats_command.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/json_output.h"
#include "cli/io/progress_line.h"

namespace pelk {

namespace {

// How a figure is named in the report: the file, and the id where the file holds several.
std::string Shown(const CollectedFigure& figure) {
    // For "sets/cube.soma" the base is "cube": a figure with the id "cube" is shown as
    // "sets/cube.soma", one with the id "A3" as "sets/cube.soma:A3".
    const std::string& file = figure.file;
    const auto slash = file.find_last_of('/');
    std::string base = file.substr(slash == std::string::npos ? 0 : slash + 1);
    const auto dot = base.rfind('.');
    // Only the last extension is cut, and a dot at the very start is kept, so a name such as
    // ".soma" does not shrink to nothing.
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base == figure.id ? file : file + ":" + figure.id;
}

// A word not listed here falls through to the last text, so a new reason needs a line of its own.
// WriteText prints the word itself beside this text.
std::string ReasonText(const std::string& word) {
    if (word == "too-few") return "too few cubes";
    if (word == "too-many") return "too many cubes";
    if (word == "part") return "a part that no pieces fill";
    if (word == "colours") return "colours that do not add up";
    return "no filling found";
}

// Uses a plain hyphen, unlike the chart's labels, because WriteText aligns its columns by size(),
// which counts bytes; a longer UTF-8 dash would be counted as several columns.
std::string RangeText(const HistogramBar& bar) {
    return bar.least == bar.most ? std::to_string(bar.least)
                                 : std::to_string(bar.least) + "-" + std::to_string(bar.most);
}

// Text that is already wide enough comes back whole, never cut, and that early return also keeps
// the unsigned subtraction from wrapping. When right is true the text is aligned to the right,
// with the spaces in front.
std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

// Collects the whole report in one string and writes it once at the end. The figure numbers in
// stats are indexes into read.figures, so both arguments must come from the same collection in the
// same order.
void WriteText(Console& console, const CollectionRead& read, const CollectionStats& stats) {
    std::string out;
    out += "figures read: " + std::to_string(read.figures.size()) + " (from " + std::to_string(read.files) +
           " files), skipped: " + std::to_string(read.skipped.size()) + "\n";
    for (const SkippedInCollection& s : read.skipped)
        out += "  skipped " + s.file + (s.line > 0 ? ":" + std::to_string(s.line) : std::string()) + ": " + s.id +
               ": " + s.reason + "\n";
    // The total is the sum of the reason counts, so it agrees with the lines printed below it,
    // where reasons with a count of zero are left out.
    long cannot = 0;
    for (const auto& [word, count] : stats.reasons) cannot += count;
    out += "can be filled: " + std::to_string(stats.fillable) + "\n";
    out += "cannot be filled: " + std::to_string(cannot) + "\n";
    for (const auto& [word, count] : stats.reasons)
        if (count > 0) out += "  " + ReasonText(word) + " (" + word + "): " + std::to_string(count) + "\n";

    out += "distinct solutions, figures per range:\n";
    // Starts at 1 because it is the divisor for the bar lengths and a histogram may hold no
    // figures. The loop measures all labels and counts first, so that the columns line up in the
    // second loop.
    long widest = 1;
    std::size_t labelWidth = 1, countWidth = 1;
    for (const HistogramBar& bar : stats.histogram) {
        widest = std::max(widest, bar.figures);
        labelWidth = std::max(labelWidth, RangeText(bar).size());
        countWidth = std::max(countWidth, std::to_string(bar.figures).size());
    }
    // The longest bar has 50 marks and the others are rounded down. With 200 figures in the
    // fullest range, 30 figures give 7 marks, and 3 figures would give 0 but are raised to 1.
    constexpr long BarColumns = 50;
    for (const HistogramBar& bar : stats.histogram) {
        // A bar of any figures at all shows at least one mark, so a rare count is not lost.
        const long marks = bar.figures == 0 ? 0 : std::max(1L, bar.figures * BarColumns / widest);
        out += "  " + Padded(RangeText(bar), labelWidth, true) + " " + Padded(std::to_string(bar.figures), countWidth, true) +
               " " + std::string(static_cast<std::size_t>(marks), '#') + "\n";
    }
    out += "exactly one distinct solution: " + std::to_string(stats.single.size()) + "\n";
    for (std::size_t n : stats.single) out += "  " + Shown(read.figures[n]) + "\n";
    out += "most distinct solutions:\n";
    // The count is read without a test, so each index in stats.most must belong to a figure whose
    // distinct count is set.
    for (std::size_t n : stats.most)
        out += "  " + std::to_string(*stats.facts[n].distinct) + " " + Shown(read.figures[n]) + "\n";
    out += "the same figure more than once: " + std::to_string(stats.duplicates.size()) + "\n";
    for (const DuplicateGroup& group : stats.duplicates) {
        // A mirrored group is printed as its two sides with a slash between them, as in "mirror
        // images: a b / c"; otherwise only the first list is printed.
        std::string line = group.mirrored ? "  mirror images:" : "  same figure:";
        for (std::size_t n : group.first) line += " " + Shown(read.figures[n]);
        if (group.mirrored) {
            line += " /";
            for (std::size_t n : group.second) line += " " + Shown(read.figures[n]);
        }
        out += line + "\n";
    }
    out += "wrong given solutions: " + std::to_string(read.wrong.size()) + "\n";
    for (const WrongInCollection& w : read.wrong)
        out += "  " + w.file + ":" + std::to_string(w.line) + ": " + w.id + ": " + w.message + "\n";
    console.Out().Write(out);
}

Json FigureJson(const CollectedFigure& figure, const FigureFacts& facts) {
    Json item{{"file", JsonText(figure.file)}, {"id", JsonText(figure.id)}, {"name", JsonText(figure.name)}};
    item["cells"] = figure.cells.size();
    item["reason"] = facts.reason;
    // A count that was not determined is written as null, which keeps it apart from a count of 0.
    item["all"] = facts.all ? Json(*facts.all) : Json(nullptr);
    item["distinct"] = facts.distinct ? Json(*facts.distinct) : Json(nullptr);
    return item;
}

void WriteJsonReport(Console& console, const CollectionRead& read, const CollectionStats& stats) {
    Json figures = Json::array();
    // Every figure is written, in reading order, because the index lists under "single", "most"
    // and "duplicates" refer to positions in this array. Leaving one out or sorting them would
    // make those references wrong. Entry n of stats.facts belongs to figure n.
    for (std::size_t n = 0; n < read.figures.size(); ++n) figures.push_back(FigureJson(read.figures[n], stats.facts[n]));
    Json skipped = Json::array();
    for (const SkippedInCollection& s : read.skipped)
        skipped.push_back({{"file", JsonText(s.file)}, {"line", s.line}, {"id", JsonText(s.id)}, {"reason", JsonText(s.reason)}});
    Json reasons = Json::object();
    // The fillable count shares the object with the reasons that a figure cannot be filled. Unlike
    // the text report, this one keeps reasons with a count of zero, so their keys are still there
    // to read.
    reasons["fillable"] = stats.fillable;
    for (const auto& [word, count] : stats.reasons) reasons[word] = count;
    Json histogram = Json::array();
    for (const HistogramBar& bar : stats.histogram)
        histogram.push_back({{"least", bar.least}, {"most", bar.most}, {"figures", bar.figures}});
    // Begins with an explicit array so that an empty list is written as [] and not as null.
    auto indexes = [](const std::vector<std::size_t>& list) {
        Json array = Json::array();
        for (std::size_t n : list) array.push_back(n);
        return array;
    };
    Json duplicates = Json::array();
    for (const DuplicateGroup& group : stats.duplicates)
        duplicates.push_back({{"kind", group.mirrored ? "mirror" : "same"},
                              {"figures", indexes(group.first)},
                              {"mirrors", indexes(group.second)}});
    Json wrong = Json::array();
    for (const WrongInCollection& w : read.wrong)
        wrong.push_back({{"file", JsonText(w.file)}, {"line", w.line}, {"id", JsonText(w.id)}, {"message", JsonText(w.message)}});
    WriteJson(console.Out(), {{"files", read.files},
                              {"read", read.figures.size()},
                              {"skipped", skipped},
                              {"reasons", reasons},
                              {"histogram", histogram},
                              {"single", indexes(stats.single)},
                              {"most", indexes(stats.most)},
                              {"duplicates", duplicates},
                              {"wrong", wrong},
                              {"figures", figures}});
}

}  // namespace

// Compares without regard to the case of the name, and wants at least one character before the
// ending. WriteStatsChart depends on this check when it takes the last four characters and when it
// treats the remaining ending as PDF.
bool IsChartName(const std::string& name) {
    for (std::string_view ending : {".svg", ".png", ".pdf"}) {
        if (name.size() <= ending.size()) continue;
        if (std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                       [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; }))
            return true;
    }
    return false;
}

int RunStatsWith(Invocation& invocation, ChartWriter drawChart) {
    // The largest size_t value stands for no upper limit; at least one file or folder is required.
    invocation.ExpectOperands(1, static_cast<std::size_t>(-1));
    const auto output = invocation.Value("output");
    // The chart name is checked before anything is read, so a mistyped ending does not cost a full
    // run over the collection.
    if (output && !IsChartName(*output))
        throw UsageError("-o wants a file name ending in .svg, .png or .pdf, not '" + *output + "'");
    Console& console = invocation.Io();
    const CollectionRead read = ReadCollection(invocation.Operands());
    CollectionStats stats;
    {
        // The block ends the progress line's life before the report is written. The stats are
        // declared outside it because they are needed afterwards.
        ProgressLine progress(console, "figures", static_cast<long>(read.figures.size()));
        stats = GatherStats(read.figures, 0, [&](long done) { progress.Done(done); });
    }
    if (invocation.Has("json")) WriteJsonReport(console, read, stats);
    else WriteText(console, read, stats);
    // The chart comes after the report, so a failure while drawing leaves the report already
    // written. A null drawChart means that only the report is made.
    if (output && drawChart) drawChart(invocation, StatsChart{"Forskellige løsninger", stats.histogram}, *output);
    // Skipped figures and wrong given solutions change the exit code but do not stop the run.
    // Figures that cannot be filled are an ordinary result and leave it at ExitOk.
    return read.skipped.empty() && read.wrong.empty() ? ExitOk : ExitInvalid;
}

// Runs the command without a drawer, so this file needs no drawing library.
int RunStats(Invocation& invocation) { return RunStatsWith(invocation, nullptr); }

// The exitInvalid text describes the condition at the end of RunStatsWith, and the two have to
// change together. The keys listed for --json follow WriteJsonReport and FigureJson.
const CommandEntry StatsCommand{
    .name = "stats",
    .operands = "FILE|DIR...",
    .summary = "count what a whole collection of figures holds",
    .description =
        "Reads every figure of the FILEs and of the figure files in the DIRs (at any depth) and\n"
        "says, on standard output: how many figures were read and which were skipped, and why;\n"
        "how many can be filled and how many cannot, by reason (too-few and too-many cubes, a\n"
        "part that no pieces fill, the chessboard colours, or no filling found); the spread of\n"
        "their numbers of distinct solutions as a histogram, each bar twice as wide as the one\n"
        "before; the figures with exactly one distinct solution; the ten with the most; the\n"
        "figures that are one figure twice in the collection, turned or mirrored; and the given\n"
        "solutions that are wrong. The figures are judged on every core; a progress line shows\n"
        "on a terminal. With -o the histogram is also drawn as a chart.\n",
    .exitInvalid = "a figure was skipped or a given solution is wrong",
    .options =
        {
            {"json", 0, "",
             "write one JSON document instead: files, read, skipped, reasons, histogram, single,\n"
             "most, duplicates and wrong, and each figure's file, id, name, cells, reason, all and\n"
             "distinct (figures are named by their index in 'figures')"},
            {"output", 'o', "FILE", "draw the histogram into FILE, an .svg, .png or .pdf file"},
        },
};

}  // namespace pelk
