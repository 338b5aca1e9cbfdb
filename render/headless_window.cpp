/*
 * Gives OpenGL a place to draw when there is no screen, and lets the result be read back as bytes.
 * AcquireContext gets the process-wide EGL display, creates a context, makes it current and hands
 * it to a Surface, which builds two framebuffers around it. Drawing goes into the framebuffer at
 * index back_, SwapBuffers exchanges the two roles, and ReadPresented reads the other one.
 * ReleaseContext or the window's destructor ends the Surface and with it the context, so handles
 * given out earlier must not be used after that.
 */
#include "render/headless_window.h"

// Framebuffer objects are not OpenGL 1.1, but the linked OpenGL library exports them.
#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "render/pixel_store.h"

namespace pelk {

namespace {

// One display for the whole process; Mesa counts no references, so it is never terminated
// while another window might still use it.
EGLDisplay SurfacelessDisplay(std::string& failure) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string displayFailure;
    // The first attempt settles the outcome for the process: a failure is remembered and reported
    // again to later callers, not retried.
    static bool tried = false;
    if (!tried) {
        tried = true;
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay candidate = EGL_NO_DISPLAY;
        if (getPlatformDisplay == nullptr)
            displayFailure = "EGL has no eglGetPlatformDisplayEXT";
        else
            candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // Each step runs only while no reason is recorded, so the first failure is the one
        // reported and eglInitialize never sees a missing display.
        if (displayFailure.empty() && candidate == EGL_NO_DISPLAY)
            displayFailure = "no EGL display on Mesa's surfaceless platform";
        EGLint major = 0, minor = 0;
        if (displayFailure.empty() && !eglInitialize(candidate, &major, &minor))
            displayFailure = "eglInitialize failed on the surfaceless display";
        if (displayFailure.empty()) display = candidate;
    }
    // On success this is an empty string, so the caller's reason is overwritten either way.
    failure = displayFailure;
    return display;
}

}  // namespace

// Serves as both halves of a GLContext and owns the EGL context passed to it, but not the display.
// Its GL calls need that context current, so methods that may be called while another is bound go
// through MakeCurrent first.
class HeadlessWindow::Surface final : public DeviceContext, public RenderingContext {
public:
    Surface(EGLDisplay display, EGLContext context, int width, int height)
        : display_(display), context_(context), width_(width), height_(height) {}

    ~Surface() override {
        // Remembered before MakeCurrent changes it, so that destroying this surface leaves another
        // context current if one was.
        const EGLContext previous = eglGetCurrentContext();
        if (MakeCurrent()) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(2, framebuffers_);
            glDeleteRenderbuffers(2, colour_);
            glDeleteRenderbuffers(1, &depth_);
        }
        // EGL puts off destroying a context that is still current, so ours is unbound before
        // eglDestroyContext: to nothing if it was the current one, otherwise back to the previous
        // one.
        if (previous == context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        else
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, previous);
        eglDestroyContext(display_, context_);
    }

    bool MakeCurrent() const {
        // The comparison comes first to skip a needless rebind when the context is already
        // current.
        return eglGetCurrentContext() == context_ ||
               eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }

    // Two colour buffers that take turns as the back buffer (drawn into, with the one depth
    // buffer) and the presented buffer (what the user would see).
    bool CreateBuffers(std::string& failure) {
        glGenFramebuffers(2, framebuffers_);
        glGenRenderbuffers(2, colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32, width_, height_);
        for (int i = 0; i < 2; ++i) {
            glBindRenderbuffer(GL_RENDERBUFFER, colour_[i]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_[i]);
            // Both framebuffers share this depth buffer, which works because just one of them is
            // drawn into at a time.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                failure = "the framebuffer is incomplete";
                return false;
            }
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            // Clearing both gives ReadPresented defined pixels, all zero, even before the first
            // swap.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // The loop leaves the second framebuffer bound, while drawing must start in the one back_
        // names.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[back_]);
        // A window system sets the viewport to the whole client area when the context is first
        // made current; without one, that is ours to do.
        glViewport(0, 0, width_, height_);
        if (glGetError() != GL_NO_ERROR) {
            failure = "OpenGL reported an error while making the framebuffers";
            return false;
        }
        return true;
    }

    // The finished back buffer becomes the presented one, without a copy; the next frame is
    // drawn into the other, which every redraw clears first.
    void SwapBuffers() override {
        if (!MakeCurrent()) return;
        // Flips between 0 and 1: after the first swap back_ is 1, and framebuffer 0 holds the
        // presented frame.
        back_ = 1 - back_;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[back_]);
        ++presentedFrames_;
    }

    std::vector<std::uint8_t> ReadPresented() const {
        const EGLContext previous = eglGetCurrentContext();
        if (!MakeCurrent()) return {};
        // For a 4 x 3 picture a row is 16 bytes and the whole buffer 48.
        const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
        std::vector<std::uint8_t> bottomUp(rowBytes * height_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[1 - back_]);
        {
            const ScopedPixelStore tight(PixelTransfer::Pack);
            glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        }
        // Drawing code expects the back buffer bound for reading as well, as SwapBuffers leaves
        // it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[back_]);
        if (previous != context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, previous);

        // OpenGL counts rows from the bottom; pictures count them from the top.
        std::vector<std::uint8_t> topDown(bottomUp.size());
        // With height 3, rows 0, 1, 2 of the result come from rows 2, 1, 0 of what OpenGL
        // returned.
        for (int y = 0; y < height_; ++y)
            std::memcpy(topDown.data() + rowBytes * y, bottomUp.data() + rowBytes * (height_ - 1 - y), rowBytes);
        return topDown;
    }

    int PresentedFrames() const { return presentedFrames_; }

