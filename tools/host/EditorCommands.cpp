/*
 * Runs the two editor commands on an EditorWindow built from the plug-in's controller. One pumps
 * the window until the user closes it; the other lets the window redraw for kSettleTime, captures
 * its pixels and writes them as a PNG. In both, the window lives only as long as the call.
 */
#include "tools/host/EditorCommands.h"

#include "platform/graphics/PngCodec.h"
#include "tools/host/EditorWindow.h"
#include "tools/host/HostError.h"

#include <iostream>

namespace tdl::host {

namespace {
// Long enough for several 40 ms redraw ticks, so every control has settled.
constexpr auto kSettleTime = std::chrono::milliseconds(300);
} // namespace

void ShowEditor(PluginInstance& plugin)
{
    EditorWindow window(plugin.Controller(), plugin.ClassName());
    std::cout << "showing the editor of \"" << plugin.ClassName() << "\" (" << window.Width() << " x "
              << window.Height() << "); close its window to go on\n"
              << std::flush;
    window.RunUntilClosed();
}

void SnapshotEditor(PluginInstance& plugin, const std::string& pngPath)
{
    EditorWindow window(plugin.Controller(), plugin.ClassName());
    window.Run(kSettleTime);
    const WindowPixels pixels = window.Capture();
    std::string error;
    // Rows are packed with no padding, so the stride is four bytes per pixel times the width.
    if (!WritePngFile(
            pngPath.c_str(), pixels.rgba.data(), pixels.width, pixels.height, pixels.width * 4, &error))
        throw HostError("cannot write " + pngPath + ": " + error);
    std::cout << "wrote the editor's window (" << pixels.width << " x " << pixels.height << ") to " << pngPath
              << '\n';
}

} // namespace tdl::host
