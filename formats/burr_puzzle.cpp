/*
 * Turns a burr puzzle into figures of 27 cells, and a figure back into such a puzzle. Reading goes
 * from gzip data to XML text, to a small tree of elements, to a list of shapes, and last to the
 * problems, which refer to shapes by their position in that list. Data that cannot be understood
 * ends the reading with a FigureFileError, while a problem that is merely no figure goes to the
 * skipped list with its reason. The puzzle's y runs to the back and ours to the front, so y is
 * reversed both when a shape is read and when one is written.
 */
#include "formats/burr_puzzle.h"

#include <expat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <memory>
#include <optional>

#include "formats/collector_notation.h"
#include "formats/figure_reason.h"
#include "model/errors.h"
#include "model/piece_shapes.h"

namespace pelk {

namespace {

// More than any puzzle of cubes unpacks to; a small file that unpacks past it is refused.
constexpr std::size_t MaxUnpackedBytes = std::size_t{256} << 20;
// Deeper than any puzzle nests its elements.
constexpr int MaxDepth = 64;
// The most cells a shape's box may have.
constexpr std::int64_t MaxBoxCells = std::int64_t{1} << 24;

// Ends the reading with the same fault given twice, as a sentence and as a kind with its values.
// The last two members of the reason hold an underlying cause; they stay empty here and are filled
// at the end of ReadBurrPuzzle.
[[noreturn]] void Refuse(const std::string& message, FigureReasonKind kind, std::vector<std::string> values = {}) {
    throw FigureFileError({kind, std::move(values), FigureReasonKind::Unknown, {}}, message);
}

// Inflates in steps of 64 KiB and checks the size after each, so the output passes the limit by at
// most one buffer before it is refused, however much the data would unpack to.
std::string Gunzip(std::string_view bytes) {
    z_stream stream{};
    // 15 + 32: a zlib or gzip header, told apart by the data.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) Refuse("the puzzle cannot be unpacked", FigureReasonKind::CannotUnpack);
    // Created once inflateInit2 has succeeded, the owner calls inflateEnd on return and also when
    // Refuse throws from the loop.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> owner(&stream, &inflateEnd);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), UINT_MAX));
    std::string out;
    char buffer[1 << 16];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const int status = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the room inflate left unused: with 1000 bytes left, the first 64536 of the
        // buffer's 65536 are new.
        out.append(buffer, sizeof buffer - stream.avail_out);
        if (out.size() > MaxUnpackedBytes) Refuse("the puzzle unpacks to more than 256 MiB", FigureReasonKind::UnpacksTooLarge);
        if (status == Z_STREAM_END) return out;
        // Input used up with room left in the buffer means that the stream needs more bytes than
        // there are. A full buffer proves nothing of the kind, since inflate may still hold
        // output, so the loop then goes round again even when avail_in is 0.
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
            Refuse("the gzip data ends too early", FigureReasonKind::GzipEnds);
        if (status != Z_OK)
            Refuse("the gzip data is broken" + std::string(stream.msg ? std::string(": ") + stream.msg : ""),
                   FigureReasonKind::GzipBroken, {stream.msg ? std::string(stream.msg) : std::string()});
    }
}

// A node of the XML tree. It owns its children through pointers, so a child stays where it is in
// memory when the parent's vector grows, which the plain pointers in ParseState::open depend on.
// The text joins the character data directly inside the element, without that of its children.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::unique_ptr<Element>> children;

    // Null means that the attribute is absent, which callers tell apart from an empty value. The
    // pointer is good as long as the element lives.
    const std::string* Attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return &v;
        return nullptr;
    }
    // Finds the first child of that name and passes over later ones; null when there is none.
    const Element* Child(std::string_view childName) const {
        for (const auto& child : children)
            if (child->name == childName) return child.get();
        return nullptr;
    }
};

// What the expat handlers share. The open vector is the path from root down to the element being
// read, and its last entry receives new children and text. The root stands above the document's
// top element, so that this one has a parent like the others.
struct ParseState {
    XML_Parser parser;
    Element root;
    std::vector<Element*> open;
    bool tooDeep = false;
};

void StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<ParseState*>(data);
    if (state->open.size() >= MaxDepth) {
        state->tooDeep = true;
        // A handler runs inside expat's C code, so it does not throw. It sets the flag and stops
        // the parser for good; XML_Parse then reports an error, which ParseXml tells from broken
        // XML by the flag.
        XML_StopParser(state->parser, XML_FALSE);
        return;
    }
    Element* parent = state->open.back();
    parent->children.push_back(std::make_unique<Element>());
    Element* element = parent->children.back().get();
    element->name = name;
    // expat passes names and values in turn, ended by a null pointer, hence the step of two.
    for (const XML_Char** a = attributes; a[0] && a[1]; a += 2) element->attributes.emplace_back(a[0], a[1]);
    state->open.push_back(element);
}

void EndElement(void* data, const XML_Char*) { static_cast<ParseState*>(data)->open.pop_back(); }

// expat may hand over one run of text in several calls, for instance where a chunk of input ends,
// so the text is appended, not assigned. It has no terminating null; the length alone bounds it.
void Characters(void* data, const XML_Char* text, int length) {
    static_cast<ParseState*>(data)->open.back()->text.append(text, static_cast<std::size_t>(length));
}

// The document's one top element.
std::unique_ptr<Element> ParseXml(std::string_view xml) {
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                                          &XML_ParserFree);
    if (!parser) Refuse("no memory for the XML parser", FigureReasonKind::XmlNoMemory);
    // The handlers get a pointer to this local state, so it has to stay in place until the last
    // XML_Parse call. The root goes on the stack before parsing, or StartElement would find no
    // parent for the top element.
    ParseState state{parser.get(), {}, {}, false};
    state.open.push_back(&state.root);
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), &StartElement, &EndElement);
    XML_SetCharacterDataHandler(parser.get(), &Characters);
    std::size_t at = 0;
    // Feeds at most 1 MiB at a time, which keeps the length within an int; 2.5 MiB go in as three
    // pieces, and the third is marked as the last. The test stands at the end so that empty input
    // also gets one final call, in which expat reports that there is no element.
    do {
        const std::size_t piece = std::min<std::size_t>(xml.size() - at, 1 << 20);
        const bool last = at + piece == xml.size();
        if (XML_Parse(parser.get(), xml.data() + at, static_cast<int>(piece), last) != XML_STATUS_OK) {
            if (state.tooDeep) Refuse("the XML nests more than 64 elements deep", FigureReasonKind::XmlTooDeep);
            const std::string line = std::to_string(XML_GetCurrentLineNumber(parser.get()));
            const std::string words = XML_ErrorString(XML_GetErrorCode(parser.get()));
            Refuse("the XML is broken at line " + line + ": " + words, FigureReasonKind::XmlBroken, {line, words});
        }
        at += piece;
    } while (at < xml.size());
    if (state.root.children.empty()) Refuse("the XML holds no element", FigureReasonKind::XmlEmpty);
    // Moves the top element out of the local root; the rest of the tree hangs from it and comes
    // along.
    return std::move(state.root.children.front());
}

