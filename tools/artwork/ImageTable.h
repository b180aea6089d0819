// The editor's 25 images: identifier, path under the repository root, frame
// count and frame size, and how each is drawn.
#pragma once

#include "tools/artwork/Painter.h"

#include <cairo.h>

#include <functional>
#include <vector>

namespace art {

struct ImageSpec {
    int id;
    const char* path; // relative to the repository root
    int frames;
    int frameWidth;
    int frameHeight;
    std::function<Surface(const ImageSpec&)> render;
};

const std::vector<ImageSpec>& ImageTable();
const ImageSpec& ImageById(int id);

// A filmstrip of spec.frames frames stacked vertically, top frame first; each
// frame is drawn by drawFrame(cr, frame) with the origin at the frame's
// top-left corner and drawing clipped to the frame.
Surface RenderStrip(const ImageSpec& spec, const std::function<void(cairo_t*, int)>& drawFrame);

} // namespace art
