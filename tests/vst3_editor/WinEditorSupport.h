// What the Windows editor window tests share (run under wine64 with an X display, or on
// Windows): the host's editor window with the plug-in made in this process, the editor's child
// window inside it, and input sent through SendInput as a user's would arrive, each at a
// point of the editor's child window.
#pragma once

#include "tests/vst3_editor/EditorPlugin.h"
#include "tools/host/EditorWindow.h"
#include "win_host_window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

namespace editor_test {

using tdl::test::EditorChild;
using tdl::test::kEditorWindowClass;
// The value menu a thread shows now (the system's pop-up menu window), or null.
HWND OpenMenuWindow(DWORD thread);

// Synthetic input at screen coordinates.
namespace input {
void MoveTo(int x, int y);
void Button(bool right, bool down);
void Wheel(int delta);
void Key(WORD virtualKey, bool down);
void Tap(WORD virtualKey);
// Characters, as a keyboard layout would deliver them.
void Type(const std::string& text);
} // namespace input

class WinEditorFixture : public ::testing::Test {
protected:
    // The screen position of an editor pixel.
    static POINT EditorPoint(const tdl::host::EditorWindow& window, int x, int y);
    static void ClickEditor(tdl::host::EditorWindow& window, int x, int y, bool right = false);
    // Lets a few redraw ticks pass.
    static void Settle(tdl::host::EditorWindow& window) { window.Run(std::chrono::milliseconds(150)); }
    // Runs the window's messages until done() holds or five seconds pass; done()'s value.
    static bool RunUntil(tdl::host::EditorWindow& window, const std::function<bool()>& done)
    {
        return window.RunUntil(done, std::chrono::seconds(5));
    }
};

} // namespace editor_test
