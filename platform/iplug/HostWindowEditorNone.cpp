// The editor in a host's window where this build has no window layer for such hosts: nothing
// opens.
#include "platform/iplug/HostWindowEditor.h"

struct HostWindowEditor::Impl { };

HostWindowEditor::HostWindowEditor() = default;

HostWindowEditor::~HostWindowEditor() = default;

bool HostWindowEditor::Available()
{
    return false;
}

bool HostWindowEditor::Open(IPlugBase&, void*)
{
    return false;
}

void HostWindowEditor::Close() { }
