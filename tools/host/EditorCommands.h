// The host's editor commands: --editor shows the plug-in's editor in a window until the user
// closes it; --editor-snapshot draws it in a window and writes what the window shows to a
// PNG file. On Linux both need an X display (DISPLAY).
#pragma once

#include "tools/host/PluginInstance.h"

#include <string>

namespace tdl::host {

void ShowEditor(PluginInstance& plugin);
void SnapshotEditor(PluginInstance& plugin, const std::string& pngPath);

} // namespace tdl::host
