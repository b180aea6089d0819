/*
 * Keeps an XImage of the editor's size into which the RGBA surface is converted, so only dirty
 * rectangles travel to the server. The constructor tries an MIT-SHM image on a System V segment
 * and falls back to a plain client-side image, then checks whether the pixel layout allows direct
 * 32-bit stores. Put clips each rectangle to the image, converts it and sends it with XShmPutImage
 * or XPutImage, then syncs once. The destructor detaches the server from the segment before this
 * process detaches.
 */
#include "platform/graphics/x11/X11Image.h"

#include "platform/graphics/x11/X11ErrorTrap.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace {
// The shift of an 8-bit-wide channel mask, or -1 for a mask of another width.
int ShiftOf(unsigned long mask)
{
    // Mask 0xFF0000 has eight bits and 16 trailing zeros, and 0xFF0000 >> 16 is 0xFF, so the shift
    // is 16; mask 0xF0F0 also has eight bits but shifts down to 0xF0F, so split masks give -1.
    if (mask == 0 || std::popcount(mask) != 8)
        return -1;
    const int shift = std::countr_zero(mask);
    return (mask >> shift) == 0xFFul ? shift : -1;
}

// An 8-bit channel value scaled into a mask of any width.
unsigned long Scaled(unsigned value, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    // Rounds to the nearest level: 200 into the 5-bit mask 0xF800 (shift 11, max 31) gives (200 *
    // 31 + 127) / 255 = 6327 / 255 = 24, then 24 << 11.
    return ((value * max + 127) / 255) << shift;
}
} // namespace

X11Image::X11Image(Display* display, Visual* visual, int depth, int width, int height, bool trySharedMemory)
    : display_(display)
    , width_(width)
    , height_(height)
{
    if (width <= 0 || height <= 0)
        return;
    if (!(trySharedMemory && XShmQueryExtension(display_) && AttachSharedMemory(visual, depth)))
        CreatePlain(visual, depth);
    // Shifts are worked out only when a pixel is a 32-bit word in the host's own little-endian
    // order, since Convert then stores whole uint32 values straight into the image data.
    if (image_ && image_->bits_per_pixel == 32 && image_->byte_order == LSBFirst
        && std::endian::native == std::endian::little) {
        redShift_ = ShiftOf(image_->red_mask);
        greenShift_ = ShiftOf(image_->green_mask);
        blueShift_ = ShiftOf(image_->blue_mask);
    }
}

X11Image::~X11Image()
{
    if (!image_)
        return;
    if (shared_) {
        XShmDetach(display_, &segment_);
        // Waits until the server has handled the detach before this process unmaps the segment.
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        // The data is the shared segment, not malloc'd memory, so it is cleared before
        // XDestroyImage frees the data pointer.
        image_->data = nullptr;
    }
    XDestroyImage(image_);
}

bool X11Image::AttachSharedMemory(Visual* visual, int depth)
{
    XImage* image = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
        &segment_, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (!image)
        return false;
    // Sized by the row length XShmCreateImage chose, which may pad each row beyond width times the
    // pixel size.
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * height_;
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    void* address = shmat(segment_.shmid, nullptr, 0);
    // Marked for removal now: it goes when both this process and the server have detached,
    // however either ends.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) {
        XDestroyImage(image);
        return false;
    }
    segment_.shmaddr = image->data = static_cast<char*>(address);
    segment_.readOnly = False;
    // A server on another machine offers the extension but cannot reach the segment.
    X11ErrorTrap trap(display_);
    // XShmAttach only queues the request; Failed syncs and reports whether the server refused it.
    const bool attached = XShmAttach(display_, &segment_) && !trap.Failed();
    if (!attached) {
        shmdt(address);
        image->data = nullptr;
        XDestroyImage(image);
        return false;
    }
    image_ = image;
    shared_ = true;
    return true;
}

void X11Image::CreatePlain(Visual* visual, int depth)
{
    // XDestroyImage frees the data with free(), so it comes from calloc.
    const std::size_t bytes = static_cast<std::size_t>(width_) * height_ * 4;
    char* data = static_cast<char*>(std::calloc(bytes, 1));
    if (!data)
        return;
    // Bitmap pad 32 and bytes_per_line 0 let XCreateImage compute the row length for the 4-byte
    // pixels allocated above.
    image_ = XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
        static_cast<unsigned>(width_), static_cast<unsigned>(height_), 32, 0);
    if (!image_)
        std::free(data);
}

void X11Image::Convert(const std::uint8_t* rgba, int strideBytes, const IRECT& area)
{
    const bool direct = redShift_ >= 0 && greenShift_ >= 0 && blueShift_ >= 0;
    for (int y = area.T; y < area.B; ++y) {
        // Surface rows are strideBytes apart and image rows bytes_per_line apart; both start at
        // column area.L, and the alpha byte src[3] is never read.
        const std::uint8_t* src = rgba + static_cast<std::size_t>(y) * strideBytes + area.L * 4;
        if (direct) {
            auto* dst = reinterpret_cast<std::uint32_t*>(
                            image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line)
                + area.L;
            for (int x = area.L; x < area.R; ++x, src += 4)
                *dst++ = (std::uint32_t { src[0] } << redShift_) | (std::uint32_t { src[1] } << greenShift_)
                    | (std::uint32_t { src[2] } << blueShift_);
        } else {
            for (int x = area.L; x < area.R; ++x, src += 4)
                XPutPixel(image_, x, y,
                    Scaled(src[0], image_->red_mask) | Scaled(src[1], image_->green_mask)
                        | Scaled(src[2], image_->blue_mask));
        }
    }
}

void X11Image::Put(
    Drawable drawable, GC gc, const std::uint8_t* rgba, int strideBytes, const DirtyRegion& region)
{
    if (!image_)
        return;
    bool sent = false;
    for (const IRECT& area : region) {
        // A rectangle reaching past the image, such as (-10, 0, 50, 20) on a 100 x 100 image,
        // becomes (0, 0, 50, 20), so Convert never touches pixels outside either buffer.
        const IRECT clipped = area.Intersection(IRECT(0, 0, width_, height_));
        if (clipped.Empty())
            continue;
        Convert(rgba, strideBytes, clipped);
        const auto w = static_cast<unsigned>(clipped.W());
        const auto h = static_cast<unsigned>(clipped.H());
        if (shared_)
            XShmPutImage(
                display_, drawable, gc, image_, clipped.L, clipped.T, clipped.L, clipped.T, w, h, False);
        else
            XPutImage(display_, drawable, gc, image_, clipped.L, clipped.T, clipped.L, clipped.T, w, h);
        sent = true;
    }
    // One round trip for all rectangles: with a shared image the server has read the segment
    // before the next Put writes into it again.
    if (sent)
        XSync(display_, False);
}
