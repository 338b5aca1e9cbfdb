#pragma once
// What the shared page is made of besides its data, held in pelk itself so that the page it
// writes needs nothing else: the page's own template and script, the 3D library as the Debian
// package installs it (gzip-compressed at build time), and that library's licence notice.
#include <string_view>

namespace pelk {

std::string_view PageTemplate();      // page.html, with the places the writer fills in
std::string_view PageScript();        // page.js
std::string_view ThreeGzip();         // three.min.js, gzip-compressed
std::string_view ThreeLicenceNotice();

}  // namespace pelk
