// Pixel buffers are not OpenGL 1.1, but the linked OpenGL library exports their entry points.
#define GL_GLEXT_PROTOTYPES
#include "render/pixel_store.h"

#include <GL/glext.h>

namespace pelk {

namespace {

struct Names {
    std::array<GLenum, 4> store;  // the alignment first
    GLenum buffer, bufferBinding;
};

constexpr Names Pack = {{GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS},
                        GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING};
constexpr Names Unpack = {{GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS},
                          GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING};

const Names& NamesOf(PixelTransfer transfer) { return transfer == PixelTransfer::Pack ? Pack : Unpack; }

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

ScopedPixelStore::ScopedPixelStore(PixelTransfer transfer) : transfer_(transfer) {
    const Names& names = NamesOf(transfer);
    for (std::size_t i = 0; i < names.store.size(); ++i) saved_[i] = Integer(names.store[i]);
    buffer_ = Integer(names.bufferBinding);
    // Rows of 4-byte pixels, 4-aligned: no padding whatever the width.
    glPixelStorei(names.store[0], 4);
    for (std::size_t i = 1; i < names.store.size(); ++i) glPixelStorei(names.store[i], 0);
    glBindBuffer(names.buffer, 0);
}

ScopedPixelStore::~ScopedPixelStore() {
    const Names& names = NamesOf(transfer_);
    for (std::size_t i = 0; i < names.store.size(); ++i) glPixelStorei(names.store[i], saved_[i]);
    glBindBuffer(names.buffer, static_cast<GLuint>(buffer_));
}

}  // namespace pelk
