#pragma once
// A window with no screen: an EGL context on Mesa's surfaceless platform drawing into a
// pair of framebuffer objects of its own, taking turns as back buffer and presented buffer.
// Presenting makes the finished back buffer the presented one, the frame "on screen", which can
// be read back as pixels. Needs no X server.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/gl_context.h"

namespace pelk {

class HeadlessWindow final : public GLWindow {
public:
    HeadlessWindow(int clientWidth, int clientHeight);
    ~HeadlessWindow() override;
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }

    // Makes a compatibility-profile context current with an RGBA8 back buffer, a 32-bit depth
    // buffer, no stencil, and the viewport on the whole client area. Empty on failure, with
    // FailureReason saying why.
    GLContext AcquireContext() override;
    void ReleaseContext(GLContext& context) override;

    const std::string& FailureReason() const { return failureReason_; }

    // The presented frame as RGBA bytes, 4 a pixel, top row first; black before the first
    // presentation, empty without a context.
    std::vector<std::uint8_t> PresentedPixels() const;
    // How many frames have been presented since the context was acquired.
    int PresentedFrameCount() const;

private:
    class Surface;
    int width_;
    int height_;
    std::unique_ptr<Surface> surface_;
    std::string failureReason_;
};

}  // namespace pelk