// Accepts a whole decimal number that is not negative and fits 64 bits. Nothing may follow the
// digits: "12" gives 12, while "12a", "-3", an empty text and a missing attribute give nothing.
std::optional<std::int64_t> Number(const std::string* text) {
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

struct Shape {
    std::string name;
    std::vector<FigureCell> filled;  // in our coordinates
    std::int64_t variable = 0;
};

// Any fault in a shape refuses the whole puzzle, even when no problem uses that shape. A missing
// type counts as a grid of cubes.
Shape ReadShape(const Element& voxel, std::size_t index) {
    const std::string number = std::to_string(index);
    const std::string label = "shape " + number;
    if (const std::string* type = voxel.Attribute("type"); type && *type != "0")
        Refuse(label + " is on a grid of type " + *type + ", not of cubes", FigureReasonKind::ShapeGrid, {number, *type});
    const std::optional<std::int64_t> x = Number(voxel.Attribute("x")), y = Number(voxel.Attribute("y")),
                                      z = Number(voxel.Attribute("z"));
    // A size of 0 passes this test, since Number refuses negative values but not zero; such a box
    // then has no cells. With the sides at most 2^24, the products formed in the next test reach
    // at most 2^48.
    if (!x || !y || !z) Refuse(label + " lacks its size x, y, z", FigureReasonKind::ShapeNoSize, {number});
    // Each factor is checked before it multiplies, so that the product cannot overflow.
    if (*x > MaxBoxCells || *y > MaxBoxCells || *z > MaxBoxCells || *x * *y > MaxBoxCells || *x * *y * *z > MaxBoxCells)
        Refuse(label + " is larger than any puzzle of cubes", FigureReasonKind::ShapeTooLarge, {number});
    Shape shape;
    if (const std::string* name = voxel.Attribute("name")) shape.name = *name;
    std::string_view text = voxel.text;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Drops whitespace around the cells. Between cells it is not skipped, and the loop below
    // refuses it as a character that is no cell.
    text = first == std::string_view::npos ? std::string_view{} : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::int64_t cell = 0;
    const std::int64_t cells = *x * *y * *z;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at++];
        if (c != '_' && c != '#' && c != '+')
            Refuse(label + ": '" + std::string(1, c) + "' is not a cell ('_', '#' or '+')", FigureReasonKind::ShapeBadCell,
                   {number, std::string(1, c)});
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;  // its colour
        // Surplus cells end the loop here and are refused by the count further down. The test also
        // has to come before the divisions: with a side of 0 there are no cells, so the loop
        // leaves before it would divide by zero.
        if (cell >= cells) break;
        // Takes the running number apart with x fastest. In a box of 3 x 3 x 3, cell 7 has cx = 1,
        // cy = 2, cz = 0; turned to our y it becomes (1, 0, 0), because 3 - 1 - 2 = 0.
        const int cx = static_cast<int>(cell % *x), cy = static_cast<int>(cell / *x % *y), cz = static_cast<int>(cell / (*x * *y));
        if (c == '#') shape.filled.push_back({cx, static_cast<int>(*y) - 1 - cy, cz});
        if (c == '+') ++shape.variable;
        ++cell;
    }
    std::int64_t written = 0;
    // Counts over the whole text, as the loop above stops at the box's last cell and could not say
    // how many cells too many there are. Colour digits do not count: "#12_" has two cells.
    for (std::size_t at = 0; at < text.size(); ++at) written += text[at] == '_' || text[at] == '#' || text[at] == '+';
    if (written != cells)
        Refuse(label + " has " + std::to_string(written) + " cells for a box of " + std::to_string(*x) + " x " +
                   std::to_string(*y) + " x " + std::to_string(*z),
               FigureReasonKind::ShapeCellCount,
               {number, std::to_string(written), std::to_string(*x), std::to_string(*y), std::to_string(*z)});
    return shape;
}

// The letters stand in the order of the collectors' digits 1 to 7, so the piece number is first
// turned into a digit.
char LetterOfOurPiece(int piece) { return "VLTZABP"[DigitOfOurPiece(piece) - 1]; }

// Our piece of that shape, or -1.
int OurPieceOfShape(const Shape& shape) {
    // A shape with variable cells leaves its form open, so it matches no piece even when its
    // filled cells alone would.
    if (shape.variable > 0) return -1;
    return PieceOfCells(shape.filled).value_or(-1);
}

std::string ShapeLabel(const std::vector<Shape>& shapes, std::size_t index) {
    std::string label = "shape " + std::to_string(index);
    if (!shapes[index].name.empty()) label += " (" + shapes[index].name + ")";
    return label;
}

// The shape's number and name, as a reason names it.
std::vector<std::string> ShapeValues(const std::vector<Shape>& shapes, std::size_t index) {
    return {std::to_string(index), shapes[index].name};
}

// What is wrong, in pelk's words and as a reason.
struct Fault {
    std::string text;
    FigureReason why;
};

