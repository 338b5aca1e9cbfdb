#pragma once
// 'pelk stats' in two halves: the numbers, which pelk gathers itself, and the chart, which only
// pelk-draw (the one program that links the drawing libraries) draws. pelk hands a run with -o
// to pelk-draw whole.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/commands/collection_stats.h"

namespace pelk {

class Invocation;
class OutputFile;

// The histogram as a chart would show it, and where it goes.
struct StatsChart {
    std::string title;
    std::vector<HistogramBar> bars;
};

// Writes the chart into the file, in the format its name ends in (.svg, .png, .pdf). Throws
// FileError when it cannot.
using ChartWriter = void (*)(Invocation& invocation, const StatsChart& chart, const std::string& output);

// pelk-draw's chart writer (stats_chart.cpp).
void WriteStatsChart(Invocation& invocation, const StatsChart& chart, const std::string& output);

// Whether the name ends in one of the chart's formats.
bool IsChartName(const std::string& name);

// The command, with the chart drawn by drawChart; without one (pelk), -o goes elsewhere.
int RunStatsWith(Invocation& invocation, ChartWriter drawChart);

}  // namespace pelk
