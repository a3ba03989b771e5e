// The client's main road as a person takes it, on the built program and the built machine tool:
// a scanned network added as a profile from Site Survey, the editor's OK writing the profile's
// section, Activate applying it and the WLAN service connecting.

#include "machine/wlan/WlanControl.h"
#include "tests/system/ClientDesktop.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::Contains;
using testing_support::WaitUntil;

constexpr std::chrono::milliseconds kPatience = testing_support::kDesktopPatience;
const char* const kSheetCaption = testing_support::kClientSheetCaption;

class MainRoadSystem : public testing_support::ClientDesktopTest
{
};

TEST_F(MainRoadSystem, AScannedNetworkBecomesAProfileThatConnects)
{
    machine::wlan::SetNetworkSecret(m.machine(), "Orchard AES", "orchard-pass-1");
    ChildProcess ui("TessarynUI", {}, m.root());
    const std::string sheet = waitFor(kSheetCaption);

    std::string editor = addFromSurvey(sheet, "Orchard AES", "orchard-pass-1");
    EXPECT_TRUE(Contains(editor, "[ edit 1061: \"PROF1\" ]")) << editor;
    EXPECT_TRUE(Contains(editor, "combo 1062: \"Orchard AES\"")) << editor;
    EXPECT_TRUE(Contains(editor, "combo 1031: \"Infrastructure\"")) << editor;
    EXPECT_TRUE(Contains(editor, "combo 1012: \"WPA2-PSK\"")) << editor;
    EXPECT_TRUE(Contains(editor, "combo 1111: \"AES\"")) << editor;
    EXPECT_FALSE(Contains(editor, "Apply")) << editor;

    const std::pair<const char*, const char*> stored[] = {
        {"SSID", "Orchard AES"}, {"NetworkType", "1"},         {"AuthenType", "7"},
        {"Encryption", "6"},     {"WPAPSK", "orchard-pass-1"}, {"Use8021X", "0"}};
    for (const auto& [key, text] : stored)
        EXPECT_EQ(profileValue("PROF1", key), text) << key;
    const auto profiles = listRows(sheet, "1059");
    ASSERT_EQ(profiles.size(), 1u) << show(sheet);
    EXPECT_EQ(profiles[0][0], "PROF1");
    EXPECT_EQ(profiles[0][1], "Orchard AES");

    activate(sheet, "PROF1");
    EXPECT_TRUE(WaitUntil([&] { return connectedTo("Orchard AES"); }, kPatience))
        << vnmachine({"wlan", "log"}).out;
    std::string log = machine::wlan::ReadLog(m.machine());
    EXPECT_TRUE(Contains(log, "<authentication>WPA2PSK</authentication>")) << log;
    EXPECT_TRUE(Contains(log, "<keyMaterial>orchard-pass-1</keyMaterial>")) << log;
    EXPECT_TRUE(Contains(log, "connect {" + m_id.substr(1, m_id.size() - 2) + "}")) << log;
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            auto icon = trayIcon();
            return icon && Contains(icon->tip, "(Orchard AES)");
        },
        kPatience));

    // An open network the same way; the first profile stays as it was.
    editor = addFromSurvey(sheet, "Harbor Guest", "");
    EXPECT_TRUE(Contains(editor, "combo 1012: \"Open\"")) << editor;
    EXPECT_EQ(profileValue("PROF2", "Encryption"), "1");
    activate(sheet, "PROF2");
    EXPECT_TRUE(WaitUntil([&] { return connectedTo("Harbor Guest"); }, kPatience));
    EXPECT_EQ(profileValue("PROF1", "WPAPSK"), "orchard-pass-1");

    // A WEP network with a 64-bit key typed as hex digits.
    machine::wlan::SetNetworkSecret(m.machine(), "Lantern WEP", "0a1b2c3d4e");
    editor = addFromSurvey(sheet, "Lantern WEP", "", "0a1b2c3d4e");
    EXPECT_TRUE(Contains(editor, "combo 1111: \"WEP\"")) << editor;
    EXPECT_EQ(profileValue("PROF3", "Encryption"), "0");
    EXPECT_EQ(profileValue("PROF3", "WEPKey1"), "0a1b2c3d4e");
    activate(sheet, "PROF3");
    EXPECT_TRUE(WaitUntil([&] { return connectedTo("Lantern WEP"); }, kPatience))
        << vnmachine({"wlan", "log"}).out;
}