Fault MakeFault(std::string text, FigureReasonKind kind, std::vector<std::string> values = {}) {
    return {std::move(text), {kind, std::move(values), FigureReasonKind::Unknown, {}}};
}

// Why a problem is not a figure of the seven pieces, or nothing when it is one.
std::optional<Fault> ProblemFault(const Element& problem, const std::vector<Shape>& shapes) {
    // Counts by our piece number and not by shape, so two different shapes that are both the same
    // piece are found as a duplicate.
    std::array<int, PieceCount> uses{};
    if (const Element* pieces = problem.Child("shapes"))
        for (const auto& entry : pieces->children) {
            if (entry->name != "shape") continue;
            const std::optional<std::int64_t> id = Number(entry->Attribute("id"));
            if (!id || *id >= static_cast<std::int64_t>(shapes.size())) return MakeFault("it names a shape the puzzle does not have", FigureReasonKind::UnknownShape);
            std::optional<std::int64_t> count = Number(entry->Attribute("count"));
            if (!count) {
                // Without a count, a range with equal ends stands for that number, as min 1 and
                // max 1 do for 1. If one end alone is given it is taken as the count, and with
                // neither the count is 1.
                const std::optional<std::int64_t> least = Number(entry->Attribute("min")), most = Number(entry->Attribute("max"));
                if (least && most && *least != *most) {
                    std::vector<std::string> values = ShapeValues(shapes, static_cast<std::size_t>(*id));
                    values.push_back(std::to_string(*least));
                    values.push_back(std::to_string(*most));
                    return MakeFault(ShapeLabel(shapes, static_cast<std::size_t>(*id)) + " is asked for between " +
                                         std::to_string(*least) + " and " + std::to_string(*most) + " times",
                                     FigureReasonKind::ShapeCountRange, std::move(values));
                }
                count = least ? least : most ? most : std::optional<std::int64_t>(1);
            }
            // A shape asked for zero times is passed over before it is matched, so it may have any
            // form without spoiling the problem.
            if (*count == 0) continue;
            const int piece = OurPieceOfShape(shapes[static_cast<std::size_t>(*id)]);
            if (piece < 0)
                return MakeFault(ShapeLabel(shapes, static_cast<std::size_t>(*id)) + " is not one of the seven pieces",
                                 FigureReasonKind::ShapeNotPiece, ShapeValues(shapes, static_cast<std::size_t>(*id)));
            // Capped at 2, which is enough to tell "more than once" and keeps a huge count from
            // overflowing the int.
            uses[static_cast<std::size_t>(piece)] += static_cast<int>(std::min<std::int64_t>(*count, 2));
            if (uses[static_cast<std::size_t>(piece)] > 1)
                return MakeFault(std::string("piece ") + LetterOfOurPiece(piece) + " is asked for more than once",
                                 FigureReasonKind::PieceTwice, {std::string(1, LetterOfOurPiece(piece))});
        }
    // Runs after the loop over the entries, when no piece has been counted twice; with none at
    // zero either, each of the seven is there exactly once.
    for (int piece = 0; piece < PieceCount; ++piece)
        if (uses[static_cast<std::size_t>(piece)] == 0)
            return MakeFault(std::string("piece ") + LetterOfOurPiece(piece) + " is not among its pieces",
                             FigureReasonKind::PieceAbsent, {std::string(1, LetterOfOurPiece(piece))});
    return std::nullopt;
}

// The text as XML writes it; the two code points XML has no place for (U+FFFE, U+FFFF) become '?'.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both code points take three bytes in UTF-8, EF BF BE and EF BF BF. Two bytes are skipped
        // here and the third by the loop's own step.
        if (text.substr(i, 2) == "\xEF\xBF" && i + 2 < text.size() && (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            escaped += '?';
            i += 2;
            continue;
        }
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        // Control characters, line breaks among them, become spaces. The comparison is made
        // unsigned so that the bytes of UTF-8 text from 0x80 up are not taken for negative values
        // and lost. An apostrophe may stay, since the attributes are written in double quotes.
        default: escaped += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return escaped;
}

