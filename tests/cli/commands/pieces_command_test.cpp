// pelk pieces: the STL read back is the seven closed solids and admesh finds nothing to mend in it;
// the 3MF read back with lib3mf holds one object per piece, named and coloured, in millimetres;
// every option reaches the solids, and a bad argument says why and writes nothing.
#include <gtest/gtest.h>

#include <Model/COM/NMR_DLLInterfaces.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

#include "cli/commands/pieces_command.h"
#include "cli/io/stl_file.h"
#include "model/piece_mesh.h"
#include "model/piece_names.h"
#include "tests/support/pelk_in_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk::test {
namespace {

namespace fs = std::filesystem;

// --- STL, read as a slicer reads it ---------------------------------------------------------

using Corner = std::array<float, 3>;
// One 50-byte record of a binary STL without its last two bytes, which ReadStl checks to be zero
// and does not keep.
struct StlTriangle {
    Corner normal;
    std::array<Corner, 3> corners;
};
// What ReadStl takes out of a file: the 80 header bytes as they stand and the triangles in file
// order. It stays empty when the file is too short to hold a count.
struct Stl {
    std::string header;
    std::vector<StlTriangle> triangles;
};

// Builds the word from the highest byte down, so the file's little-endian order is read rightly on
// a host of either byte order. The bits are then copied with memcpy, as a cast of the pointer
// would break the aliasing rules. The caller must see to it that four bytes stand at the offset.
float FloatAt(const std::string& bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

// Fails the test when the size is not the header, the count and 50 bytes per triangle.
Stl ReadStl(const std::string& bytes) {
    Stl stl;
    // 80 header bytes and a 4-byte count are the least an STL holds; below that the count would be
    // read past the end. A function that returns a value cannot use ASSERT, so the failure is
    // recorded and an empty Stl returned.
    if (bytes.size() < 84) {
        ADD_FAILURE() << "an STL of " << bytes.size() << " bytes";
        return stl;
    }
    stl.header = bytes.substr(0, 80);
    std::uint32_t count = 0;
    for (int i = 3; i >= 0; --i) count = count << 8 | static_cast<unsigned char>(bytes[80 + static_cast<std::size_t>(i)]);
    EXPECT_EQ(bytes.size(), 84 + 50 * static_cast<std::size_t>(count));
    // Bounded by the bytes as well as by the count, so a count too large fails the check above but
    // reads nothing past the end. Three triangles need 84 + 50 * 3 = 234 bytes.
    for (std::size_t t = 0; t < count && 84 + 50 * (t + 1) <= bytes.size(); ++t) {
        const std::size_t at = 84 + 50 * t;
        StlTriangle triangle{};
        // Within a record the normal takes bytes 0 to 11 and the corners begin at 12, 24 and 36;
        // the last float, c = 2 and i = 2, begins at 12 + 24 + 8 = 44 and ends just before byte
        // 48.
        for (std::size_t i = 0; i < 3; ++i) triangle.normal[i] = FloatAt(bytes, at + 4 * i);
        for (std::size_t c = 0; c < 3; ++c)
            for (std::size_t i = 0; i < 3; ++i) triangle.corners[c][i] = FloatAt(bytes, at + 12 + 12 * c + 4 * i);
        EXPECT_EQ(bytes[at + 48], 0);
        EXPECT_EQ(bytes[at + 49], 0);
        stl.triangles.push_back(triangle);
    }
    return stl;
}

Corner Minus(const Corner& a, const Corner& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// By the right-hand rule the product of two sides of a triangle points to the side from which its
// corners run anticlockwise; the tests for facing and for volume both rest on this.
Corner Cross(const Corner& a, const Corner& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// Each product is widened to double first, so that the sums over many triangles do not gather
// single precision's rounding.
double Dot(const Corner& a, const Corner& b) { return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]; }

// The triangles glued by their corners' positions: every directed edge once and its reverse once.
// Returns how many separate solids they make (0 when they are not closed).
int ClosedParts(const Stl& stl) {
    // From each directed edge to the triangle that has it. Corners are compared exactly, with no
    // tolerance, so neighbouring triangles must have written the same floats for a shared corner.
    std::map<std::pair<Corner, Corner>, std::size_t> edges;
    for (std::size_t t = 0; t < stl.triangles.size(); ++t)
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& c = stl.triangles[t].corners;
            // emplace refuses a key already there. Two triangles running one edge the same way are
            // either turned against each other or more than two at that edge, which also happens
            // when two solids touch along a whole edge.
            if (!edges.emplace(std::pair{c[i], c[(i + 1) % 3]}, t).second) {
                ADD_FAILURE() << "an edge twice in one direction";
                return 0;
            }
        }
    // A union-find forest over the triangles: each begins as its own root, and part[t] leads
    // towards the root of the solid that t belongs to.
    std::vector<std::size_t> part(stl.triangles.size());
    std::iota(part.begin(), part.end(), 0);
    // Follows the parents up to the root and on the way points each visited triangle at its
    // grandparent, which keeps later walks short.
    const auto root = [&](std::size_t t) {
        while (part[t] != t) t = part[t] = part[part[t]];
        return t;
    };
    // Every directed edge must meet its reverse, or the surface has a hole there. A cube of 12
    // triangles has 36 directed edges, which make 18 such pairs.
    for (const auto& [edge, t] : edges) {
        const auto twin = edges.find({edge.second, edge.first});
        if (twin == edges.end()) {
            ADD_FAILURE() << "an edge without its twin";
            return 0;
        }
        // Roots are joined, not the triangles themselves, so that whole groups merge. Only shared
        // edges join, so two solids that touch at a single corner still count as two.
        part[root(t)] = root(twin->second);
    }
    // Each root left over stands for one solid; with no triangles there are none, and the result
    // is 0.
    std::set<std::size_t> roots;
    for (std::size_t t = 0; t < part.size(); ++t) roots.insert(root(t));
    return static_cast<int>(roots.size());
}

// Sums the signed tetrahedra from the origin to each triangle, each product being six times a
// volume. The surface must be closed; the sum is then positive when it faces outwards and negative
// when it faces inwards. For the tetrahedron of the origin and the three unit points, the slanted
// face gives 1 and the faces through the origin 0, so the volume is 1/6.
double Volume(const Stl& stl) {
    double six = 0;
    for (const StlTriangle& t : stl.triangles) six += Dot(t.corners[0], Cross(t.corners[1], t.corners[2]));
    return six / 6;
}

std::size_t TriangleCount(const std::array<PieceMesh, PieceCount>& pieces) {
    std::size_t count = 0;
    for (const PieceMesh& piece : pieces) count += piece.triangles.size();
    return count;
}

// googletest makes a new fixture for each test, so no test sees files written by another; cases
// looped over inside one test do share the directory.
class PiecesCommand : public ::testing::Test {
protected:
    // True only when the directory has no entry whatever, so a half-written file under some other
    // name is noticed too.
    bool NoFiles() const { return fs::is_empty(dir_.Path()); }

    TempDir dir_;
};

TEST_F(PiecesCommand, TheStlHoldsTheSevenClosedSolidsFacingOutwards) {
    const std::string file = dir_.PathOf("pieces.stl");
    const InProcessOutcome caught = RunPelkInProcess({"pieces", "-o", file});
    ASSERT_EQ(caught.status, 0) << caught.err;
    EXPECT_EQ(caught.out, "");
    EXPECT_EQ(caught.err, "");
    const std::string bytes = ReadFileBytes(file);
    const Stl stl = ReadStl(bytes);
    // The text form begins with "solid"; a binary header that did would mislead readers.
    EXPECT_NE(stl.header.substr(0, 5), "solid");
    // The model's own count for the default settings: a triangle lost or written twice shows here
    // before the shape is looked at.
    EXPECT_EQ(stl.triangles.size(), TriangleCount(PrintedPieces(PrintSettings{})));
    EXPECT_EQ(ClosedParts(stl), PieceCount);
    for (const StlTriangle& t : stl.triangles) {
        // The normal that the order of the corners implies. Its product with the stored normal
        // must be above zero, which also fails a triangle without area, since its cross product is
        // zero.
        const Corner n = Cross(Minus(t.corners[1], t.corners[0]), Minus(t.corners[2], t.corners[0]));
        EXPECT_GT(Dot(n, t.normal), 0) << "a normal against its corners' turn";
        // The squared length is 1 just when the length is, so no root is needed.
        EXPECT_NEAR(Dot(t.normal, t.normal), 1, 1e-5);
    }
    // The seven solids of whole 20 mm cubes less the gap and chamfers: under 27 cubes, yet more
    // than what a gap of 0.1 mm and chamfers of 0.5 mm could take from every face and edge.
    const double volume = Volume(stl), cubes = 27 * 20.0 * 20 * 20;
    EXPECT_LT(volume, cubes);
    // With cubes = 216000 the bound is 216000 - 6480 - 810 = 208710. It takes a loss from all six
    // faces and twelve edges of every cube, though faces joined inside a piece lose nothing; 0.125
    // is the area of the triangle a 0.5 mm chamfer cuts off an edge.
    EXPECT_GT(volume, cubes - 27 * 6 * 400 * 0.1 - 27 * 12 * 20 * 0.125);
}

// admesh's report of an STL file: the seven parts and nothing it had to mend.
void ExpectAdmeshFindsNothingToMend(const std::string& file) {
    // The ASSERT below leaves only this helper: the calling test goes on, marked as failed.
    const ProgramOutcome checked = RunProgram(ADMESH_PROGRAM, {file});
    ASSERT_EQ(checked.status, 0) << checked.err;
    // admesh writes "Name of the count   :    N"; -1 where the name is missing or has no number.
    const auto count = [&](const std::string& what) {
        // For "Number of parts   :   7" this finds the name, skips the spaces to the colon, skips
        // the spaces after it and reads 7. As missing names give -1, a report worded otherwise
        // cannot pass for a count of 0.
        const std::size_t at = checked.out.find(what);
        if (at == std::string::npos) return -1;
        std::size_t p = checked.out.find_first_not_of(' ', at + what.size());
        if (p == std::string::npos || checked.out[p] != ':') return -1;
        p = checked.out.find_first_not_of(' ', p + 1);
        // The digit is checked first because stoi throws on text without a number. The cast is
        // needed as isdigit is undefined for negative char values.
        if (p == std::string::npos || !std::isdigit(static_cast<unsigned char>(checked.out[p]))) return -1;
        // stoi stops at the first character that is no digit, so whatever follows the number on
        // its line does no harm.
        return std::stoi(checked.out.substr(p));
    };
    EXPECT_EQ(count("Number of parts"), PieceCount) << checked.out;
    for (const char* fault : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added", "Facets reversed",
                              "Backwards edges", "Normals fixed", "Total disconnected facets"})
        EXPECT_EQ(count(fault), 0) << fault << "\n" << checked.out;
}

TEST_F(PiecesCommand, AdmeshFindsNothingToMendInTheStl) {
    const std::string file = dir_.PathOf("pieces.stl");
    // Bevel and gap both differ from the defaults, so that admesh also judges solids of another
    // shape. The status is asserted first, as without a file there is nothing to judge.
    ASSERT_EQ(RunPelkInProcess({"pieces", "-o", file, "--bevel", "2", "--gap", "0.3"}).status, 0);
    ExpectAdmeshFindsNothingToMend(file);
}

// --- 3MF, read back with the library a slicer uses ---------------------------------------------

// One lib3mf handle, released when it goes.
class Lib3mf {
public:
    // A handle stays null when the call that should have filled it failed, and then there is
    // nothing to release.
    ~Lib3mf() {
        if (handle_ != nullptr) NMR::lib3mf_release(handle_);
    }
    // Public so that its address can go to the library's calls as the place for the result. Fill
    // it once only: a second result would overwrite the first, which would then never be released.
    NMR::PLib3MFBase* handle_ = nullptr;
};

// Asks twice, as the length is not known beforehand: a call without a buffer gives the length
// needed, the second one fills a buffer of that size.
std::string ObjectName(NMR::PLib3MFModelObjectResource* object) {
    ULONG needed = 0;
    EXPECT_EQ(NMR::lib3mf_object_getnameutf8(object, nullptr, 0, &needed), LIB3MF_OK);
    // One more than the length, for the zero that ends the C string; the resize below takes it off
    // again.
    std::string name(needed + 1, '\0');
    EXPECT_EQ(NMR::lib3mf_object_getnameutf8(object, name.data(), needed + 1, &needed), LIB3MF_OK);
    name.resize(needed);
    return name;
}

TEST_F(PiecesCommand, The3mfHoldsOneNamedColouredObjectPerPieceInMillimetres) {
    const std::string file = dir_.PathOf("pieces.3mf");
    const InProcessOutcome caught = RunPelkInProcess({"pieces", "-o", file});
    ASSERT_EQ(caught.status, 0) << caught.err;
    const auto pieces = PrintedPieces(PrintSettings{});

    // Locals are destroyed in reverse order, so the model, declared first, is released after the
    // reader and the iterator drawn from it.
    Lib3mf model, reader, objects;
    ASSERT_EQ(NMR::lib3mf_createmodel(&model.handle_), LIB3MF_OK);
    ASSERT_EQ(NMR::lib3mf_model_queryreader(model.handle_, "3mf", &reader.handle_), LIB3MF_OK);
    ASSERT_EQ(NMR::lib3mf_reader_readfromfileutf8(reader.handle_, file.c_str()), LIB3MF_OK);
    // Begins at a value that is not millimetres, so a call that left it untouched could not pass
    // the check.
    DWORD unit = 99;
    ASSERT_EQ(NMR::lib3mf_model_getunit(model.handle_, &unit), LIB3MF_OK);
    EXPECT_EQ(unit, NMR::MODELUNIT_MILLIMETER);

    ASSERT_EQ(NMR::lib3mf_model_getmeshobjects(model.handle_, &objects.handle_), LIB3MF_OK);
    std::size_t k = 0;
    // The iterator stands before the first object, so it is moved before each reading. A failing
    // call ends the loop just as the end of the list does; the count checked after the loop tells
    // the two apart.
    for (BOOL more = true; NMR::lib3mf_resourceiterator_movenext(objects.handle_, &more) == LIB3MF_OK && more; ++k) {
        // Guards pieces[k] and PieceColours[k] below against a file with more objects than there
        // are pieces.
        ASSERT_LT(k, pieces.size());
        Lib3mf mesh, property, materials;
        ASSERT_EQ(NMR::lib3mf_resourceiterator_getcurrent(objects.handle_, &mesh.handle_), LIB3MF_OK);
        // The objects must also come in the order of the pieces: the k-th one carries the k-th
        // label.
        EXPECT_EQ(ObjectName(mesh.handle_), PieceLabel(static_cast<int>(k)));

        DWORD triangles = 0;
        ASSERT_EQ(NMR::lib3mf_meshobject_gettrianglecount(mesh.handle_, &triangles), LIB3MF_OK);
        EXPECT_EQ(triangles, pieces[k].triangles.size()) << PieceLabel(static_cast<int>(k));
        BOOL closed = false;
        ASSERT_EQ(NMR::lib3mf_meshobject_ismanifoldandoriented(mesh.handle_, &closed), LIB3MF_OK);
        EXPECT_TRUE(closed) << PieceLabel(static_cast<int>(k));

        // The object's colour: its base material's display colour, the legend's to the byte.
        ASSERT_EQ(NMR::lib3mf_object_createdefaultpropertyhandler(mesh.handle_, &property.handle_), LIB3MF_OK);
        // The colour is reached in two steps: the object's default property names a material group
        // and an index in it, then the model gives the group that holds the colour.
        DWORD group = 0, index = 0;
        ASSERT_EQ(NMR::lib3mf_defaultpropertyhandler_getbasematerial(property.handle_, &group, &index), LIB3MF_OK);
        ASSERT_EQ(NMR::lib3mf_model_getbasematerialbyid(model.handle_, group, &materials.handle_), LIB3MF_OK);
        BYTE red = 0, green = 0, blue = 0, alpha = 0;
        ASSERT_EQ(NMR::lib3mf_basematerial_getdisplaycolor(materials.handle_, index, &red, &green, &blue, &alpha), LIB3MF_OK);
        const Vec3f legend = PieceColours[k];
        // The legend's parts run from 0 to 1 and are rounded to the nearest byte: 0.5 gives 127.5
        // and so 128.
        EXPECT_EQ(red, std::lround(legend.x * 255)) << PieceLabel(static_cast<int>(k));
        EXPECT_EQ(green, std::lround(legend.y * 255)) << PieceLabel(static_cast<int>(k));
        EXPECT_EQ(blue, std::lround(legend.z * 255)) << PieceLabel(static_cast<int>(k));
        EXPECT_EQ(alpha, 255);
    }
    EXPECT_EQ(k, pieces.size());

    // In 3MF an object is only a resource until a build item places it, and slicers print what is
    // placed. Seven objects without seven items would be an incomplete plate.
    Lib3mf items;
    ASSERT_EQ(NMR::lib3mf_model_getbuilditems(model.handle_, &items.handle_), LIB3MF_OK);
    int placed = 0;
    for (BOOL more = true; NMR::lib3mf_builditemiterator_movenext(items.handle_, &more) == LIB3MF_OK && more;) ++placed;
    EXPECT_EQ(placed, PieceCount);
}

// --- the options -----------------------------------------------------------------------------

struct OptionCase {
    std::vector<std::string> options;
    PrintSettings settings;
    PrintBed bed;
};

TEST_F(PiecesCommand, EveryOptionReachesTheSolids) {
    // Several cases sit on a limit: a bevel of 1.875 is a quarter of the unit 7.5, 0.01 is the
    // least gap that is not 0, and with marks a bevel of 0.625 is an eighth of the unit 5. The
    // large units bring a larger bed so that all pieces stay on one plate.
    const OptionCase cases[] = {
        {{}, PrintSettings{}, PrintBed{}},
        {{"--unit", "30", "--bed", "400x400"}, {30, 0.1, 0.5}, {400, 400}},
        {{"--gap", "0"}, {20, 0, 0.5}, {}},
        {{"--gap=0.25", "--bevel=1.5"}, {20, 0.25, 1.5}, {}},
        {{"--unit", "7.5", "--gap", "0.01", "--bevel", "1.875"}, {7.5, 0.01, 1.875}, {}},
        {{"--bevel", "0", "--unit", "100", "--gap", "2", "--bed=1200x1200"}, {100, 2, 0}, {1200, 1200}},
        {{"--marks"}, {20, 0.1, 0.5, true}, {}},
        {{"--unit", "5", "--marks", "--gap", "0", "--bevel", "0.625"}, {5, 0, 0.625, true}, {}},
    };
    // Compares the file byte for byte with the model's own solids for the expected settings. This
    // proves that the options arrive; whether the solids are right is for the other tests.
    for (const OptionCase& c : cases) {
        const std::string file = dir_.PathOf("pieces.stl");
        std::vector<std::string> words = {"pieces", "-o", file};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const InProcessOutcome caught = RunPelkInProcess(words);
        ASSERT_EQ(caught.status, 0) << caught.err;
        const auto plates = PiecesOnPlates(c.settings, c.bed);
        // Just one plate, as front() needs one and a second would give the files numbered names,
        // with nothing under the name read below.
        ASSERT_EQ(plates.size(), 1u) << ::testing::PrintToString(c.options);
        EXPECT_EQ(ReadFileBytes(file), EncodeStl(plates.front())) << ::testing::PrintToString(c.options);
    }
}

TEST_F(PiecesCommand, WholeCubesOfTheUnitGiveTwentySevenCubesVolume) {
    const std::string file = dir_.PathOf("cubes.stl");
    ASSERT_EQ(RunPelkInProcess({"pieces", "-o", file, "--unit", "30", "--gap", "0", "--bevel", "0", "--bed", "400x400"}).status, 0);
    const Stl stl = ReadStl(ReadFileBytes(file));
    EXPECT_EQ(ClosedParts(stl), PieceCount);
    // 27 cubes of 27000 cubic mm are 729000. EXPECT_DOUBLE_EQ allows only the last few bits of a
    // double to differ, far less than any gap or chamfer would take away.
    EXPECT_DOUBLE_EQ(Volume(stl), 27 * 30.0 * 30 * 30);
}

TEST_F(PiecesCommand, TheFormatFollowsTheExtensionInEitherCase) {
    const std::string stl = dir_.PathOf("PIECES.STL"), threemf = dir_.PathOf("Pieces.3MF");
    ASSERT_EQ(RunPelkInProcess({"pieces", "-o", stl}).status, 0);
    ASSERT_EQ(RunPelkInProcess({"pieces", "--output", threemf}).status, 0);
    // With default settings and bed the single plate holds just what PrintedPieces gives, bytes
    // and all.
    EXPECT_EQ(ReadFileBytes(stl), EncodeStl(PrintedPieces(PrintSettings{})));
    // A 3MF file is a ZIP package.
    EXPECT_EQ(ReadFileBytes(threemf).substr(0, 4), std::string("PK\x03\x04", 4));
}

// The message is the middle of the error output only; the loop adds the command's name before it
// and the line pointing to the help after it.
struct BadCase {
    std::vector<std::string> args;
    std::string message;
};

TEST_F(PiecesCommand, BadArgumentsSayWhyExitTwoAndWriteNothing) {
    const std::string stl = dir_.PathOf("p.stl");
    // Some cases break a rule only in combination. A gap of 2 and a bevel of 1 are each allowed
    // for the unit 5, but together make 3, above 2.495; with marks the default gap of 0.1 and a
    // bevel of 2.5 make 2.6, above 20 / 8 = 2.5.
    const BadCase cases[] = {
        {{}, "wants -o FILE.stl or -o FILE.3mf"},
        {{"-o", dir_.PathOf("p.obj")}, "-o wants a file name ending in .stl or .3mf, not '" + dir_.PathOf("p.obj") + "'"},
        {{"-o", "-"}, "-o wants a file name ending in .stl or .3mf, not '-'"},
        {{"-o", ".stl"}, "-o wants a file name ending in .stl or .3mf, not '.stl'"},
        {{"-o", stl, "--unit", "4.5"}, "--unit wants a decimal number 5..100, not '4.5'"},
        {{"-o", stl, "--unit", "twenty"}, "--unit wants a decimal number 5..100, not 'twenty'"},
        {{"-o", stl, "--gap", "2.5"}, "--gap wants a decimal number 0..2, not '2.5'"},
        {{"-o", stl, "--gap", "-1"}, "--gap wants a decimal number 0..2, not '-1'"},
        {{"-o", stl, "--gap", "0.005"}, "gap must be 0 or from 0.01 to 2 mm, not 0.005"},
        {{"-o", stl, "--bevel", "6"}, "bevel must be 0 or from 0.01 mm to a quarter of the unit (5 mm), not 6"},
        {{"-o", stl, "--unit", "5", "--gap", "2", "--bevel", "1"},
         "gap and bevel together must be at most 2.495 mm, to leave every face a flat middle, not 3"},
        {{"-o", stl, "extra"}, "unexpected operand 'extra'"},
        {{"-o", stl, "--colour"}, "unknown or ambiguous option '--colour'"},
        {{"-o", stl, "--bed", "220"}, "--bed wants WIDTHxDEPTH in millimetres, each 10..10000, not '220'"},
        {{"-o", stl, "--bed", "5x220"}, "--bed's width wants a decimal number 10..10000, not '5'"},
        // One piece alone is larger than the bed: no layout can help.
        {{"-o", stl, "--bed", "50x50"}, "piece 1 lies 59.8 x 39.8 mm, more than the bed of 50 x 50 mm"},
        {{"-o", stl, "--bed", "220\u00d730"}, "piece 0 lies 39.8 x 39.8 mm, more than the bed of 220 x 30 mm"},
        // The pits keep a sixteenth of the unit inside the flat middle of a face.
        {{"-o", stl, "--marks", "--bevel", "2.5"},
         "with marks, gap and bevel together must be at most an eighth of the unit (2.5 mm), to keep the pits inside the "
         "flat of a face, not 2.6"},
        {{"-o", stl, "--unit", "5", "--marks", "--bevel", "0.6"},
         "with marks, gap and bevel together must be at most an eighth of the unit (0.625 mm), to keep the pits inside "
         "the flat of a face, not 0.7"},
        {{"-o", stl, "--marks=7"}, "option --marks takes no value"},
    };
    for (const BadCase& c : cases) {
        std::vector<std::string> words = {"pieces"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        const InProcessOutcome caught = RunPelkInProcess(words);
        EXPECT_EQ(caught.status, 2) << c.message;
        EXPECT_EQ(caught.err, "pelk pieces: " + c.message + "\npelk pieces: run 'pelk pieces --help' for its usage\n");
        EXPECT_EQ(caught.out, "");
        // Checked after every case, as the directory is shared by all of them: the first failure
        // names the case that left a file.
        EXPECT_TRUE(NoFiles()) << c.message;
    }
}

// The pieces laid out on the bed: on one plate where they fit, else on as few as the rows need,
// each plate a file of its own; every piece once, closed, within the bed and on the plate.
TEST_F(PiecesCommand, TheBedTakesThePiecesOnAsManyPlatesAsTheyNeed) {
    struct Case {
        const char* bed;
        std::vector<std::string> files;
        double width, depth;
    };
    // Both the letter x and the multiplication sign are taken between width and depth. The
    // smallest bed has room for one piece at a time, hence seven files.
    const Case cases[] = {
        {"220x220", {"pieces.stl"}, 220, 220},
        {"130\u00d7100", {"pieces-1.stl", "pieces-2.stl"}, 130, 100},
        {"60x60", {"pieces-1.stl", "pieces-2.stl", "pieces-3.stl", "pieces-4.stl", "pieces-5.stl", "pieces-6.stl",
                   "pieces-7.stl"},
         60, 60},
    };
    const double volume = 27 * 20.0 * 20 * 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bed);
        // Emptied before each bed, since the set of names found is compared whole and files from
        // the bed before would count as written.
        fs::remove_all(dir_.Path());
        fs::create_directories(dir_.Path());
        // Without gap and bevel the pieces are whole cubes, so the volumes over all plates must
        // add up to 216000 and a piece lost or laid twice shows.
        const InProcessOutcome caught =
            RunPelkInProcess({"pieces", "-o", dir_.PathOf("pieces.stl"), "--bed", c.bed, "--gap", "0", "--bevel", "0"});
        ASSERT_EQ(caught.status, 0) << caught.err;
        std::set<std::string> written;
        for (const auto& entry : fs::directory_iterator(dir_.Path())) written.insert(entry.path().filename().string());
        // Equal sets, so with several plates a file under the plain, unnumbered name is a failure
        // too.
        EXPECT_EQ(written, std::set<std::string>(c.files.begin(), c.files.end()));
        int parts = 0;
        double total = 0;
        for (const std::string& name : c.files) {
            const Stl stl = ReadStl(ReadFileBytes(dir_.PathOf(name)));
            parts += ClosedParts(stl);
            total += Volume(stl);
            for (const StlTriangle& t : stl.triangles)
                for (const Corner& p : t.corners) {
                    // The slack of a thousandth of a millimetre takes up rounding in the float
                    // corners. Height has a lower bound only, as a bed limits width and depth.
                    EXPECT_GE(p[0], -1e-3) << name;
                    EXPECT_GE(p[1], -1e-3) << name;
                    EXPECT_GE(p[2], -1e-3) << name;
                    EXPECT_LE(p[0], c.width + 1e-3) << name;
                    EXPECT_LE(p[1], c.depth + 1e-3) << name;
                }
        }
        EXPECT_EQ(parts, PieceCount);
        EXPECT_NEAR(total, volume, 1.0);
    }
    // A layout on several plates has nowhere to go on standard output... nor one 3MF file each
    // plate but its own.
    ASSERT_EQ(RunPelkInProcess({"pieces", "-o", dir_.PathOf("set.3mf"), "--bed", "130x100"}).status, 0);
    // The same numbering holds for 3MF: one file for each plate and none under the name that was
    // asked for.
    EXPECT_TRUE(fs::exists(dir_.PathOf("set-1.3mf")));
    EXPECT_TRUE(fs::exists(dir_.PathOf("set-2.3mf")));
    EXPECT_FALSE(fs::exists(dir_.PathOf("set.3mf")));
}

