#pragma once
// A headless surface bound for as long as one command draws, set up as the viewer's window is
// when it is created: the frustum's planes and the light of its first frame.
#include "render/gl_context.h"
#include "render/headless_window.h"

namespace pelk {

class DrawingSurface {
public:
    // Throws CommandFailure when there is no OpenGL here to draw with.
    DrawingSurface(int width, int height);
    ~DrawingSurface() { DoneGL(context_, window_); }
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    HeadlessWindow& Window() { return window_; }
    const GLContext& Context() const { return context_; }

private:
    HeadlessWindow window_;
    GLContext context_;
};

}  // namespace pelk
