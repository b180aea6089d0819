// An editor view of an instance: the host looks its class up by name in the plug-in group
// and asks the class's creator for a view of one process object, which it then opens inside
// a window of its own.
//
// Threads: the host's user-interface thread.
#pragma once

class CEffectProcess;

class RtasView {
public:
    RtasView() = default;
    RtasView(const RtasView&) = delete;
    RtasView& operator=(const RtasView&) = delete;
    virtual ~RtasView() = default;

    // Shows the editor inside parentWindow (a native window handle). False when no editor
    // window can be made there; nothing is left open then.
    virtual bool Open(void* parentWindow) = 0;
    // Closes the editor window; nothing happens when none is open.
    virtual void Close() = 0;
};

// Makes a view of process (owned by the caller), or null when none can be made.
using RtasViewCreator = RtasView* (*)(CEffectProcess* process);
