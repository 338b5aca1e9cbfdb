#include "cli/io/html_page.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/share/page_assets.h"
#include "model/tables.h"
// Header-only numbers of the viewer's picture; pelk links no drawing code for them.
#include "render/assembly_view.h"
#include "render/cube_drawing.h"
#include "render/legend_drawing.h"
#include "render/scene.h"
#include "render/solution_drawing.h"
#include "render/view_settings.h"

namespace pelk {

namespace {

using Json = nlohmann::json;

// OpenGL's own light model ambient, which the viewer leaves as it is and so lights with.
constexpr float GlGlobalAmbient = 0.2f;

// The legend's number stands this far left of its entry's first cube, in legend units.
constexpr float LegendNumberLeft = 1.6f;

Json Triple(const Vec3f& v) { return Json::array({v.x, v.y, v.z}); }

// Cells as the scene draws them, flat: x, the layer (up), then the row (into the picture).
Json DrawnCells(const std::vector<FigureCell>& cells) {
    Json flat = Json::array();
    for (const FigureCell& c : cells) {
        flat.push_back(c.x);
        flat.push_back(c.z);
        flat.push_back(c.y);
    }
    return flat;
}

Json DrawnPieces(const PlacedPieces& pieces) {
    Json all = Json::array();
    for (const auto& cells : pieces.cells) all.push_back(DrawnCells(cells));
    return all;
}

std::vector<FigureCell> ShapeOf(const PlacedPieces& pieces) {
    std::vector<FigureCell> shape;
    for (const auto& cells : pieces.cells) shape.insert(shape.end(), cells.begin(), cells.end());
    return shape;
}

// Each legend entry as DrawPiece draws the piece's first row: its first cube at the origin, each
// next one a step vector on.
Json LegendPieces() {
    Json pieces = Json::array();
    for (int k = 0; k < PieceCount; ++k) {
        const OrientationRow& row = OrientationTable[static_cast<std::size_t>(PieceFirstRow[static_cast<std::size_t>(k)])];
        Json flat = Json::array({0.0f, 0.0f, 0.0f});
        Vec3f at{0.0f, 0.0f, 0.0f};
        for (const std::int32_t step : {row.s1, row.s2, row.s3}) {
            const Vec3f& v = StepVectors[static_cast<std::size_t>(step)];
            at = {at.x + v.x, at.y + v.y, at.z + v.z};
            flat.push_back(at.x);
            flat.push_back(at.y);
            flat.push_back(at.z);
        }
        pieces.push_back(flat);
    }
    return pieces;
}

Json PageData(const SharedFigure& figure) {
    Json colours = Json::array();
    for (const Vec3f& c : PieceColours) colours.push_back(Triple(c));
    Json solutions = Json::array();
    for (const SharedSolution& s : figure.solutions) {
        Json order = Json::array();
        for (const std::int8_t piece : s.build.order.pieces) order.push_back(piece);
        solutions.push_back({{"label", s.label},
                             {"pieces", DrawnPieces(s.pieces)},
                             {"standing", DrawnPieces(s.build.standing)},
                             {"shape", DrawnCells(ShapeOf(s.pieces))},
                             {"standingShape", DrawnCells(ShapeOf(s.build.standing))},
                             {"order", order},
                             {"advice", s.build.IsTurned() ? std::string(StanceAdvice(s.build.stance)) : std::string()}});
    }
    return {
        {"name", figure.name},
        {"described", figure.described},
        {"colours", colours},
        {"shapeColour", Triple(ShapeColour)},
        {"edgeShare", EdgeShare},
        {"light", {{"ambient", DefaultLightAmbient}, {"position", DefaultLightPosition}, {"globalAmbient", GlGlobalAmbient}}},
        {"frame",
         {{"near", NearPlane},
          {"far", FarPlane},
          {"depth", SceneDepth},
          {"width", DefaultViewWidth},
          {"height", DefaultViewHeight},
          {"angles", {DefaultAngleX, DefaultAngleY, DefaultAngleZ}},
          {"arrival", ArrivalHeight}}},
        {"legend",
         {{"scale", LegendScale},
          {"left", LegendLeft},
          {"top", LegendTop},
          {"spacing", LegendSpacing},
          {"numberLeft", LegendNumberLeft},
          {"dimmed", DimmedShare},
          {"pieces", LegendPieces()}}},
        {"solutions", solutions},
    };
}

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Text that may stand inside a script element: no "</" that could end it early.
std::string ScriptSafe(std::string text) {
    for (std::size_t at = text.find("</"); at != std::string::npos; at = text.find("</", at + 3))
        text.replace(at, 2, "<\\/");
    return text;
}

// Text that may stand inside an HTML comment.
std::string CommentSafe(std::string text) {
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at))
        text.replace(at, 2, "- -");
    return text;
}

}  // namespace

std::string Base64(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string EncodeSharePage(const SharedFigure& figure) {
    const std::string data = ScriptSafe(PageData(figure).dump(-1, ' ', false, Json::error_handler_t::replace));
    const std::array<std::pair<std::string_view, std::string>, 5> fills = {{
        {"{{TITLE}}", HtmlEscaped(figure.name)},
        {"{{LICENCE}}", CommentSafe(std::string(ThreeLicenceNotice()))},
        {"{{THREE}}", Base64(ThreeGzip())},
        {"{{DATA}}", data},
        {"{{SCRIPT}}", ScriptSafe(std::string(PageScript()))},
    }};
    // Each place is filled once, in the template's order, so that nothing filled in is read again.
    const std::string_view page = PageTemplate();
    std::string out;
    std::size_t from = 0;
    for (const auto& [mark, text] : fills) {
        const std::size_t at = page.find(mark, from);
        if (at == std::string_view::npos) continue;
        out.append(page.substr(from, at - from));
        out += text;
        from = at + mark.size();
    }
    out.append(page.substr(from));
    return out;
}

}  // namespace pelk
