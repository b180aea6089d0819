/*
 * Builds a Win32 pop-up from the menu's entries and runs it with TPM_RETURNCMD, so the choice
 * comes back as the return value rather than as a WM_COMMAND, then destroys it and maps the item
 * id back to an entry index.
 */
#include "platform/graphics/win/WinValueMenu.h"

#include "platform/graphics/win/WinText.h"

int TrackValueMenu(HWND window, const IValueMenu& menu, int x, int y)
{
    HMENU popup = CreatePopupMenu();
    if (!popup)
        return -1;
    // Item ids are the entries' indices plus one: TrackPopupMenu returns 0 for no choice.
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        const IValueMenu::Entry& entry = menu.entries[i];
        AppendMenuW(popup, MF_STRING | (entry.checked ? MF_CHECKED : MF_UNCHECKED), i + 1,
            WidenUtf8(entry.text).c_str());
    }
    const int chosen = static_cast<int>(
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, x,
            y, 0, window, nullptr));
    DestroyMenu(popup);
    // Id 0 (closed without a choice) or any id past the entry count gives -1; id 3 gives entry 2.
    return chosen > 0 && chosen <= static_cast<int>(menu.entries.size()) ? chosen - 1 : -1;
}
