#include "render/widget_window.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPalette>
#include <QSurfaceFormat>

#include <array>
#include <cstddef>

#include "render/pixel_store.h"

namespace pelk {

namespace {

GLint Integer(QOpenGLExtraFunctions& gl, GLenum name) {
    GLint value = 0;
    gl.glGetIntegerv(name, &value);
    return value;
}

// The framebuffers bound for reading and for drawing, put back at the end of the scope.
class ScopedFramebufferBindings {
public:
    explicit ScopedFramebufferBindings(QOpenGLExtraFunctions& gl)
        : gl_(gl), read_(Integer(gl, GL_READ_FRAMEBUFFER_BINDING)), draw_(Integer(gl, GL_DRAW_FRAMEBUFFER_BINDING)) {}
    ~ScopedFramebufferBindings() {
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    }
    ScopedFramebufferBindings(const ScopedFramebufferBindings&) = delete;
    ScopedFramebufferBindings& operator=(const ScopedFramebufferBindings&) = delete;

private:
    QOpenGLExtraFunctions& gl_;
    GLint read_, draw_;
};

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
    // The base class destroys the context after this body; by then there is nothing of ours to
    // release, and nothing of ours to call.
    disconnect(contextLoss_);
    if (isValid() && (backFramebuffer_ != 0 || frontFramebuffer_ != 0)) {
        makeCurrent();
        DeleteFramebuffers();
        doneCurrent();
    }
}

int WidgetWindow::ClientWidth() const { return width(); }
int WidgetWindow::ClientHeight() const { return height(); }

GLContext WidgetWindow::AcquireContext() {
    if (!isValid() || device_) return {};
    const int frameWidth = DeviceSize().width();
    const int frameHeight = DeviceSize().height();
    if (frameWidth <= 0 || frameHeight <= 0) return {};

    makeCurrent();
    if (!MakeFramebuffers(frameWidth, frameHeight)) {
        doneCurrent();
        return {};
    }
    device_ = std::make_unique<Device>(*this);
    rendering_ = std::make_unique<Rendering>();
    return {device_.get(), rendering_.get()};
}

bool WidgetWindow::MakeFramebuffers(int width, int height) {
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    // The widget's own framebuffer offers 24 depth bits at most, hence a back buffer of ours.
    backColour_ = NewRenderbuffer(gl, GL_RGBA8, width, height);
    backDepth_ = NewRenderbuffer(gl, GL_DEPTH_COMPONENT32, width, height);
    gl.glGenFramebuffers(1, &backFramebuffer_);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backColour_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, backDepth_);
    bool complete = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    frontColour_ = NewRenderbuffer(gl, GL_RGBA8, width, height);
    gl.glGenFramebuffers(1, &frontFramebuffer_);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, frontFramebuffer_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frontColour_);
    complete = complete && gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);

    if (!complete) {
        DeleteFramebuffers();
        return false;
    }
    frameWidth_ = width;
    frameHeight_ = height;
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glViewport(0, 0, frameWidth_, frameHeight_);
    return true;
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
    surfaceLost_ = false;
    keptFrame_ = {};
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

QSize WidgetWindow::DeviceSize() const {
    // Rounded as the widget's own framebuffer is, so the frame covers it exactly.
    return size() * devicePixelRatioF();
}

bool WidgetWindow::event(QEvent* event) {
    const bool handled = QOpenGLWidget::event(event);
    if ((event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal) && FitFramebuffers())
        emit FrameResized();
    return handled;
}

bool WidgetWindow::FitFramebuffers() {
    const QSize size = DeviceSize();
    if (!isValid() || backFramebuffer_ == 0 || size.isEmpty() || size == QSize(frameWidth_, frameHeight_)) return false;
    makeCurrent();
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    gl.glBindRenderbuffer(GL_RENDERBUFFER, backColour_);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
    gl.glBindRenderbuffer(GL_RENDERBUFFER, backDepth_);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32, size.width(), size.height());

    // The last frame stays on show, stretched, until the next one is presented (or for good when
    // the line shown cannot be drawn again).
    const GLuint oldFramebuffer = frontFramebuffer_, oldColour = frontColour_;
    frontColour_ = NewRenderbuffer(gl, GL_RGBA8, size.width(), size.height());
    gl.glGenFramebuffers(1, &frontFramebuffer_);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, frontFramebuffer_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frontColour_);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (presented_) {
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, oldFramebuffer);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontFramebuffer_);
        gl.glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, size.width(), size.height(), GL_COLOR_BUFFER_BIT,
                             GL_LINEAR);
    }
    gl.glDeleteFramebuffers(1, &oldFramebuffer);
    gl.glDeleteRenderbuffers(1, &oldColour);

    frameWidth_ = size.width();
    frameHeight_ = size.height();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glViewport(0, 0, frameWidth_, frameHeight_);
    update();
    return true;
}

