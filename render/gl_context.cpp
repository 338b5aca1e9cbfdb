#include "render/gl_context.h"

#include <GL/gl.h>

#include "render/view_settings.h"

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

FrustumHalves FrustumHalvesFor(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Compared in whole numbers, so that the viewer's own shape takes the first branch exactly.
    if (static_cast<long long>(width) * DefaultViewHeight <= static_cast<long long>(height) * DefaultViewWidth)
        return {1.0, double(height) / double(width)};
    return {double(width) * DefaultViewHeight / (double(height) * DefaultViewWidth),
            double(DefaultViewHeight) / double(DefaultViewWidth)};
}

void LoadFrustum(int width, int height, float zNear, float zFar) {
    const FrustumHalves halves = FrustumHalvesFor(width, height);
    glLoadIdentity();
    glFrustum(-halves.across, halves.across, -halves.high, halves.high, zNear, zFar);
}

void DoneGL(GLContext& context, GLWindow& window) {
    if (!context.IsEmpty()) window.ReleaseContext(context);
    context = {};
}

}  // namespace pelk
