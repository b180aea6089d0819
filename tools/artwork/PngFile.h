// Writes a cairo ARGB32 surface as an 8-bit RGBA PNG with no optional chunks,
// so that identical pixels always give identical files.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

// Returns false (with a message on stderr) when the file cannot be written.
bool WriteRgbaPng(cairo_surface_t* surface, const std::string& path);

} // namespace art
