/*
 * Turns what the renderer draws into data a test can compare: triangles with their corners and
 * colours, or pictures of RGBA bytes. Triangles come from OpenGL's feedback mode and can be
 * averaged into cube centres. Pictures come from a headless window or a decoded PNG and are
 * compared pixel by pixel. Failures to decode are reported to the running test, and the caller
 * still gets a value back.
 */
#include "tests/support/headless_fixture.h"

#include <png.h>

#include "tests/support/temp_dir.h"

namespace pelk::test {

std::vector<Triangle> CaptureTriangles(int width, int height, const std::function<void()>& draw) {
    // The projection only shrinks by this factor, so eye coordinates from -10 to 10 stay inside
    // the clip volume. For example, x = 5 becomes 0.5, lands at three quarters of the width, and
    // back() returns (0.75 * 2 - 1) / 0.1 = 5. This needs a viewport of width by height at the
    // origin.
    constexpr float Scale = 0.1f;
    std::vector<GLfloat> buffer(1 << 16);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glScalef(Scale, Scale, Scale);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // The count is in floats, and negative if the buffer overflowed, in which case the loop below
    // is skipped and the list is empty. A triangle takes 2 + 3 * 7 = 23 floats, so 65536 hold 2849
    // of them.
    const GLint count = glRenderMode(GL_RENDER);
    glPopMatrix();
    glPopAttrib();

    auto back = [&](float windowX, float windowY, float windowZ) {
        return Vec3f{(windowX * 2.0f / width - 1.0f) / Scale, (windowY * 2.0f / height - 1.0f) / Scale,
                     (windowZ * 2.0f - 1.0f) / Scale};
    };
    std::vector<Triangle> triangles;
    for (GLint i = 0; i < count;) {
        const auto token = static_cast<GLint>(buffer[i++]);
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const auto corners = static_cast<GLint>(buffer[i++]);
        if (corners != 3) {
            ADD_FAILURE() << "a polygon of " << corners << " corners";
            break;
        }
        Triangle t{};
        for (int c = 0; c < 3; ++c, i += 7) {
            t.corners[c] = back(buffer[i], buffer[i + 1], buffer[i + 2]);
            // Each corner overwrites the colour, so the third corner's stays; the seventh float,
            // alpha, is skipped.
            t.colour = {buffer[i + 3], buffer[i + 4], buffer[i + 5]};
        }
        triangles.push_back(t);
    }
    return triangles;
}

std::vector<Vec3f> CubeCentres(const std::vector<Triangle>& triangles) {
    std::vector<Vec3f> centres;
    // Expects 12 triangles in a row for each cube, two to a face; an incomplete last group is
    // ignored. The two corners on a face's diagonal count twice, but they lie opposite each other,
    // so the mean of the 36 corners is still the centre.
    for (std::size_t first = 0; first + 12 <= triangles.size(); first += 12) {
        double x = 0, y = 0, z = 0;
        for (std::size_t t = first; t < first + 12; ++t)
            for (const Vec3f& p : triangles[t].corners) x += p.x, y += p.y, z += p.z;
        centres.push_back({static_cast<float>(x / 36), static_cast<float>(y / 36), static_cast<float>(z / 36)});
    }
    return centres;
}

Picture PresentedPicture(const HeadlessWindow& window) {
    Picture picture{window.ClientWidth(), window.ClientHeight(), window.PresentedPixels()};
    if (picture.rgba.empty()) picture.width = picture.height = 0;
    return picture;
}

Picture ReadPng(std::string_view bytes, bool* hadAlpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        ADD_FAILURE() << "no PNG: " << image.message;
        return picture;
    }
    // Must come before the format is overwritten below, which also makes PNG_IMAGE_SIZE count four
    // bytes a pixel.
    if (hadAlpha != nullptr) *hadAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << "a broken PNG: " << image.message;
        picture = {};
    }
    return picture;
}

Picture ReadPngFile(const std::string& path, bool* hadAlpha) {
    const std::string bytes = ReadFileBytes(path);
    if (bytes.empty()) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return ReadPng(bytes, hadAlpha);
}

Picture SceneFrame(const StringList& list, const SliderPositions& sliders, const ViewSettings& view) {
    HeadlessWindow window(view.width, view.height);
    GLContext context = InitGL(window, NearPlane, FarPlane);
    if (context.IsEmpty()) return {};
    // The lights are globals, so they are set here lest values from an earlier test colour the
    // frame.
    LightAmbient = DefaultLightAmbient;
    LightPosition = DefaultLightPosition;
    RedrawScene(context, list, sliders, view);
    Picture picture = PresentedPicture(window);
    DoneGL(context, window);
    return picture;
}

int DifferingPixels(const Picture& a, const Picture& b) {
    // Pictures of different size count as wholly different: 2 by 2 against 3 by 3 gives 9.
    // Otherwise alpha is ignored.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size())
        return std::max(a.width * a.height, b.width * b.height);
    int differing = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        differing += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return differing;
}

}  // namespace pelk::test
