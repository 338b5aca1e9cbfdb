// pelk pieces: the seven pieces as solids to print, in an STL or 3MF file.
#include "cli/commands/pieces_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/io/output_file.h"

namespace pelk {

namespace {

PrintFormat FormatOf(const std::string& name) {
    if (HasEnding(name, ".stl")) return PrintFormat::Stl;
    if (HasEnding(name, ".3mf")) return PrintFormat::ThreeMf;
    throw UsageError("-o wants a file name ending in .stl or .3mf, not '" + name + "'");
}

// A length in millimetres: the option table's decimal number, read again at full precision so
// that 0.01 stays 0.01 against the model's limits.
double Millimetres(const std::string& text, std::string_view what, double least, double most) {
    DecimalNumber(text, what, static_cast<float>(least), static_cast<float>(most));
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return value;
}

std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::vector<OptionEntry> PiecesOptions() {
    // Help rows are views: their texts live as long as the program.
    const PrintSettings defaults;
    static const std::string unit = "the edge of one cube in millimetres, " + Number(MinPrintUnit) + ".." +
                                    Number(MaxPrintUnit) + " (default: " + Number(defaults.unit) + ")";
    static const std::string gap = "how far every outer face is moved in, so that the printed pieces\nfit together: 0 or " +
                                   Number(MinPrintStep) + ".." + Number(MaxPrintGap) + " mm (default: " +
                                   Number(defaults.gap) + ")";
    static const std::string bevel = "the 45-degree chamfer on every outer edge, as far as it reaches into\neither face: 0 or " +
                                     Number(MinPrintStep) + " mm to a quarter of the unit (default: " +
                                     Number(defaults.bevel) + ")";
    return {
        {"output", 'o', "FILE", "write the pieces to FILE, STL if it ends in .stl, 3MF if .3mf (required)"},
        {"unit", 0, "MM", unit},
        {"gap", 0, "MM", gap},
        {"bevel", 0, "MM", bevel},
    };
}

}  // namespace

PiecesRequest ReadPiecesRequest(const Invocation& invocation) {
    invocation.ExpectOperands(0, 0);
    const auto output = invocation.Value("output");
    if (!output) throw UsageError("wants -o FILE.stl or -o FILE.3mf");
    PiecesRequest request{*output, FormatOf(*output), {}};
    PrintSettings& settings = request.settings;
    if (const auto unit = invocation.Value("unit")) settings.unit = Millimetres(*unit, "--unit", MinPrintUnit, MaxPrintUnit);
    if (const auto gap = invocation.Value("gap")) settings.gap = Millimetres(*gap, "--gap", 0, MaxPrintGap);
    if (const auto bevel = invocation.Value("bevel")) settings.bevel = Millimetres(*bevel, "--bevel", 0, MaxPrintUnit / 4);
    try {
        CheckPrintSettings(settings);
    } catch (const PrintSettingsError& e) {
        throw UsageError(e.what());
    }
    return request;
}

int WritePieces(Invocation& invocation, const PiecesRequest& request, SolidsEncoder encode) {
    const auto pieces = PrintedPieces(request.settings);
    OutputFile file(request.output, invocation.Io());
    std::string bytes;
    try {
        bytes = encode(pieces);
    } catch (const std::runtime_error& e) {
        throw FileError("cannot write " + file.Name() + ": " + e.what());
    }
    file.Write(bytes);
    file.Commit();
    return ExitOk;
}

const CommandEntry PiecesCommand{
    .name = "pieces",
    .operands = "",
    .summary = "write the seven pieces as solids to print (-o FILE.stl or FILE.3mf)",
    .description =
        "Writes the seven pieces as closed solids in millimetres, each lying on the build plate\n"
        "the way it prints without supports, the seven apart from one another (at the default\n"
        "unit on a plate of 220 mm). Every outer face is moved in by the gap, so that the printed\n"
        "pieces fit together into the cube, and every outer edge is chamfered by the bevel; edges\n"
        "where two cubes of a piece meet inwards stay sharp.\n"
        "\n"
        "An STL file holds the seven solids one after the other. A 3MF file holds one object per\n"
        "piece, named corner, L, T, zigzag, screw right, screw left and bend (pieces 0..6) and\n"
        "coloured as the viewer's legend colours them.\n",
    .exitInvalid = "",
    .options = PiecesOptions(),
};

}  // namespace pelk
