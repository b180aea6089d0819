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

class IGraphicsLink;

class HostWindowEditor {
public:
    HostWindowEditor();
    // Closes the window if it is open.
    ~HostWindowEditor();
    HostWindowEditor(const HostWindowEditor&) = delete;
    HostWindowEditor& operator=(const HostWindowEditor&) = delete;

    // Whether this build has a window layer that can show an editor in a host's window.
    static bool Available();

    // Shows editor in parent, closing a window opened earlier first. False when editor or
    // parent is null, the editor is not one the window layer can show, parent is no window or
    // this build has no window layer; nothing is open then.
    bool Open(IGraphicsLink* editor, void* parent);
    // Closes the window and frees everything it holds. Nothing happens when none is open.
    void Close();
    bool IsOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
