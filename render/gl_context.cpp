#include "render/gl_context.h"

#include <GL/gl.h>

namespace pelk {

GLContext InitGL(GLWindow& window, float zNear, float zFar) {
    const GLContext context = window.AcquireContext();
    if (context.IsEmpty()) return {};
    // The projection matrix stays the current matrix for the whole run: every later transform
    // is pushed onto it above this frustum, and it is never loaded again.
    glMatrixMode(GL_PROJECTION);
    const int width = window.ClientWidth();
    const double aspect = width > 0 ? double(window.ClientHeight()) / double(width) : 1.0;
    glFrustum(-1.0, 1.0, -aspect, aspect, zNear, zFar);
    return context;
}

void DoneGL(GLContext& context, GLWindow& window) {
    if (!context.IsEmpty()) window.ReleaseContext(context);
    context = {};
}

}  // namespace pelk
