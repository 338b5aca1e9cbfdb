#include "render/widget_window.h"

#include <QEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QSurfaceFormat>

#include <cstdint>
#include <utility>

#include "render/pixel_store.h"

namespace pelk {

namespace {

GLuint NewRenderbuffer(QOpenGLExtraFunctions& gl, GLenum format, int width, int height) {
    GLuint renderbuffer = 0;
    gl.glGenRenderbuffers(1, &renderbuffer);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return renderbuffer;
}

// OpenGL counts rows from the bottom and leaves alpha as the scene cleared it (transparent
// black); the image shown is top row first and opaque. One pass does both.
void TurnRowsAndMakeOpaque(QImage& image) {
    const int width = image.width(), height = image.height();
    constexpr std::uint32_t Opaque = 0xff000000u;
    for (int top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
        auto* upper = reinterpret_cast<std::uint32_t*>(image.scanLine(top));
        auto* lower = reinterpret_cast<std::uint32_t*>(image.scanLine(bottom));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t above = upper[x] | Opaque;
            upper[x] = lower[x] | Opaque;
            lower[x] = above;
        }
    }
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

// The surface's own context does the work; this only marks that the surface is bound.
class WidgetWindow::Rendering : public RenderingContext {};

WidgetWindow::WidgetWindow(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole of what it repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

WidgetWindow::~WidgetWindow() {
    if (backFramebuffer_ != 0 && MakeCurrent()) {
        DeleteFramebuffers();
        DoneCurrent();
    }
}

int WidgetWindow::ClientWidth() const { return width(); }
int WidgetWindow::ClientHeight() const { return height(); }

bool WidgetWindow::IsValid() const { return context_ && context_->isValid() && offscreen_ && offscreen_->isValid(); }

bool WidgetWindow::MakeCurrent() { return IsValid() && context_->makeCurrent(offscreen_.get()); }

void WidgetWindow::DoneCurrent() {
    if (context_) context_->doneCurrent();
}

bool WidgetWindow::MakeContext() {
    if (IsValid()) return true;
    // The drawing is immediate mode with the fixed-function pipeline.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    if (!context->create()) return false;
    auto offscreen = std::make_unique<QOffscreenSurface>(screen());
    offscreen->setFormat(context->format());
    offscreen->create();
    if (!offscreen->isValid()) return false;
    context_.reset();
    offscreen_ = std::move(offscreen);
    context_ = std::move(context);
    return true;
}

GLContext WidgetWindow::AcquireContext() {
    if (!shown_ || device_) return {};
    const QSize size = DeviceSize();
    if (size.isEmpty() || !MakeContext() || !MakeCurrent()) return {};
    if (!MakeFramebuffers(size.width(), size.height())) {
        DoneCurrent();
        return {};
    }
    device_ = std::make_unique<Device>(*this);
    rendering_ = std::make_unique<Rendering>();
    return {device_.get(), rendering_.get()};
}

bool WidgetWindow::MakeFramebuffers(int width, int height) {
    QOpenGLExtraFunctions& gl = *context_->extraFunctions();
    // 32 depth bits, as many as the scene's depth range asks for.
    backColour_ = NewRenderbuffer(gl, GL_RGBA8, width, height);
    backDepth_ = NewRenderbuffer(gl, GL_DEPTH_COMPONENT32, width, height);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.glGenFramebuffers(1, &backFramebuffer_);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backColour_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, backDepth_);
    if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        DeleteFramebuffers();
        return false;
    }
    frameWidth_ = width;
    frameHeight_ = height;
    gl.glViewport(0, 0, frameWidth_, frameHeight_);
    return true;
}

void WidgetWindow::ReleaseContext(GLContext& context) {
    if (backFramebuffer_ != 0 && MakeCurrent()) {
        DeleteFramebuffers();
        DoneCurrent();
    }
    device_.reset();
    rendering_.reset();
    presented_ = false;
    shownPending_ = false;
    front_ = {};
    context = {};
    update();
}

bool WidgetWindow::BeginFrame() {
    if (backFramebuffer_ == 0 || !MakeCurrent()) {
        // A redraw without a surface must not land in some other context.
        if (QOpenGLContext* current = QOpenGLContext::currentContext()) current->doneCurrent();
        return false;
    }
    // Whatever else used the context may have bound another framebuffer; the frame is ours.
    QOpenGLExtraFunctions& gl = *context_->extraFunctions();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glViewport(0, 0, frameWidth_, frameHeight_);
    return true;
}

QSize WidgetWindow::DeviceSize() const { return size() * devicePixelRatioF(); }

bool WidgetWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show) shown_ = true;
    const bool handled = QWidget::event(event);
    if ((event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal) && FitFramebuffers())
        emit FrameResized();
    return handled;
}

