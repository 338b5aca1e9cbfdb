#pragma once
// Scoped forms of the OpenGL state a frame must undo on every path, failures included, so that a
// redraw that throws leaves the same state as one that completes.
#include <GL/gl.h>

namespace pelk {

// Pushes the current matrix now and pops it at the end of the scope.
class ScopedMatrix {
public:
    ScopedMatrix() { glPushMatrix(); }
    ~ScopedMatrix() { glPopMatrix(); }
    ScopedMatrix(const ScopedMatrix&) = delete;
    ScopedMatrix& operator=(const ScopedMatrix&) = delete;
};

// Enables a capability now and disables it at the end of the scope.
class ScopedEnable {
public:
    explicit ScopedEnable(GLenum capability) : capability_(capability) { glEnable(capability_); }
    ~ScopedEnable() { glDisable(capability_); }
    ScopedEnable(const ScopedEnable&) = delete;
    ScopedEnable& operator=(const ScopedEnable&) = delete;

private:
    GLenum capability_;
};

}  // namespace pelk
