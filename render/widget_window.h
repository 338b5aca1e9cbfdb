#pragma once
// The window's drawing surface: a plain widget that shows frames drawn by an OpenGL context of its
// own (compatibility profile, on an offscreen surface). Frames are drawn into a back framebuffer
// (RGBA8 with a 32-bit depth buffer, the widget's size in device pixels, following it); presenting
// reads the back framebuffer into the front frame, an image the widget paints from. A redraw that
// fails therefore leaves the last presented frame on screen, also across exposures.
//
// The picture reaches the screen as any other widget does, through the window's own raster
// backing store: the controls that lie over it repaint without the whole window being composed
// again, as it would be around an OpenGL widget. The context belongs to the surface, not to the
// window it sits in, so moving the picture to another window or hiding it keeps the context, its
// framebuffers and the matrices a frame starts from.
#include <memory>

#include <QImage>
#include <QWidget>

#include "render/gl_context.h"

class QOffscreenSurface;
class QOpenGLContext;

namespace pelk {

class WidgetWindow : public QWidget, public GLWindow {
    Q_OBJECT
public:
    explicit WidgetWindow(QWidget* parent = nullptr);
    ~WidgetWindow() override;

    int ClientWidth() const override;
    int ClientHeight() const override;
    // Empty until the widget has been shown once, and when no OpenGL context can be made.
    GLContext AcquireContext() override;
    void ReleaseContext(GLContext& context) override;

    // Makes the context current with the back framebuffer bound and its viewport set, so that
    // the next redraw draws there. False, with no context current, when there is no surface.
    bool BeginFrame();

    // The size of the frames drawn here, in device pixels: the widget's, followed as it changes.
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }

    bool HasPresentedFrame() const { return presented_; }
    // The last presented frame, top row first, opaque (RGBX8888); null before the first one.
    QImage PresentedFrame() const;

    // The surface's OpenGL context; null until the first AcquireContext made it.
    QOpenGLContext* Context() const { return context_.get(); }
    bool IsValid() const;
    // Makes the surface's context current (false when there is none).
    bool MakeCurrent();
    void DoneCurrent();

signals:
    // The frame size changed with the widget's; until the next frame is presented, the last one
    // is shown stretched to the new size.
    void FrameResized();
    // A newly presented frame has been painted and handed to the window system. Queued, so it
    // arrives once the window's repaint that carried the frame has been flushed.
    void FrameShown();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Device;
    class Rendering;

    bool MakeContext();
    void Present();
    bool MakeFramebuffers(int width, int height);
    void DeleteFramebuffers();
    QSize DeviceSize() const;
    bool FitFramebuffers();

    // Destroyed in this order: the context before the surface it was current on.
    std::unique_ptr<QOffscreenSurface> offscreen_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Rendering> rendering_;
    unsigned backFramebuffer_ = 0, backColour_ = 0, backDepth_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;  // device pixels
    bool shown_ = false;
    bool presented_ = false;
    bool shownPending_ = false;
    // The front frame, top row first, opaque, in the window's own raster format; its device pixel
    // ratio is the widget's, so that it is painted pixel for pixel.
    QImage front_;
};

}  // namespace pelk