TEST_F(MainRoadSystem, AWrongPassphraseDoesNotConnect)
{
    machine::wlan::SetNetworkSecret(m.machine(), "Millbrook TKIP", "the-right-one");
    ChildProcess ui("TessarynUI", {}, m.root());
    const std::string sheet = waitFor(kSheetCaption);
    addFromSurvey(sheet, "Millbrook TKIP", "a-wrong-one");
    EXPECT_EQ(profileValue("PROF1", "AuthenType"), "4");
    EXPECT_EQ(profileValue("PROF1", "Encryption"), "4");
    activate(sheet, "PROF1");
    EXPECT_TRUE(WaitUntil(
        [&] { return Contains(machine::wlan::ReadLog(m.machine()), "WlanConnect"); }, kPatience));
    std::this_thread::sleep_for(3s);
    EXPECT_FALSE(connectedTo("Millbrook TKIP"));
    auto icon = trayIcon();
    ASSERT_TRUE(icon.has_value());
    EXPECT_TRUE(Contains(icon->tip, "Disconnected")) << icon->tip;
}

// A second double-click on a Site Survey row while the editor the first opened is up reaches a
// window the editor disabled: it is refused, and cancelling the editor leaves the client running.
TEST_F(MainRoadSystem, ASecondDoubleClickWhileTheEditorIsUpIsRefused)
{
    ChildProcess ui("TessarynUI", {}, m.root());
    const std::string sheet = waitFor(kSheetCaption);
    act({"ui", "page", sheet, "Site Survey"});
    std::string drawn;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            drawn = show(sheet);
            return rowOf(sheet, "1002", "Orchard AES") >= 0 && Contains(drawn, "<Rescan> 1003\n");
        },
        kPatience))
        << drawn;
    const std::string row = std::to_string(rowOf(sheet, "1002", "Orchard AES"));
    act({"ui", "row", sheet, "1002", row, "--double"});
    const std::string editor = waitFor("Add Profile");

    auto second = vnmachine({"ui", "row", sheet, "1002", row, "--double"});
    EXPECT_NE(second.status, 0) << second.out;
    EXPECT_TRUE(Contains(second.out, "disabled window")) << second.out;

    act({"ui", "click", editor, "Cancel"});
    EXPECT_TRUE(WaitUntil([&] { return !windowOpen("Add Profile"); }, kPatience));
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(ui.running());
    EXPECT_TRUE(windowOpen(kSheetCaption));
}

// On a fresh machine the client's start (its card set-up asks the driver for "any network")
// joins nothing: the tray, the WLAN service, the driver, the connections and the About page
// all say disconnected, no lease is held, and every view names the driver's own address.
TEST_F(MainRoadSystem, EveryViewOfTheWirelessAdapterTellsTheSameLinkAndAddress)
{
    ChildProcess ui("TessarynUI", {}, m.root());
    const std::string sheet = waitFor(kSheetCaption);
    act({"ui", "page", sheet, "About"});
    std::this_thread::sleep_for(500ms);
    const std::string about = show(sheet);

    const std::string driver = vnmachine({"driver", "state"}).out;
    EXPECT_TRUE(Contains(driver, "associated=0")) << driver;
    EXPECT_TRUE(Contains(driver, "value 0D010702 02fa1159bc04")) << driver;
    EXPECT_TRUE(Contains(vnmachine({"wlan", "status"}).out, "connection   none"));
    auto icon = trayIcon();
    ASSERT_TRUE(icon.has_value());
    EXPECT_TRUE(Contains(icon->tip, "Disconnected")) << icon->tip;
    const std::string connections = vnmachine({"connections"}).out;
    const std::size_t wireless = connections.find("Wireless Network Connection");
    ASSERT_NE(wireless, std::string::npos) << connections;
    const std::string entry =
        connections.substr(wireless, connections.find("\n3 ", wireless) - wireless);
    EXPECT_TRUE(Contains(entry, "media disconnected")) << entry;
    EXPECT_TRUE(Contains(entry, "mac         02-FA-11-59-BC-04")) << entry;
    EXPECT_FALSE(Contains(about, "192.168.10.")) << about; // no lease while disassociated
    EXPECT_TRUE(ui.running());
}

} // namespace