// With --marks every piece k loses k + 1 pits of an eighth of the unit across and a sixteenth
// deep, 28 pits in all, and every file stays closed for admesh and lib3mf.
TEST_F(PiecesCommand, MarkedPiecesStayClosedAndLoseTheirPitsInEitherFormat) {
    // The options leave out --marks, which the test adds itself after a run without it, while the
    // settings already have marks on.
    struct Case {
        std::vector<std::string> options;
        double unit;
        PrintSettings settings;  // with marks
        PrintBed bed;
    };
    // The last case is at the very limit for marks: 0.125 + 0.5 = 0.625, an eighth of the unit 5.
    const Case cases[] = {
        {{}, 20, {20, 0.1, 0.5, true}, {}},
        {{"--unit", "30", "--bed", "400x400"}, 30, {30, 0.1, 0.5, true}, {400, 400}},
        {{"--gap", "0", "--bevel", "0"}, 20, {20, 0, 0, true}, {}},
        {{"--unit", "5", "--bevel", "0.5", "--gap", "0.125"}, 5, {5, 0.125, 0.5, true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const std::string plain = dir_.PathOf("plain.stl"), marked = dir_.PathOf("marked.stl"), threemf = dir_.PathOf("marked.3mf");
        std::vector<std::string> words = {"pieces", "-o", plain};
        words.insert(words.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(RunPelkInProcess(words).status, 0);
        // Place 2 is the file name after "pieces" and "-o", so the same words serve again for the
        // next file; --marks, once added, stays for the 3MF run too.
        words[2] = marked;
        words.push_back("--marks");
        const InProcessOutcome caught = RunPelkInProcess(words);
        ASSERT_EQ(caught.status, 0) << caught.err;
        EXPECT_EQ(caught.err, "");
        const Stl before = ReadStl(ReadFileBytes(plain)), after = ReadStl(ReadFileBytes(marked));
        EXPECT_EQ(ClosedParts(after), PieceCount);
        EXPECT_GT(after.triangles.size(), before.triangles.size());
        // 28 is 1 + 2 + ... + 7. For the unit 20 a pit is 2.5 * 2.5 * 1.25 = 7.8125 cubic mm and
        // all of them 218.75, while the tolerance below is about 0.2, so even one missing pit is
        // noticed.
        const double pits = 28 * (c.unit / 8) * (c.unit / 8) * (c.unit / 16);
        // The corners are single precision: a millionth of the solids' volume.
        EXPECT_NEAR(Volume(after), Volume(before) - pits, 1e-6 * Volume(before));
        ExpectAdmeshFindsNothingToMend(marked);

        words[2] = threemf;
        ASSERT_EQ(RunPelkInProcess(words).status, 0);
        const auto plates = PiecesOnPlates(c.settings, c.bed);
        ASSERT_EQ(plates.size(), 1u);
        Lib3mf model, reader, objects;
        ASSERT_EQ(NMR::lib3mf_createmodel(&model.handle_), LIB3MF_OK);
        ASSERT_EQ(NMR::lib3mf_model_queryreader(model.handle_, "3mf", &reader.handle_), LIB3MF_OK);
        ASSERT_EQ(NMR::lib3mf_reader_readfromfileutf8(reader.handle_, threemf.c_str()), LIB3MF_OK);
        ASSERT_EQ(NMR::lib3mf_model_getmeshobjects(model.handle_, &objects.handle_), LIB3MF_OK);
        int read = 0;
        for (BOOL more = true; NMR::lib3mf_resourceiterator_movenext(objects.handle_, &more) == LIB3MF_OK && more; ++read) {
            Lib3mf mesh;
            ASSERT_EQ(NMR::lib3mf_resourceiterator_getcurrent(objects.handle_, &mesh.handle_), LIB3MF_OK);
            EXPECT_EQ(ObjectName(mesh.handle_), PieceLabel(read));
            // The 3MF's solids are the marked ones.
            DWORD triangles = 0;
            ASSERT_EQ(NMR::lib3mf_meshobject_gettrianglecount(mesh.handle_, &triangles), LIB3MF_OK);
            // Must be an ASSERT, as the next line uses the number as an index into the plate.
            ASSERT_LT(read, PieceCount);
            EXPECT_EQ(triangles, plates.front()[static_cast<std::size_t>(read)].triangles.size()) << PieceLabel(read);
            BOOL closed = false;
            ASSERT_EQ(NMR::lib3mf_meshobject_ismanifoldandoriented(mesh.handle_, &closed), LIB3MF_OK);
            EXPECT_TRUE(closed) << PieceLabel(read);
        }
        EXPECT_EQ(read, PieceCount);
    }
}

// The number goes before the last dot of the file name itself: a dot in a directory's name is no
// ending, and a name without an ending gets the number at its end. The case of the ending is kept.
TEST(PlateFileName, PutsTheNumberBeforeTheEnding) {
    EXPECT_EQ(PlateFileName("pieces.stl", 2), "pieces-2.stl");
    EXPECT_EQ(PlateFileName("a.b/pieces.3MF", 1), "a.b/pieces-1.3MF");
    EXPECT_EQ(PlateFileName("a.b/pieces", 3), "a.b/pieces-3");
}

TEST_F(PiecesCommand, AFileThatCannotBeWrittenSaysSoAndLeavesNothing) {
    // The directory "missing" does not exist. The command must not make it either, since NoFiles
    // below would count it as an entry.
    const std::string file = dir_.PathOf("missing/pieces.3mf");
    const InProcessOutcome caught = RunPelkInProcess({"pieces", "-o", file});
    EXPECT_EQ(caught.status, 2);
    EXPECT_NE(caught.err.find("pelk pieces: cannot write " + file), std::string::npos) << caught.err;
    EXPECT_TRUE(NoFiles());
}

TEST_F(PiecesCommand, HelpNamesEveryOptionWithItsDefaultAndRange) {
    const InProcessOutcome caught = RunPelkInProcess({"pieces", "--help"});
    ASSERT_EQ(caught.status, 0);
    // Ranges and defaults are looked for as the help words them, so changing a limit or a default
    // means changing these texts too.
    for (const char* text : {"--output=FILE", "--unit=MM", "--gap=MM", "--bevel=MM", "--marks", "5..100 (default: 20)",
                             "0.01..2 mm (default: 0.1)", "(default: 0.5)", ".stl", ".3mf"})
        EXPECT_NE(caught.out.find(text), std::string::npos) << text << "\n" << caught.out;
    // The program's general help must name the command as well, or nobody would find it from
    // there.
    const InProcessOutcome program = RunPelkInProcess({"--help"});
    EXPECT_NE(program.out.find("pieces"), std::string::npos);
}

}  // namespace
}  // namespace pelk::test
