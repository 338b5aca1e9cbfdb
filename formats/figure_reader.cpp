/*
 * Turns the bytes of a file into figures by choosing one format and handing everything to the
 * reader for it. Gzip or XML content decides before the name is looked at; after that, name
 * endings and marks in the text are tried in a fixed order, and the .soma reader takes what is
 * left. A path is first read whole into memory, so the choice and the readers work on bytes alone.
 */
#include "formats/figure_reader.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "formats/burr_puzzle.h"
#include "formats/collector_notation.h"
#include "formats/figure_reason.h"
#include "formats/html_text.h"
#include "formats/soma_file.h"
#include "formats/text_lines.h"
#include "model/errors.h"
#include "model/system_reason.h"

namespace pelk {

namespace {

bool BeginsAsXml(std::string_view bytes) {
    // A UTF-8 byte order mark is three bytes long and would otherwise hide the XML opening behind
    // it.
    std::size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r')) ++at;
    const std::string_view rest = bytes.substr(at);
    return rest.starts_with("<?xml") || rest.starts_with("<puzzle");
}

bool HasNotationLine(std::string_view bytes) {
    // Only a mark at the very start or right after a line end counts, so "see /SOMA042" within a
    // sentence does not make a text notation.
    for (std::size_t at = bytes.find("/SOMA"); at != std::string_view::npos; at = bytes.find("/SOMA", at + 1))
        if (at == 0 || bytes[at - 1] == '\n' || bytes[at - 1] == '\r') return true;
    return false;
}

}  // namespace

FigureFormat FormatOfFigureFile(std::string_view bytes, std::string_view fileName) {
    if (IsGzip(bytes) || BeginsAsXml(bytes)) return FigureFormat::Burr;
    const std::string extension = ExtensionOf(fileName);
    if (extension == ".soma") return FigureFormat::Soma;
    if (extension == ".xmpuzzle") return FigureFormat::Burr;
    // Asked before the notation, because a page can itself hold lines beginning with "/SOMA" and
    // needs its tags taken out first.
    if (extension == ".htm" || extension == ".html" || LooksLikeHtml(bytes)) return FigureFormat::Html;
    if (extension == ".som" || HasNotationLine(bytes)) return FigureFormat::Notation;
    return FigureFormat::Soma;
}

FigureFileRead ReadFigures(std::string_view bytes, std::string_view fileName) {
    switch (FormatOfFigureFile(bytes, fileName)) {
    case FigureFormat::Burr: return ReadBurrPuzzle(bytes);
    case FigureFormat::Html: return ReadCollectorNotationLines(TextOfHtml(bytes));
    case FigureFormat::Notation: return ReadCollectorNotation(bytes);
    case FigureFormat::Soma: break;
    }
    return ReadSomaFile(bytes, fileName);
}

FigureFileRead ReadFigureFile(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw FileOpenError(path, SystemReason(errno));
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, n);
        // Checked after each chunk, so memory passes the limit by at most one buffer; a file of
        // exactly 64 MiB is still accepted.
        if (bytes.size() > MaxFigureFileBytes) throw FigureFileError({FigureReasonKind::FileTooLarge, {}, FigureReasonKind::Unknown, {}}, "a file of figures is at most 64 MiB");
    }
    // fread gives 0 at the end and on an error alike; without this test a file cut short by an
    // error would be read as complete.
    if (std::ferror(file.get())) throw FileReadError(path, SystemReason(errno));
    return ReadFigures(bytes, path);
}

}  // namespace pelk
