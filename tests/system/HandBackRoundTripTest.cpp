// TessarynUI after TessarynAp hands the adapter back, on the built programs and the built machine
// tool: the switch to access-point use stops the WLAN service, so the client comes up before the
// service runs again. It is whole all the same: Site Survey lists the networks, a profile made
// before the switch connects, and the tray icon follows the link. A client the user may not let
// start the service takes it up when someone else starts it.

#include "machine/services/ServiceTable.h"
#include "machine/wlan/WlanControl.h"
#include "tests/system/ClientDesktop.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using testing_support::ChildProcess;
using testing_support::Contains;
using testing_support::WaitUntil;

constexpr std::chrono::milliseconds kPatience = testing_support::kDesktopPatience;
const char* const kSheetCaption = testing_support::kClientSheetCaption;
constexpr std::uint64_t kWatchdogPeriodMs = 2000;

class HandBackSystem : public testing_support::ModeSwitchDesktopTest
{
protected:
    std::uint32_t wlanServiceState() const
    {
        auto service = machine::services::FindService(m.machine(), "Wlansvc");
        return service ? service->state : 0;
    }
    std::string tip() const
    {
        auto icon = trayIcon();
        return icon ? icon->tip : std::string("<no icon>");
    }

    void switchToAccessPoint()
    {
        act({"ui", "tray", "TessarynUI", "right"});
        act({"ui", "menu", "Switch to AP Mode"});
        act({"ui", "wait", "tray", "TessarynAp", "--timeout", "30"});
        // A person spends longer in access-point use than the service takes to stop.
        ASSERT_TRUE(WaitUntil([&] { return wlanServiceState() == machine::services::kStopped; },
                              kPatience));
    }
    void switchToStation()
    {
        act({"ui", "tray", "TessarynAp", "right"});
        act({"ui", "menu", "Switch to Station Mode"});
        act({"ui", "wait", "tray", "TessarynUI", "--timeout", "30"});
    }

    // The WLAN service's log as (machine time, text) lines.
    std::vector<std::pair<std::uint64_t, std::string>> wlanLog() const
    {
        std::vector<std::pair<std::uint64_t, std::string>> lines;
        std::istringstream in(machine::wlan::ReadLog(m.machine()));
        for (std::string line; std::getline(in, line);)
        {
            std::size_t blank = line.find(' ');
            if (blank != std::string::npos)
                lines.push_back({std::stoull(line.substr(0, blank)), line.substr(blank + 1)});
        }
        return lines;
    }
};

TEST_F(HandBackSystem, TwoRoundTripsLeaveTheClientWhole)
{
    machine::wlan::SetNetworkSecret(m.machine(), "Orchard AES", "orchard-pass-1");
    ChildProcess first("TessarynUI", {"-s"}, m.root());
    act({"ui", "wait", "tray", "TessarynUI", "--timeout", "30"});
    act({"ui", "tray", "TessarynUI", "double"});
    std::string sheet = waitFor(kSheetCaption);
    addFromSurvey(sheet, "Orchard AES", "orchard-pass-1");
    ASSERT_EQ(profileValue("PROF1", "SSID"), "Orchard AES");

    for (int trip = 1; trip <= 2; trip++)
    {
        SCOPED_TRACE("round trip " + std::to_string(trip));
        switchToAccessPoint();
        switchToStation();
        // The client started the service again (and a person takes longer than it takes).
        ASSERT_TRUE(WaitUntil([&] { return wlanServiceState() == machine::services::kRunning; },
                              kPatience));
    }

    // Back without "-s": the sheet opens, and Site Survey lists what the first scan found.
    sheet = waitFor(kSheetCaption);
    act({"ui", "page", sheet, "Site Survey"});
    ASSERT_TRUE(WaitUntil(
        [&] {
            return rowOf(sheet, "1002", "Orchard AES") >= 0 &&
                   rowOf(sheet, "1002", "Harbor Guest") >= 0;
        },
        kPatience))
        << show(sheet);

    activate(sheet, "PROF1");
    ASSERT_TRUE(WaitUntil([&] { return connectedTo("Orchard AES"); }, kPatience))
        << vnmachine({"wlan", "log"}).out;
    ASSERT_TRUE(WaitUntil([&] { return Contains(tip(), "(Orchard AES)"); }, kPatience)) << tip();

    act({"wlan", "disconnect"});
    ASSERT_TRUE(WaitUntil([&] { return Contains(tip(), "\nDisconnected"); }, kPatience)) << tip();
    act({"wlan", "connect", "Harbor Guest"});
    EXPECT_TRUE(WaitUntil([&] { return Contains(tip(), "(Harbor Guest)"); }, kPatience)) << tip();
}

TEST_F(HandBackSystem, AServiceStartedFromOutsideIsScannedWithinTwoTicks)
{
    act({"system", "set", "administrator", "off"});
    act({"services", "stop", "Wlansvc"});
    ASSERT_TRUE(
        WaitUntil([&] { return wlanServiceState() == machine::services::kStopped; }, kPatience));

    ChildProcess ui("TessarynUI", {"-s"}, m.root());
    act({"ui", "wait", "tray", "TessarynUI", "--timeout", "30"});
    // A tick without the service (its open tried at construction, at start-up and by the
    // tick): nothing is scanned, and the program did not start it.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            int failed = 0;
            for (const auto& [time, text] : wlanLog())
                failed += text == "WlanOpenHandle version 2 -> error 1062" ? 1 : 0;
            return failed >= 3;
        },
        kPatience))
        << vnmachine({"wlan", "log"}).out;
    EXPECT_EQ(wlanServiceState(), machine::services::kStopped);
    for (const auto& [time, text] : wlanLog())
        EXPECT_FALSE(Contains(text, "WlanScan")) << text;

    act({"services", "start", "Wlansvc"});
    std::uint64_t started = 0, scanned = 0;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            for (const auto& [time, text] : wlanLog())
            {
                if (text == "service started")
                    started = time;
                else if (started != 0 && scanned == 0 && Contains(text, "WlanScan"))
                    scanned = time;
            }
            return scanned != 0;
        },
        kPatience))
        << vnmachine({"wlan", "log"}).out;
    EXPECT_LE(scanned - started, 2 * kWatchdogPeriodMs);

    act({"wlan", "connect", "Harbor Guest"});
    EXPECT_TRUE(WaitUntil([&] { return Contains(tip(), "(Harbor Guest)"); }, kPatience)) << tip();
    EXPECT_TRUE(ui.running());
}

} // namespace
