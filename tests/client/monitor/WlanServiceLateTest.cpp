// The monitor window when the WLAN service was not running as the program came up: after a
// hand-back from access-point use, which stopped it, and for a user who may not start it. The
// WLAN client opens as soon as the service runs and is then whole: its interface, its
// notifications, the scan and the link in the tray icon.

#include "machine/SystemInfo.h"
#include "machine/services/ServiceTable.h"
#include "machine/wlan/WlanControl.h"
#include "platform/wlan/WlanNotify.h"
#include "tests/client/monitor/MonitorFixture.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace services = machine::services;

class WlanServiceLate : public monitor_test::MonitorFixture
{
protected:
    void SetUp() override { PrepareMachine(); }

    void setAdministrator(bool bAdmin)
    {
        machine::SystemInfo info = machine::LoadSystemInfo(machine());
        info.administrator = bAdmin;
        ASSERT_TRUE(machine::SaveSystemInfo(machine(), info));
    }
    // As the switch to access-point use leaves it: stopped, started on demand.
    void stopService()
    {
        ASSERT_EQ(services::StopService(machine(), "Wlansvc"), 0u);
        ASSERT_EQ(services::SetStartType(machine(), "Wlansvc", services::kDemandStart), 0u);
        platform::AdvanceClock(services::kTransitionMs);
        ASSERT_EQ(services::FindService(machine(), "Wlansvc")->state, services::kStopped);
    }

    // The WLAN service's log, a line each.
    std::vector<std::string> wlanLog() const
    {
        std::istringstream in(machine::wlan::ReadLog(machine()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The lines from the first that ends with `end` on.
    static std::vector<std::string> from(const std::vector<std::string>& lines,
                                         const std::string& end)
    {
        auto first =
            std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& line)
                         {
                             return line.size() >= end.size() &&
                                    line.compare(line.size() - end.size(), end.size(), end) == 0;
                         });
        return std::vector<std::string>(first, lines.end());
    }
    static int count(const std::vector<std::string>& lines, const std::string& what)
    {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(what) != std::string::npos ? 1 : 0;
        return n;
    }
};

struct LateCase
{
    const char* name;
    bool stopped;       // the service is stopped when the program comes up
    bool administrator; // the program starts it itself
    int failedOpens;    // before the service runs: construction, start-up, one tick
};

void PrintTo(const LateCase& c, std::ostream* os)
{
    *os << c.name;
}

class WlanServiceLateCases : public WlanServiceLate, public ::testing::WithParamInterface<LateCase>
{
};

TEST_P(WlanServiceLateCases, TheClientOpensOnceTheServiceRunsAndIsThenWhole)
{
    const LateCase& c = GetParam();
    setAdministrator(c.administrator);
    if (c.stopped)
        stopService();
    StartMonitor();
    if (!c.administrator)
    {
        EXPECT_FALSE(m_pDlg->m_WifiClient.HasHandle());
        Tick();
        EXPECT_FALSE(m_pDlg->m_WifiClient.HasHandle());
        EXPECT_EQ(count(wlanLog(), "WlanScan"), 0);
        ASSERT_EQ(services::StartService(machine(), "Wlansvc"), 0u);
        Tick(); // the first tick after the start
    }
    ASSERT_TRUE(m_pDlg->m_WifiClient.HasHandle());
    const std::vector<std::string> log = wlanLog();
    EXPECT_EQ(count(log, "WlanOpenHandle version 2 -> error"), c.failedOpens);
    EXPECT_EQ(count(log, "WlanOpenHandle version 2"), c.failedOpens + 1);

    // From the open on: the interface's notifications and the first scan, once each.
    const std::vector<std::string> opened = from(log, "WlanOpenHandle version 2");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(count(opened, "WlanRegisterNotification sources 24"), 1);
    EXPECT_EQ(count(opened, "WlanScan {" + m_id.substr(1, m_id.size() - 2) + "}"), 1);
    EXPECT_TRUE(g_bScanPending);
    platform::AdvanceClock(3000); // the scan completes and its notice comes
    platform::wlan::DeliverNotificationsNow();
    platform::PumpUntilIdle();
    EXPECT_FALSE(g_bScanPending);

    // The link shows in the tray icon, and goes again.
    SilenceDriverSignal();
    ConnectOpen("Harbor Guest");
    Tick();
    EXPECT_EQ(tray().tip, "Tessaryn Wireless LAN Card\nStatus : Good (Harbor Guest)");
    ASSERT_TRUE(machine::wlan::DisconnectInterface(machine(), m_id));
    Tick();
    EXPECT_EQ(tray().icon, IDI_DISCONNECTED);
}

INSTANTIATE_TEST_SUITE_P(Services, WlanServiceLateCases,
                         ::testing::Values(LateCase{"Running", false, true, 0},
                                           LateCase{"StartedByTheProgram", true, true, 1},
                                           LateCase{"StartedFromOutside", true, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
