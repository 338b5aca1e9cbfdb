#pragma once
// The window's drawing surface: a Qt OpenGL widget (compatibility profile) that carries the
// viewer's context. Frames are drawn into a back framebuffer of our own (RGBA8 with a 32-bit
// depth buffer, the widget's size in device pixels, following it); presenting copies it to a front
// framebuffer, and the widget shows the front one whenever it paints. A redraw that fails
// therefore leaves the last presented frame on screen, also across exposures.
//
// The widget's OpenGL context may be replaced while the window runs (the widget moved to another
// window, for one). The handles given out by AcquireContext stay valid across that: the
// framebuffers are released with the old context and made again on the new one at the same size,
// with the matrices a frame starts from and the last presented frame carried over.
#include <array>
#include <memory>

#include <QImage>
#include <QMetaObject>
#include <QOpenGLWidget>

#include "render/gl_context.h"

namespace pelk {

class WidgetWindow : public QOpenGLWidget, public GLWindow {
    Q_OBJECT
public:
    explicit WidgetWindow(QWidget* parent = nullptr);
    ~WidgetWindow() override;

    int ClientWidth() const override;
    int ClientHeight() const override;
    // Empty until the widget has been shown once (its context only exists from then on).
    GLContext AcquireContext() override;
    void ReleaseContext(GLContext& context) override;

    // Makes the context current with the back framebuffer bound and its viewport set, so that
    // the next redraw draws there. False, with no context current, when there is no surface.
    bool BeginFrame();

    // The size of the frames drawn here, in device pixels: the widget's, followed as it changes.
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }

    bool HasPresentedFrame() const { return presented_; }
    // The last presented frame, top row first; null before the first one.
    QImage PresentedFrame();

signals:
    // The frame size changed with the widget's; until the next frame is presented, the last one
    // is shown stretched to the new size.
    void FrameResized();

protected:
    bool event(QEvent* event) override;
    void initializeGL() override;
    void paintGL() override;

private:
    class Device;
    class Rendering;

    void Present();
    bool MakeFramebuffers(int width, int height);
    void DeleteFramebuffers();
    // The front framebuffer's pixels as OpenGL counts rows (bottom first), alpha as drawn.
    QImage ReadFront();
    void WriteFront(const QImage& bottomUp);
    void ContextAboutToGo();
    void RenewSurface();
    QSize DeviceSize() const;
    bool FitFramebuffers();

    std::unique_ptr<Device> device_;
    std::unique_ptr<Rendering> rendering_;
    unsigned backFramebuffer_ = 0, backColour_ = 0, backDepth_ = 0;
    unsigned frontFramebuffer_ = 0, frontColour_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;  // device pixels
    bool presented_ = false;

    // What outlives a replaced context until the next one is ready.
    QMetaObject::Connection contextLoss_;
    bool surfaceLost_ = false;
    int matrixMode_ = 0;
    std::array<float, 16> projection_{}, modelView_{};
    QImage keptFrame_;
};

}  // namespace pelk
