#include "tests/support/platform/CommandTailRun.h"

#include "platform/ui/TestPump.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support
{

bool StartWithCommandTail(CWinApp& app, const char* pszTail, UINT exitCommand)
{
    std::string tail = pszTail;
    app.m_lpCmdLine = tail.data();
    bool bSheet = false;
    platform::SetIdleHook(
        [&]
        {
            HWND hMonitor = FindWindowA(NULL, "Vantir Wireless UI");
            if (hMonitor == 0)
                return;
            bSheet = FindWindowA(NULL, "Tessaryn Wireless Utility") != 0;
            PostMessageA(hMonitor, WM_COMMAND, exitCommand, 0);
        });
    EXPECT_FALSE(app.InitInstance());
    platform::SetIdleHook(nullptr);
    app.ExitInstance();
    app.m_lpCmdLine = NULL;
    return bSheet;
}

} // namespace testing_support