private:
    EGLDisplay display_;
    EGLContext context_;
    int width_;
    int height_;
    GLuint framebuffers_[2] = {0, 0};
    GLuint colour_[2] = {0, 0};
    GLuint depth_ = 0;
    int back_ = 0;
    int presentedFrames_ = 0;
};

HeadlessWindow::HeadlessWindow(int clientWidth, int clientHeight) : width_(clientWidth), height_(clientHeight) {}

// Defined here, where Surface is a complete type, as the unique_ptr needs to delete it.
HeadlessWindow::~HeadlessWindow() = default;

GLContext HeadlessWindow::AcquireContext() {
    failureReason_.clear();
    if (surface_) {
        failureReason_ = "the window already has a context";
        return {};
    }
    if (width_ < 1 || height_ < 1) {
        failureReason_ = "the client area is empty";
        return {};
    }
    const EGLDisplay display = SurfacelessDisplay(failureReason_);
    if (display == EGL_NO_DISPLAY) return {};
    // EGL creates contexts for the currently bound API, which is OpenGL ES by default, so this
    // must precede eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        failureReason_ = "EGL cannot bind desktop OpenGL";
        return {};
    }

    // Mesa's surfaceless configs offer pbuffers only; a context needs no surface type at all.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1)
        config = EGL_NO_CONFIG_KHR;

    // Fixed-function lighting and immediate mode need the compatibility profile.
    const EGLint compatibility[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                    EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, compatibility);
    // If the profile request is refused, a context with default attributes is tried before giving
    // up.
    if (context == EGL_NO_CONTEXT) context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        failureReason_ = "EGL cannot create a desktop OpenGL context";
        return {};
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // No Surface owns the context yet, so this path must destroy it by hand.
        eglDestroyContext(display, context);
        failureReason_ = "EGL cannot make a context current without a surface";
        return {};
    }
    auto surface = std::make_unique<Surface>(display, context, width_, height_);
    if (!surface->CreateBuffers(failureReason_)) return {};  // the surface releases itself
    // Stored only once complete, so a non-null surface_ has working buffers, and a failed attempt
    // leaves the window free to try again.
    surface_ = std::move(surface);
    return {surface_.get(), surface_.get()};
}

void HeadlessWindow::ReleaseContext(GLContext& context) {
    // A context from elsewhere does not end this window's surface, though the caller's handles are
    // emptied in any case.
    if (surface_ && context.DC == surface_.get()) surface_.reset();
    context = {};
}

std::vector<std::uint8_t> HeadlessWindow::PresentedPixels() const {
    return surface_ ? surface_->ReadPresented() : std::vector<std::uint8_t>{};
}

int HeadlessWindow::PresentedFrameCount() const { return surface_ ? surface_->PresentedFrames() : 0; }

}  // namespace pelk