void WidgetWindow::Present() {
    if (!isValid() || backFramebuffer_ == 0) return;
    if (QOpenGLContext::currentContext() != context()) makeCurrent();
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    {
        const ScopedFramebufferBindings bindings(gl);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, backFramebuffer_);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontFramebuffer_);
        gl.glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, frameWidth_, frameHeight_, GL_COLOR_BUFFER_BIT,
                             GL_NEAREST);
    }
    presented_ = true;
    update();
}

QImage WidgetWindow::PresentedFrame() {
    if (!presented_ || !isValid() || frontFramebuffer_ == 0) return {};
    makeCurrent();
    QImage frame = ReadFront();
    // The scene clears to transparent black; the frame as shown is opaque.
    for (int y = 0; y < frame.height(); ++y) {
        uchar* row = frame.scanLine(y);
        for (int x = 0; x < frame.width(); ++x) row[4 * x + 3] = 0xff;
    }
    // OpenGL counts rows from the bottom.
    return frame.mirrored();
}

QImage WidgetWindow::ReadFront() {
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    QImage frame(frameWidth_, frameHeight_, QImage::Format_RGBX8888);
    const ScopedFramebufferBindings bindings(gl);
    const ScopedPixelStore tight(PixelTransfer::Pack);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, frontFramebuffer_);
    // Rows of 4-byte pixels fill a QImage's 4-aligned lines exactly.
    gl.glReadPixels(0, 0, frameWidth_, frameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    return frame;
}

void WidgetWindow::WriteFront(const QImage& bottomUp) {
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    const ScopedFramebufferBindings bindings(gl);
    const GLint boundTexture = Integer(gl, GL_TEXTURE_BINDING_2D);
    GLuint texture = 0, source = 0;
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    {
        const ScopedPixelStore tight(PixelTransfer::Unpack);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bottomUp.width(), bottomUp.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        bottomUp.constBits());
    }
    gl.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    gl.glGenFramebuffers(1, &source);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontFramebuffer_);
    gl.glBlitFramebuffer(0, 0, bottomUp.width(), bottomUp.height(), 0, 0, bottomUp.width(), bottomUp.height(),
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.glDeleteFramebuffers(1, &source);
    gl.glDeleteTextures(1, &texture);
}

void WidgetWindow::initializeGL() {
    // A new context: the first, or one that replaces a context that went away.
    disconnect(contextLoss_);
    contextLoss_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ContextAboutToGo(); },
                           Qt::DirectConnection);
    if (surfaceLost_) RenewSurface();
}

void WidgetWindow::ContextAboutToGo() {
    if (backFramebuffer_ == 0 && frontFramebuffer_ == 0) return;
    // Still valid while this signal is delivered: the last moment to read from it and free our part.
    makeCurrent();
    QOpenGLExtraFunctions& gl = *context()->extraFunctions();
    matrixMode_ = Integer(gl, GL_MATRIX_MODE);
    gl.glGetFloatv(GL_PROJECTION_MATRIX, projection_.data());
    gl.glGetFloatv(GL_MODELVIEW_MATRIX, modelView_.data());
    keptFrame_ = presented_ ? ReadFront() : QImage();
    const int width = frameWidth_, height = frameHeight_;
    DeleteFramebuffers();
    frameWidth_ = width;
    frameHeight_ = height;
    surfaceLost_ = device_ != nullptr;
    doneCurrent();
}

void WidgetWindow::RenewSurface() {
    surfaceLost_ = false;
    if (!MakeFramebuffers(frameWidth_, frameHeight_)) {
        // Nothing to draw on: redraws find no surface, as before the first context.
        presented_ = false;
        keptFrame_ = {};
        return;
    }
    // A frame starts from the matrices the old context held when the last one ended.
    ::glMatrixMode(GL_PROJECTION);
    ::glLoadMatrixf(projection_.data());
    ::glMatrixMode(GL_MODELVIEW);
    ::glLoadMatrixf(modelView_.data());
    ::glMatrixMode(static_cast<GLenum>(matrixMode_));
    if (!keptFrame_.isNull()) WriteFront(keptFrame_);
    keptFrame_ = {};
    // The widget may have changed size on its way to the new context.
    if (DeviceSize() != QSize(frameWidth_, frameHeight_)) {
        QMetaObject::invokeMethod(
            this, [this] {
                if (FitFramebuffers()) emit FrameResized();
            },
            Qt::QueuedConnection);
    }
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
