#include "render/gl_context.h"

#include <GL/gl.h>

namespace pelk {

GLContext InitGL(GLWindow& window, float zNear, float zFar) {
    const GLContext context = window.AcquireContext();
    if (context.IsEmpty()) return {};
    // The projection matrix stays the current matrix for the whole run: every later transform
    // is pushed onto it above this frustum, and only a frame of another size loads it again.
    glMatrixMode(GL_PROJECTION);
    LoadFrustum(window.ClientWidth(), window.ClientHeight(), zNear, zFar);
    return context;
}

void LoadFrustum(int width, int height, float zNear, float zFar) {
    const double aspect = width > 0 ? double(height) / double(width) : 1.0;
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -aspect, aspect, zNear, zFar);
}

void DoneGL(GLContext& context, GLWindow& window) {
    if (!context.IsEmpty()) window.ReleaseContext(context);
    context = {};
}

}  // namespace pelk
