// Composes the whole editor at its default settings from the images (window
// background, the panels at their default places, a frame of every control,
// the knob captions and the version label), for looking at the artwork as a
// whole. The editor itself is built by the plug-in; this only approximates it.
#pragma once

#include <string>

namespace art {

bool WritePreview(const std::string& path);

} // namespace art
