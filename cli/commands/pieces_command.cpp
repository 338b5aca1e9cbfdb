// pelk pieces: the seven pieces as solids to print, in an STL or 3MF file.
#include "cli/commands/pieces_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <stdexcept>
#include <string>

#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/io/output_file.h"

namespace pelk {

namespace {

// Runs while the command line is read, so an ending that names neither format is a UsageError
// before any piece is laid out or any file opened.
PrintFormat FormatOf(const std::string& name) {
    if (HasEnding(name, ".stl")) return PrintFormat::Stl;
    if (HasEnding(name, ".3mf")) return PrintFormat::ThreeMf;
    throw UsageError("-o wants a file name ending in .stl or .3mf, not '" + name + "'");
}

// A length in millimetres: the option table's decimal number, read again at full precision so
// that 0.01 stays 0.01 against the model's limits.
double Millimetres(const std::string& text, std::string_view what, double least, double most) {
    // Called for its checks alone; the result is dropped because it went through float. The float
    // nearest 0.01 is about 0.0099999998 as a double, which would fall below a limit of 0.01, so
    // the text is read a second time straight into a double.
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

// Builds the help rows, taking the limits and defaults of the sizes from the model's constants and
// a default PrintSettings, so those texts follow the model. The strings are function statics
// because a row only points at its text: a local string would be gone once the function returned.
// They are made during the set-up of PiecesCommand below and therefore outlive it.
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
    // Unlike the sizes above, the bed's range and default are typed into its text, so a change to
    // MinPrintBed, MaxPrintBed or PrintBed's defaults must be made here too.
    return {
        {"output", 'o', "FILE", "write the pieces to FILE, STL if it ends in .stl, 3MF if .3mf (required)"},
        {"unit", 0, "MM", unit},
        {"gap", 0, "MM", gap},
        {"bevel", 0, "MM", bevel},
        {"bed", 0, "WxD", "the printer's bed in millimetres, each side 10..10000: the pieces are laid\nout on as many plates of it as they need (default: 220x220)"},
        {"marks", 0, "", "sink each piece's number into an upward face as a die's pits, piece 0 one\npit to piece 6 seven, so that pieces printed in one colour can be told apart"},
    };
}

}  // namespace

PiecesRequest ReadPiecesRequest(const Invocation& invocation) {
    invocation.ExpectOperands(0, 0);
    const auto output = invocation.Value("output");
    if (!output) throw UsageError("wants -o FILE.stl or -o FILE.3mf");
    // The empty braces leave settings and bed at their defaults, and each option given overwrites
    // just its own value.
    PiecesRequest request{*output, FormatOf(*output), {}, {}};
    PrintSettings& settings = request.settings;
    if (const auto unit = invocation.Value("unit")) settings.unit = Millimetres(*unit, "--unit", MinPrintUnit, MaxPrintUnit);
    if (const auto gap = invocation.Value("gap")) settings.gap = Millimetres(*gap, "--gap", 0, MaxPrintGap);
    // A quarter of the largest unit is the widest bound that holds whatever --unit says; the
    // chosen unit is not looked at on this line.
    if (const auto bevel = invocation.Value("bevel")) settings.bevel = Millimetres(*bevel, "--bevel", 0, MaxPrintUnit / 4);
    settings.marks = invocation.Has("marks");
    if (const auto bed = invocation.Value("bed")) {
        // Written as the sizes are printed, with "x" or the multiplication sign.
        std::string text = *bed;
        // The sign takes more than one byte in UTF-8, so its whole length is replaced. "220×180"
        // becomes "220x180", split at index 3 into "220" and "180". The message below quotes the
        // bed as it was typed, not this changed copy.
        const std::string times = "\u00d7";
        if (const std::size_t at = text.find(times); at != std::string::npos) text.replace(at, times.size(), "x");
        const std::size_t x = text.find('x');
        if (x == std::string::npos)
            throw UsageError("--bed wants WIDTHxDEPTH in millimetres, each " + Number(MinPrintBed) + ".." +
                             Number(MaxPrintBed) + ", not '" + *bed + "'");
        request.bed.width = Millimetres(text.substr(0, x), "--bed's width", MinPrintBed, MaxPrintBed);
        request.bed.depth = Millimetres(text.substr(x + 1), "--bed's depth", MinPrintBed, MaxPrintBed);
    }
    try {
        // The plates are thrown away: the call is made for its exception, so that sizes or a bed
        // the pieces cannot be laid out with are reported as a usage error before WritePieces
        // opens a file.
        PiecesOnPlates(settings, request.bed);
    } catch (const PrintSettingsError& e) {
        throw UsageError(e.what());
    }
    return request;
}

// Puts the number before the last dot, but only if that dot belongs to the file name:
// "out.d/pieces" has its dot before the slash, so plate 2 becomes "out.d/pieces-2". A name without
// a dot gets the number at its end in the same way.
std::string PlateFileName(const std::string& output, std::size_t number) {
    const std::size_t dot = output.rfind('.');
    const std::size_t slash = output.rfind('/');
    const std::size_t end = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? output.size() : dot;
    return output.substr(0, end) + "-" + std::to_string(number) + output.substr(end);
}

int WritePieces(Invocation& invocation, const PiecesRequest& request, SolidsEncoder encode) {
    // Laid out again from the same settings and bed that ReadPiecesRequest tried, since the
    // request carries no plates.
    const auto plates = PiecesOnPlates(request.settings, request.bed);
    if (plates.size() > 1 && request.output == "-")
        throw CommandFailure(ExitTrouble, "the pieces take " + std::to_string(plates.size()) +
                                              " plates of the bed, one file each: give -o FILE, not -");
    // Every plate's bytes first, so that a failure leaves none of the files half made.
    std::vector<std::string> bytes;
    // Runs in step with bytes: entry n of both belongs to plate n, whose file is numbered n + 1. A
    // single plate keeps the name the user gave, without a number.
    std::vector<std::unique_ptr<OutputFile>> files;
    for (std::size_t n = 0; n < plates.size(); ++n) {
        const std::string name = plates.size() == 1 ? request.output : PlateFileName(request.output, n + 1);
        files.push_back(std::make_unique<OutputFile>(name, invocation.Io()));
        try {
            // Only the encoder stands inside the try, so an error from opening the file passes on
            // unchanged. files.back() is the file just opened, which makes the message name the
            // plate that failed.
            bytes.push_back(encode(plates[n]));
        } catch (const std::runtime_error& e) {
            throw FileError("cannot write " + files.back()->Name() + ": " + e.what());
        }
    }
    // Writing and committing are separate passes: if writing plate 2 throws, plate 1 has not been
    // committed either.
    for (std::size_t n = 0; n < files.size(); ++n) files[n]->Write(bytes[n]);
    for (const auto& file : files) file->Commit();
    return ExitOk;
}

// The empty operands agree with ExpectOperands(0, 0) in ReadPiecesRequest, and the option names
// with the strings it asks for. The piece names and the proportions in the description are plain
// text and do not follow the model by themselves.
const CommandEntry PiecesCommand{
    .name = "pieces",
    .operands = "",
    .summary = "write the seven pieces as solids to print (-o FILE.stl or FILE.3mf)",
    .description =
        "Writes the seven pieces as closed solids in millimetres, each lying on the build plate\n"
        "the way it prints without supports, the seven apart from one another within the bed\n"
        "(--bed). Where they do not all fit on one plate, each plate goes to a file of its own,\n"
        "FILE's name with -1, -2, ... before its ending (pieces-1.stl, pieces-2.stl); a bed too\n"
        "small for one piece alone is refused. Every outer face is moved in by the gap, so that\n"
        "the printed pieces fit together into the cube, and every outer edge is chamfered by the\n"
        "bevel; edges where two cubes of a piece meet inwards stay sharp.\n"
        "\n"
        "An STL file holds the solids one after the other. A 3MF file holds one object per\n"
        "piece, named as the building sheets and 'pelk show' name it (\"0 hjørne (rød)\", \"1 L\n"
        "(grøn)\", \"2 T (lyseblå)\", \"3 zigzag (blå)\", \"4 højreskrue (gul)\", \"5 venstreskrue\n"
        "(turkis)\", \"6 vinkel (lilla)\") and coloured as the viewer's legend colours them.\n"
        "\n"
        "With --marks each piece carries its number as a die's pits, one more pit than its\n"
        "number (piece 0 one, piece 6 seven), sunk into a face that faces up as it prints, so\n"
        "that the pits need no support. Where it can, that face lies on the outside of the cube\n"
        "when the pieces are assembled as line 0 of the complete list, the piece turned over if\n"
        "need be; where no face of the outside can face up without an overhang (the corner, the\n"
        "zigzag and the two screws in line 0), the face that lies outside in most solutions. The\n"
        "pits are squares an eighth of the unit across and a sixteenth deep, inside the flat\n"
        "middle of the face, so --marks wants gap and bevel together at most an eighth of the\n"
        "unit.\n",
    .exitInvalid = "",
    .options = PiecesOptions(),
};

}  // namespace pelk
