#include "render/widget_window.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPalette>
#include <QSurfaceFormat>

namespace pelk {

namespace {

GLuint NewRenderbuffer(QOpenGLExtraFunctions& gl, GLenum format, int width, int height) {
    GLuint renderbuffer = 0;
    gl.glGenRenderbuffers(1, &renderbuffer);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return renderbuffer;
}

}  // namespace

// Presenting is the window's business; the device only forwards to it.
class WidgetWindow::Device : public DeviceContext {
public:
    explicit Device(WidgetWindow& window) : window_(window) {}
    void SwapBuffers() override { window_.Present(); }

private:
    WidgetWindow& window_;
};

// The widget's own context does the work; this only marks that the surface is bound.
class WidgetWindow::Rendering : public RenderingContext {};

WidgetWindow::WidgetWindow(QWidget* parent) : QOpenGLWidget(parent) {
    // The drawing is immediate mode with the fixed-function pipeline.
    QSurfaceFormat surface = format();
    surface.setProfile(QSurfaceFormat::CompatibilityProfile);
    setFormat(surface);
}

WidgetWindow::~WidgetWindow() {
    if (backFramebuffer_ != 0 || frontFramebuffer_ != 0) {
        makeCurrent();
        DeleteFramebuffers();
        doneCurrent();
    }
}

int WidgetWindow::ClientWidth() const { return width(); }
int WidgetWindow::ClientHeight() const { return height(); }

GLContext WidgetWindow::AcquireContext() {
    if (!isValid() || device_) return {};
    const qreal ratio = devicePixelRatioF();
    const int frameWidth = static_cast<int>(width() * ratio);
    const int frameHeight = static_cast<int>(height() * ratio);
    if (frameWidth <= 0 || frameHeight <= 0) return {};

    makeCurrent();
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    // The widget's own framebuffer offers 24 depth bits at most, hence a back buffer of ours.
    backColour_ = NewRenderbuffer(gl, GL_RGBA8, frameWidth, frameHeight);
    backDepth_ = NewRenderbuffer(gl, GL_DEPTH_COMPONENT32, frameWidth, frameHeight);
    gl.glGenFramebuffers(1, &backFramebuffer_);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backColour_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, backDepth_);
    bool complete = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    frontColour_ = NewRenderbuffer(gl, GL_RGBA8, frameWidth, frameHeight);
    gl.glGenFramebuffers(1, &frontFramebuffer_);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, frontFramebuffer_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frontColour_);
    complete = complete && gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);

    if (!complete) {
        DeleteFramebuffers();
        doneCurrent();
        return {};
    }
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glViewport(0, 0, frameWidth_, frameHeight_);
    device_ = std::make_unique<Device>(*this);
    rendering_ = std::make_unique<Rendering>();
    return {device_.get(), rendering_.get()};
}

void WidgetWindow::ReleaseContext(GLContext& context) {
    if (isValid() && (backFramebuffer_ != 0 || frontFramebuffer_ != 0)) {
        makeCurrent();
        DeleteFramebuffers();
        doneCurrent();
    }
    device_.reset();
    rendering_.reset();
    presented_ = false;
    context = {};
    update();
}

bool WidgetWindow::BeginFrame() {
    if (!isValid() || backFramebuffer_ == 0) {
        // A redraw without a surface must not land in some other widget's context.
        if (QOpenGLContext* current = QOpenGLContext::currentContext()) current->doneCurrent();
        return false;
    }
    makeCurrent();
    // Painting binds the widget's framebuffer and sets its viewport; the frame is ours.
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glViewport(0, 0, frameWidth_, frameHeight_);
    return true;
}

void WidgetWindow::Present() {
    if (!isValid() || backFramebuffer_ == 0) return;
    if (QOpenGLContext::currentContext() != context()) makeCurrent();
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, backFramebuffer_);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontFramebuffer_);
    gl.glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, frameWidth_, frameHeight_, GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    presented_ = true;
    update();
}

QImage WidgetWindow::PresentedFrame() {
    if (!presented_ || !isValid() || frontFramebuffer_ == 0) return {};
    makeCurrent();
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    QImage frame(frameWidth_, frameHeight_, QImage::Format_RGBX8888);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, frontFramebuffer_);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glReadPixels(0, 0, frameWidth_, frameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    // The scene clears to transparent black; the frame as shown is opaque.
    for (int y = 0; y < frameHeight_; ++y) {
        uchar* row = frame.scanLine(y);
        for (int x = 0; x < frameWidth_; ++x) row[4 * x + 3] = 0xff;
    }
    // OpenGL counts rows from the bottom.
    return frame.mirrored();
}

void WidgetWindow::paintGL() {
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    const GLuint target = defaultFramebufferObject();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (!presented_ || frontFramebuffer_ == 0) {
        // Before the first frame the surface looks like the rest of the window.
        const QColor face = palette().color(QPalette::Button);
        gl.glClearColor(face.redF(), face.greenF(), face.blueF(), 1.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // Beyond the frame (the window grew after the surface was made) the scene's black shows.
    gl.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    // The frame keeps its place at the bottom left, where its viewport was.
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, frontFramebuffer_);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    gl.glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, frameWidth_, frameHeight_, GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
    // The scene clears to transparent black; what the widget shows must be opaque.
    gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void WidgetWindow::DeleteFramebuffers() {
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    gl.glDeleteFramebuffers(1, &backFramebuffer_);
    gl.glDeleteFramebuffers(1, &frontFramebuffer_);
    gl.glDeleteRenderbuffers(1, &backColour_);
    gl.glDeleteRenderbuffers(1, &backDepth_);
    gl.glDeleteRenderbuffers(1, &frontColour_);
    backFramebuffer_ = backColour_ = backDepth_ = frontFramebuffer_ = frontColour_ = 0;
    frameWidth_ = frameHeight_ = 0;
}

}  // namespace pelk