// The cells as a voxel element, turned back to the puzzle's y, which runs to the back.
std::string VoxelOf(const std::vector<FigureCell>& cells, std::string_view name) {
    FigureCell least{INT_MAX, INT_MAX, INT_MAX}, most{INT_MIN, INT_MIN, INT_MIN};
    for (const FigureCell& c : cells) {
        // The bounds are taken after y is turned, so that least is the corner of the box in the
        // puzzle's own directions.
        const FigureCell b{c.x, -c.y, c.z};
        least = {std::min(least.x, b.x), std::min(least.y, b.y), std::min(least.z, b.z)};
        most = {std::max(most.x, b.x), std::max(most.y, b.y), std::max(most.z, b.z)};
    }
    // Widened before subtracting, because the distance between two int coordinates may not fit an
    // int.
    const std::int64_t sx = std::int64_t{most.x} - least.x + 1, sy = std::int64_t{most.y} - least.y + 1,
                       sz = std::int64_t{most.z} - least.z + 1;
    if (sx * sy * sz > MaxBoxCells) throw FigureError(0, "the figure is too far spread to write as a puzzle");
    std::string states(static_cast<std::size_t>(sx * sy * sz), '_');
    for (const FigureCell& c : cells) {
        // Measured from the least corner, so the figure's place in space is not kept. The cells
        // (0, 0, 0), (1, 0, 0) and (0, -1, 0) make a box of 2 x 2 x 1 and the text "###_".
        const std::int64_t bx = c.x - least.x, by = -c.y - least.y, bz = c.z - least.z;
        states[static_cast<std::size_t>(bx + sx * (by + sy * bz))] = '#';
    }
    return "<voxel x=\"" + std::to_string(sx) + "\" y=\"" + std::to_string(sy) + "\" z=\"" + std::to_string(sz) +
           "\" type=\"0\" name=\"" + Escaped(name) + "\">" + states + "</voxel>\n";
}

std::string Gzip(std::string_view data) {
    z_stream stream{};
    // 15 + 16: a gzip header and trailer around the deflated data.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw FigureError(0, "the puzzle cannot be packed");
    const std::unique_ptr<z_stream, int (*)(z_stream*)> owner(&stream, &deflateEnd);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can
    // complete the stream; the resize afterwards cuts the text to the bytes really produced.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw FigureError(0, "the puzzle cannot be packed");
    out.resize(stream.total_out);
    return out;
}

}  // namespace

bool IsGzip(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == '\x1F' && bytes[1] == '\x8B'; }

