// The editor commands where the host has no window layer yet (Windows): each one says so.
#include "tools/host/EditorCommands.h"

#include "tools/host/HostError.h"

namespace tdl::host {

void ShowEditor(PluginInstance& /*plugin*/)
{
    throw HostError("--editor: this build of the host has no editor window");
}

void SnapshotEditor(PluginInstance& /*plugin*/, const std::string& /*pngPath*/)
{
    throw HostError("--editor-snapshot: this build of the host has no editor window");
}

} // namespace tdl::host
