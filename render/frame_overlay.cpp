#include "render/frame_overlay.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

namespace pelk {

void DrawOverlayPixels(const OverlayPixels& overlay, int frameHeight) {
    if (overlay.width <= 0 || overlay.height <= 0 ||
        overlay.rgba.size() != static_cast<std::size_t>(overlay.width) * static_cast<std::size_t>(overlay.height) * 4)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    // The frame's alpha is kept as it was: only its colour takes the overlay.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The window position counts rows from the bottom; rows given top first are drawn downwards
    // from the overlay's top row.
    glWindowPos2i(overlay.left, frameHeight - overlay.top);
    glPixelZoom(1.0f, -1.0f);
    glDrawPixels(overlay.width, overlay.height, GL_RGBA, GL_UNSIGNED_BYTE, overlay.rgba.data());
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace pelk
