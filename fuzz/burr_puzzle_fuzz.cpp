// Any bytes as a puzzle of the burr designers' program, plain and packed with gzip: either a
// FigureError, or figures of 27 different cells each, every skipped problem with its reason, and
// every figure written back as a puzzle reading as the same cells moved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <zlib.h>

#include "formats/burr_puzzle.h"
#include "model/errors.h"
#include "model/figure.h"

namespace {

using namespace pelk;

// Unlike assert, this still checks when NDEBUG is defined, and the abort is what the fuzzer
// reports as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Only FigureError is caught, so any other exception escapes and ends the run as a finding.
void Check(std::string_view bytes) {
    FigureFileRead read;
    try {
        read = ReadBurrPuzzle(bytes);
    } catch (const FigureError& e) {
        Require(e.Line() == 0 && e.what()[0] != '\0');
        return;
    }
    Require(!read.figures.empty());
    for (const SkippedFigure& skipped : read.skipped) Require(!skipped.reason.empty());
    for (const ReadFigure& figure : read.figures) {
        Require(figure.cells.size() == FigureCellCount && figure.figure.has_value());
        const FigureFileRead back = ReadBurrPuzzle(WriteBurrPuzzle(*figure.figure, figure.id, figure.name, false));
        Require(back.figures.size() == 1);
        const Figure& again = *back.figures.front().figure;
        // The shift is taken from the first cells and must then hold for every index, so the order
        // of the cells is checked too. If (2,0,1) comes back as (0,0,0), each cell must have moved
        // by (-2,0,-1).
        const int dx = again.cells[0].x - figure.figure->cells[0].x, dy = again.cells[0].y - figure.figure->cells[0].y,
                  dz = again.cells[0].z - figure.figure->cells[0].z;
        for (std::size_t i = 0; i < again.cells.size(); ++i)
            Require(again.cells[i] == FigureCell{figure.figure->cells[i].x + dx, figure.figure->cells[i].y + dy,
                                                 figure.figure->cells[i].z + dz});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (!IsGzip(bytes)) {
        // compressBound allows for zlib's own wrapper; the extra 32 bytes leave room for the
        // larger gzip header and trailer.
        std::string packed(compressBound(static_cast<uLong>(size)) + 32, '\0');
        z_stream stream{};
        // Adding 16 to the window bits of 15 asks zlib for a gzip wrapper. If the setup fails, the
        // plain bytes have already been checked.
        if (deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return 0;
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = static_cast<uInt>(packed.size());
        // The buffer holds the worst case, so a single call with Z_FINISh can complete the stream.
        const int status = deflate(&stream, Z_FINISH);
        // Cuts the unused zero bytes off the end, which would otherwise follow the gzip data into
        // the reader.
        packed.resize(stream.total_out);
        deflateEnd(&stream);
        if (status == Z_STREAM_END) Check(packed);
    }
    return 0;
}
