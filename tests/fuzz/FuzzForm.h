#pragma once
// A form for the targets of the automation protocol: a dialog of this process with a control of
// each kind a request or a post can reach (check box, radio, edit, combo box, list box, list view,
// trackbar, a button that asks with a message box), made on the calling thread. It stays up
// whatever it is sent: closing it, Enter and Esc are ignored. The thread pumps its messages until
// work done on another thread is finished (Pump), on the manual clock.

#include "platform/Windows.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PointerParam.h"
#include "platform/ui/TestPump.h"
#include "platform/ui/Window.h"
#include "platform/ui/msgbox/MessageBox.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzMachine.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace fuzz_support
{

inline constexpr int kAskButton = 1010;
inline constexpr int kListView = 1006;

inline std::atomic<bool>& LastPostSeen();
inline constexpr UINT kLastPostMessage = WM_APP + 0x3F00;

inline LRESULT CALLBACK FuzzFormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kLastPostMessage)
    {
        LastPostSeen() = true;
        return 0;
    }
    if (message == WM_CLOSE)
        return 0;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        return 0;
    if (message == WM_COMMAND && LOWORD(wParam) == kAskButton && HIWORD(wParam) == BN_CLICKED)
    {
        MessageBoxA(hwnd, "Apply the settings?", "Question", MB_YESNOCANCEL);
        return 0;
    }
    return DefDlgProcA(hwnd, message, wParam, lParam);
}

// What a target of the form sets up once: the fuzz machine, and the manual clock Pump moves.
inline void PrepareForForms()
{
    (void)FuzzMachine();
    platform::UseManualClock(1000);
}

// The form, shown; null when it could not be made.
inline HWND MakeFuzzForm()
{
    platform::DialogTemplate t;
    t.caption = "Fuzz form";
    t.rect = {0, 0, 300, 220};
    auto add = [&](const char* cls, const char* text, int id, DWORD style,
                   std::vector<std::string> items = {})
    {
        platform::DialogControl c;
        c.className = cls;
        c.text = text;
        c.id = id;
        c.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
        c.rect = {10, 10 + 12 * id % 200, 120, 10};
        c.items = std::move(items);
        t.controls.push_back(c);
    };
    add("Button", "Enable QOS", 1001, BS_AUTOCHECKBOX);
    add("Button", "Infrastructure", 1002, BS_AUTORADIOBUTTON | WS_GROUP);
    add("Button", "Ad hoc", 1003, BS_AUTORADIOBUTTON);
    add("Edit", "orchard", 1004, ES_AUTOHSCROLL);
    add("ComboBox", "", 1005, CBS_DROPDOWNLIST, {"WEP", "TKIP", "AES"});
    add("SysListView32", "", kListView, LVS_REPORT);
    add("ListBox", "", 1007, LBS_NOTIFY, {"Home", "Office", "Cafe"});
    add("msctls_trackbar32", "", 1008, 0);
    add("Static", "Signal", 1009, 0);
    add("Button", "Ask", kAskButton, BS_PUSHBUTTON);
    add("Button", "OK", IDOK, BS_DEFPUSHBUTTON);
    HWND form = platform::CreateDialogFromTemplate(t, 0, 0);
    if (form == 0)
        return 0;
    platform::SetWindowProc(form, FuzzFormProc);
    HWND list = GetDlgItem(form, kListView);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>("Network");
    column.cx = 100;
    const platform::PointerParam columnParam(&column);
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, columnParam);
    for (int row = 0; row < 3; ++row)
    {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>(row == 0 ? "Harbor Guest" : "Lantern WEP");
        const platform::PointerParam itemParam(&item);
        SendMessageA(list, LVM_INSERTITEMA, 0, itemParam);
    }
    return form;
}

// Set once the form has kLastPostMessage: posted last, everything posted before it has been
// handled.
inline std::atomic<bool>& LastPostSeen()
{
    static std::atomic<bool> seen{false};
    return seen;
}

// Dispatches this thread's messages (modal loops among them) until `finished` holds. On the manual
// clock every look that finds nothing to do moves the clock on by a millisecond, so that the
// timers other threads set fall due at once instead of in real time. With `answerBoxes` a message
// box the form opened is cancelled as soon as the thread waits in it.
template <class Finished> void Pump(Finished finished, bool answerBoxes = false)
{
    platform::SetIdleHook(
        [answerBoxes]
        {
            if (auto box = answerBoxes ? platform::FindOpenMessageBox() : std::nullopt)
                platform::AnswerMessageBox(box->hwnd, IDCANCEL);
            platform::AdvanceClock(1);
        });
    MSG msg;
    while (!finished())
        if (GetMessageA(&msg, 0, 0, 0) > 0)
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    platform::SetIdleHook(nullptr);
}

} // namespace fuzz_support
