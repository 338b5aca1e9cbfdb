/*
 * Replaces the colormap of X11 windows that use their screen's root visual with the screen's
 * default one. UseScreenColormap puts a single event filter on the application for windows still
 * to come and goes through those already there. Both ways end in GiveScreenColormap, which asks
 * the X server about the window and changes it only where the colormap differs. The requests go
 * over Qt's own connection, so their order relative to Qt's requests is kept.
 */
#include "ui/entry/screen_colormap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The filter's name among the application's children, so that it is installed once.
const QString FilterName = QStringLiteral("pelk-screen-colormap");

// xcb hands out replies allocated with malloc, which the caller must release with free, not
// delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Compares root windows because a geometry reply names the root and not the screen; null when no
// screen has that root.
const xcb_screen_t* ScreenWithRoot(xcb_connection_t* connection, xcb_window_t root) {
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        if (screens.data->root == root) return screens.data;
    return nullptr;
}

void GiveScreenColormap(xcb_connection_t* connection, xcb_window_t window) {
    // Both asked before either answer is awaited: one round trip per window made.
    const auto attributesAsked = xcb_get_window_attributes(connection, window);
    const auto geometryAsked = xcb_get_geometry(connection, window);
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesAsked, nullptr));
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryAsked, nullptr));
    // A reply is null when its request failed, for instance because the window is already gone;
    // the window is then left as it is.
    if (!attributes || !geometry) return;
    const xcb_screen_t* screen = ScreenWithRoot(connection, geometry->root);
    // Another visual (an OpenGL or translucent window's) needs a colormap of its own.
    if (screen == nullptr || attributes->visual != screen->root_visual ||
        attributes->colormap == screen->default_colormap)
        return;
    const uint32_t colormap = screen->default_colormap;
    // Queued before the window is mapped: Qt maps it later on the same connection.
    xcb_change_window_attributes(connection, window, XCB_CW_COLORMAP, &colormap);
}

class ScreenColormap : public QObject {
public:
    // The application becomes the parent and so owns the filter; the object name set here is what
    // UseScreenColormap looks for on a second call.
    ScreenColormap(QGuiApplication& application, xcb_connection_t* connection)
        : QObject(&application), connection_(connection) {
        setObjectName(FilterName);
    }

    void Adopt(QWindow& window) {
        // winId() would create the native window if there were none, so a window without a handle
        // is passed over; it comes through eventFilter once its surface is created.
        if (window.handle() != nullptr) GiveScreenColormap(connection_, static_cast<xcb_window_t>(window.winId()));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            if (auto* window = qobject_cast<QWindow*>(object)) Adopt(*window);
        // The filter only watches: returning true would keep the event from its receiver.
        return false;
    }

private:
    xcb_connection_t* connection_;
};

}  // namespace

void UseScreenColormap(QGuiApplication& application) {
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    if (application.findChild<QObject*>(FilterName, Qt::FindDirectChildrenOnly) != nullptr) return;
    auto* colormap = new ScreenColormap(application, x11->connection());
    application.installEventFilter(colormap);
    // These windows may have had their SurfaceCreated event before the filter was installed.
    for (QWindow* window : QGuiApplication::allWindows()) colormap->Adopt(*window);
}
