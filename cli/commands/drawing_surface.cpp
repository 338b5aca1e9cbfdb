/*
 * Sets up an OpenGL surface of a given size without a screen, throwing if that fails, then puts
 * the shared light settings at their defaults.
 */
#include "cli/commands/drawing_surface.h"

#include "cli/failures.h"
#include "render/scene.h"
#include "render/view_settings.h"

namespace pelk {

DrawingSurface::DrawingSurface(int width, int height)
    : window_(width, height), context_(InitGL(window_, NearPlane, FarPlane)) {
    if (context_.IsEmpty())
        throw CommandFailure(ExitTrouble, "no OpenGL surface without a screen: " + window_.FailureReason());
    LightAmbient = DefaultLightAmbient;
    LightPosition = DefaultLightPosition;
}

}  // namespace pelk
