// A client-side image the size of one window and the transfer of RGBA pixels into that
// window: through a MIT-SHM segment where the X server offers the extension and accepts the
// segment, through plain XPutImage otherwise. Used on the thread that owns the connection.
#pragma once

#include "platform/graphics/DirtyRegion.h"
#include "platform/graphics/IGraphicsTypes.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>

class X11Image {
public:
    // trySharedMemory false keeps to XPutImage even where MIT-SHM is offered.
    X11Image(Display* display, Visual* visual, int depth, int width, int height, bool trySharedMemory = true);
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    bool Valid() const { return image_ != nullptr; }
    bool Shared() const { return shared_; }

    // Converts every rectangle of region in rgba (8-bit R, G, B, A per pixel, rows strideBytes
    // apart, with the window's origin) and puts it at the same place in the drawable; alpha is
    // dropped. The call waits once, at the end, until the server has taken the pixels: a shared
    // segment must not be overwritten while the server reads it, and the window shows the
    // pixels on return.
    void Put(Drawable drawable, GC gc, const std::uint8_t* rgba, int strideBytes, const DirtyRegion& region);

private:
    bool AttachSharedMemory(Visual* visual, int depth);
    void CreatePlain(Visual* visual, int depth);
    void Convert(const std::uint8_t* rgba, int strideBytes, const IRECT& area);

    Display* display_;
    int width_, height_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_ {};
    bool shared_ = false;
    // Bit positions of red, green and blue in a 32-bit pixel, when the image's layout allows
    // the direct conversion (8 bits each, least significant byte first); -1 otherwise.
    int redShift_ = -1, greenShift_ = -1, blueShift_ = -1;
};
