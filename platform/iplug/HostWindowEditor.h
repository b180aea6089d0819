// The plug-in's editor shown inside a window the host hands over (a native window handle: an
// HWND on Windows), for the wrappers whose hosts give the editor a window of their own (AAX,
// RTAS). The editor itself, a graphics context with every control, exists from the plug-in's
// construction on; this only makes and takes down its window.
//
// Exactly one implementation is built, chosen in this folder's CMakeLists.txt: the Windows
// window layer (HostWindowEditorWin.cpp), or none (HostWindowEditorNone.cpp), where Open
// always fails.
//
// Threads: every call on the host's user-interface thread.
#pragma once

#include <memory>

class IPlugBase;

class HostWindowEditor {
public:
    HostWindowEditor();
    // Closes the window if it is open.
    ~HostWindowEditor();
    HostWindowEditor(const HostWindowEditor&) = delete;
    HostWindowEditor& operator=(const HostWindowEditor&) = delete;

    // Whether this build has a window layer that can show an editor in a host's window.
    static bool Available();

    // Shows plug's editor in parent, closing a window opened earlier first. False when parent
    // is null, plug has no editor the window layer can show, another window of plug's is open
    // (IPlugBase::ClaimEditorWindow), parent is no window or this build has no window layer;
    // nothing is open then.
    bool Open(IPlugBase& plug, void* parent);
    // Closes the window, frees everything it holds and releases the plug-in's window claim.
    // Nothing happens when none is open.
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
