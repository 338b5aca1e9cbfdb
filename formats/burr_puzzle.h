#pragma once
// Puzzles of the burr designers' program (*.xmpuzzle): XML, usually gzip-compressed.
//
//   <puzzle version="2">
//     <gridType type="0"/>                     cubes; any other grid is refused
//     <shapes>
//       <voxel x="3" y="3" z="3" type="0" name="...">#__#...</voxel>
//     </shapes>                                each cell '_' empty, '#' filled or '+' variable,
//     <problems>                               perhaps followed by a colour number; x fastest,
//       <problem name="...">                   then y (to the back), then z (0 the bottom)
//         <shapes><shape id="0" count="1"/>...</shapes>
//         <result id="7"/>
//       </problem>
//     </problems>
//   </puzzle>
//
// A problem whose pieces are our seven, each once, and whose result has 27 filled cells and no
// variable one, is a figure; any other problem is skipped with the reason.
#include <string>
#include <string_view>

#include "formats/figure_file_read.h"
#include "model/figure.h"

namespace pelk {

// Whether the bytes begin as gzip data does.
bool IsGzip(std::string_view bytes);

// The figures of a puzzle, gzip-compressed or plain; a figure's id is its problem's name, or
// "problem N" (from 1) for a problem without one. Throws FigureError (no line) when no figure
// can be read: the data or the XML is broken, the grid is not of cubes, or no problem is a figure
// (the reason of the first problem skipped, which names a shape that is not one of our pieces).
FigureFileRead ReadBurrPuzzle(std::string_view bytes);

// The figure as a puzzle of the seven pieces (shapes 0..6, named V L T Z A B P) and the figure as
// the result (shape 7, named after the figure), one problem named after the figure's id.
// Compressed with gzip unless plain.
std::string WriteBurrPuzzle(const Figure& figure, std::string_view id, std::string_view name, bool compressed = true);

}  // namespace pelk
