#pragma once
// Our own small layer in place of the window system's device and rendering contexts.
// A window that can carry OpenGL implements GLWindow; InitGL binds a context on it and sets the
// one projection all drawing uses; presenting makes the finished back buffer what the user sees.

namespace pelk {

// The window side of a bound context: where frames go when they are presented.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;
    // Copies the finished back buffer to what the user sees.
    virtual void SwapBuffers() = 0;
};

// Opaque handle of a rendering context made by a back end.
class RenderingContext {
public:
    virtual ~RenderingContext() = default;
};

// Both null when the window has no drawing surface.
struct GLContext {
    DeviceContext* DC = nullptr;
    RenderingContext* RC = nullptr;
    bool IsEmpty() const { return DC == nullptr || RC == nullptr; }
};

// What a window offers InitGL and DoneGL: its client size, and making, binding and releasing a
// double-buffered RGBA surface (8 bits a channel) with a 32-bit depth buffer and no stencil.
class GLWindow {
public:
    virtual ~GLWindow() = default;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Null handles on failure, with nothing left acquired.
    virtual GLContext AcquireContext() = 0;
    virtual void ReleaseContext(GLContext& context) = 0;
};

// Binds a context on window and loads the frustum of its client area (LoadFrustum) on the
// projection matrix, which stays the current matrix. Reports nothing; an empty context on failure.
GLContext InitGL(GLWindow& window, float zNear, float zFar);

// The frustum's half width and half height at the near plane for a client area of width x height.
// An area of the viewer's shape or narrower keeps ±1 across and a = height / width up and down; a
// wider one keeps the viewer's height share (570 / 801) and widens instead, so that the picture
// scales with min(width / 801, height / 570) and what fits the viewer's frame fits every frame.
// 1 and 1 for an area with no size.
struct FrustumHalves {
    double across = 1.0;
    double high = 1.0;
};
FrustumHalves FrustumHalvesFor(int width, int height);

// Replaces the base of the projection stack with glFrustum(-across, across, -high, high, zNear,
// zFar) of FrustumHalvesFor(width, height).
void LoadFrustum(int width, int height, float zNear, float zFar);

// Unbinds and releases; harmless on an empty context. Leaves context empty.
void DoneGL(GLContext& context, GLWindow& window);

}  // namespace pelk