FigureFileRead ReadBurrPuzzle(std::string_view bytes) {
    std::string unpacked;
    if (IsGzip(bytes)) {
        unpacked = Gunzip(bytes);
        // From here on bytes looks into unpacked, which therefore has to live outside this block.
        bytes = unpacked;
    }
    const std::unique_ptr<Element> puzzle = ParseXml(bytes);
    if (puzzle->name != "puzzle")
        Refuse("the XML is no puzzle: its top element is <" + puzzle->name + ">", FigureReasonKind::NotAPuzzle, {puzzle->name});
    if (const Element* grid = puzzle->Child("gridType"))
        if (const std::string* type = grid->Attribute("type"); type && *type != "0")
            Refuse("the puzzle's grid is of type " + *type + ", not of cubes", FigureReasonKind::GridNotCubes, {*type});

    // A shape's position here is the id that problems use, so the order of the voxel elements has
    // to be kept and other elements must not take a number.
    std::vector<Shape> shapes;
    if (const Element* all = puzzle->Child("shapes"))
        for (const auto& voxel : all->children)
            if (voxel->name == "voxel") shapes.push_back(ReadShape(*voxel, shapes.size()));

    FigureFileRead read;
    std::size_t problemCount = 0;
    if (const Element* problems = puzzle->Child("problems"))
        for (const auto& problem : problems->children) {
            if (problem->name != "problem") continue;
            ++problemCount;
            const std::string* problemName = problem->Attribute("name");
            // The number counts problems of either outcome, so a nameless problem that follows a
            // skipped one is still "problem 2".
            const std::string id = problemName && !problemName->empty() ? *problemName : "problem " + std::to_string(problemCount);
            if (std::optional<Fault> fault = ProblemFault(*problem, shapes)) {
                read.skipped.push_back({id, 0, fault->text, fault->why});
                continue;
            }
            const Element* result = problem->Child("result");
            const std::optional<std::int64_t> resultId = result ? Number(result->Attribute("id")) : std::nullopt;
            // Ids count from 0, so an id equal to the number of shapes is already past the end.
            if (!resultId || *resultId >= static_cast<std::int64_t>(shapes.size())) {
                read.skipped.push_back({id, 0, "it names no result the puzzle has", {FigureReasonKind::NoResult, {}, {}, {}}});
                continue;
            }
            const Shape& shape = shapes[static_cast<std::size_t>(*resultId)];
            if (shape.variable > 0) {
                read.skipped.push_back({id, 0, "its result has variable cells", {FigureReasonKind::ResultVariable, {}, {}, {}}});
                continue;
            }
            if (shape.filled.size() != FigureCellCount) {
                read.skipped.push_back({id, 0,
                                        "its result has " + std::to_string(shape.filled.size()) + " cells; the seven pieces fill 27",
                                        {FigureReasonKind::ResultCells, {std::to_string(shape.filled.size())}, {}, {}}});
                continue;
            }
            ReadFigure figure;
            figure.id = id;
            // The result shape's own name is preferred; the problem's name stands in when the
            // shape has none.
            figure.name = shape.name.empty() && problemName ? *problemName : shape.name;
            figure.cells = shape.filled;
            std::sort(figure.cells.begin(), figure.cells.end());
            figure.figure = MakeFigure(figure.cells);
            read.figures.push_back(std::move(figure));
        }
    if (read.figures.empty()) {
        if (problemCount == 0) Refuse("the puzzle has no problem", FigureReasonKind::NoProblem);
        // There is a first entry: the problem count is not zero, and each problem counted went
        // either to the figures, which are empty, or to the skipped list. Its reason becomes the
        // cause inside the thrown one.
        const SkippedFigure& first = read.skipped.front();
        throw FigureFileError({FigureReasonKind::NoFigureInPuzzle, {first.id}, first.why.kind, first.why.values},
                              first.id + ": " + first.reason);
    }
    return read;
}

std::string WriteBurrPuzzle(const Figure& figure, std::string_view id, std::string_view name, bool compressed) {
    std::string xml = "<?xml version=\"1.0\"?>\n<puzzle version=\"2\">\n<gridType type=\"0\"/>\n<colors/>\n<shapes>\n";
    // The pieces are written in the order of their digits, which makes digit 1 shape 0 and digit 7
    // shape 6; the figure, written after them, becomes shape 7, the id the result element names. A
    // change of this order has to be made in all three places.
    for (int digit = 1; digit <= 7; ++digit) {
        const int piece = OurPieceOfDigit()[static_cast<std::size_t>(digit)];
        const PieceShape shape = TableShape(piece);
        // Takes the first shape.size entries of the cells, not the whole array, since a piece may
        // have fewer cells than the array has places.
        xml += VoxelOf({shape.cells.begin(), shape.cells.begin() + shape.size}, std::string(1, "VLTZABP"[digit - 1]));
    }
    xml += VoxelOf({figure.cells.begin(), figure.cells.end()}, name.empty() ? id : name);
    xml += "</shapes>\n<problems>\n<problem name=\"" + Escaped(id) + "\">\n<shapes>\n";
    for (int shape = 0; shape < PieceCount; ++shape) xml += "<shape id=\"" + std::to_string(shape) + "\" count=\"1\"/>\n";
    xml += "</shapes>\n<result id=\"7\"/>\n</problem>\n</problems>\n</puzzle>\n";
    return compressed ? Gzip(xml) : xml;
}

}  // namespace pelk