bool WidgetWindow::FitFramebuffers() {
    const QSize size = DeviceSize();
    if (backFramebuffer_ == 0 || size.isEmpty() || size == QSize(frameWidth_, frameHeight_) || !MakeCurrent())
        return false;
    QOpenGLExtraFunctions& gl = *context_->extraFunctions();
    gl.glBindRenderbuffer(GL_RENDERBUFFER, backColour_);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
    gl.glBindRenderbuffer(GL_RENDERBUFFER, backDepth_);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32, size.width(), size.height());
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer_);
    gl.glViewport(0, 0, size.width(), size.height());
    frameWidth_ = size.width();
    frameHeight_ = size.height();

    // The last frame stays on show, stretched, until the next one is presented (or for good when
    // the line shown cannot be drawn again).
    if (presented_) {
        front_ = front_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        front_.setDevicePixelRatio(devicePixelRatioF());
    }
    update();
    return true;
}

void WidgetWindow::Present() {
    if (backFramebuffer_ == 0 || !IsValid()) return;
    if (QOpenGLContext::currentContext() != context_.get()) MakeCurrent();
    QOpenGLExtraFunctions& gl = *context_->extraFunctions();
    if (front_.size() != QSize(frameWidth_, frameHeight_) || front_.format() != QImage::Format_RGB32)
        front_ = QImage(frameWidth_, frameHeight_, QImage::Format_RGB32);
    {
        GLint read = 0;
        gl.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        const ScopedPixelStore tight(PixelTransfer::Pack);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, backFramebuffer_);
        // Read straight into the raster format the window paints from (0xAARRGGBB in a word), so
        // that painting it is a copy. Its rows of 4-byte pixels fill the image's lines exactly.
        gl.glReadPixels(0, 0, frameWidth_, frameHeight_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, front_.bits());
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    }
    TurnRowsAndMakeOpaque(front_);
    front_.setDevicePixelRatio(devicePixelRatioF());
    presented_ = true;
    shownPending_ = true;
    update();
}

QImage WidgetWindow::PresentedFrame() const {
    if (!presented_) return {};
    QImage frame = front_.convertToFormat(QImage::Format_RGBX8888);
    frame.setDevicePixelRatio(1.0);
    return frame;
}

void WidgetWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!presented_) {
        // Before the first frame the surface looks like the rest of the window.
        painter.fillRect(event->rect(), palette().color(QPalette::Button));
        return;
    }
    // The frame keeps its place at the bottom left, where its viewport was; beyond it (the window
    // grew before the frame followed) the scene's black shows.
    const QSizeF shown = front_.deviceIndependentSize();
    const QRectF place(0.0, height() - shown.height(), shown.width(), shown.height());
    if (!place.contains(QRectF(event->rect()))) painter.fillRect(event->rect(), Qt::black);
    painter.drawImage(place.topLeft(), front_);
    if (shownPending_) {
        shownPending_ = false;
        QMetaObject::invokeMethod(this, &WidgetWindow::FrameShown, Qt::QueuedConnection);
    }
}

void WidgetWindow::DeleteFramebuffers() {
    QOpenGLExtraFunctions& gl = *context_->extraFunctions();
    gl.glDeleteFramebuffers(1, &backFramebuffer_);
    gl.glDeleteRenderbuffers(1, &backColour_);
    gl.glDeleteRenderbuffers(1, &backDepth_);
    backFramebuffer_ = backColour_ = backDepth_ = 0;
    frameWidth_ = frameHeight_ = 0;
}

}  // namespace pelk
