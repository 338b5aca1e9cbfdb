#pragma once
// The text a web page shows, line by line, each line with its number in the page's source: tags
// taken out (a line break, paragraph, heading, row or list item ends a line), scripts, styles and
// comments dropped, character references put back. The page's bytes are UTF-8 when valid, else
// Latin-1.
#include <vector>
#include <string_view>

#include "formats/collector_notation.h"

namespace pelk {

std::vector<NumberedLine> TextOfHtml(std::string_view bytes);

// Whether the bytes look like a web page: a doctype or an <html>, <head>, <body> or <pre> tag.
bool LooksLikeHtml(std::string_view bytes);

}  // namespace pelk
