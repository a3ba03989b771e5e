#pragma once
// TessarynUI driven on the desktop of a temporary machine with the default adapter, through the
// built machine tool, as a person drives it: windows waited for, shown, clicked and typed into;
// the profile file, the notification-area icon and the WLAN link read back.

#include "machine/desktop/Tray.h"
#include "machine/programs/ProgramLog.h"
#include "machine/programs/ProgramSettings.h"
#include "platform/Windows.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SelectedAdapter.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support
{

inline constexpr std::chrono::milliseconds kDesktopPatience{30000};
inline constexpr const char* kClientSheetCaption = "Tessaryn Wireless Utility";

inline bool Contains(const std::string& text, const std::string& what)
{
    return text.find(what) != std::string::npos;
}

class ClientDesktopTest : public ::testing::Test
{
protected:
    void SetUp() override { m_id = EnsureDefaultAdapter(m.machine()); }

    CommandRun vnmachine(const std::vector<std::string>& args)
    {
        return RunVnmachine(m.root(), args);
    }
    // The window's handle once it is there.
    std::string waitFor(const std::string& title)
    {
        auto r = vnmachine({"ui", "wait", title, "30"});
        EXPECT_EQ(r.status, 0) << r.out;
        return r.out.substr(0, r.out.find('\n'));
    }
    std::string show(const std::string& hwnd) { return vnmachine({"ui", "show", hwnd}).out; }
    void act(const std::vector<std::string>& args)
    {
        auto r = vnmachine(args);
        ASSERT_EQ(r.status, 0) << r.out;
    }
    bool windowOpen(const std::string& title)
    {
        return Contains(vnmachine({"ui", "list"}).out, "\"" + title + "\"");
    }

    // The whole texts of the rows of the window's list view `listId`, or of all its list views
    // when listId is empty, from the window's tree (its text form draws cells cut to their
    // columns).
    std::vector<std::vector<std::string>> listRows(const std::string& window,
                                                   const std::string& listId = "")
    {
        std::vector<std::vector<std::string>> rows;
        const auto shown = vnmachine({"ui", "show", window, "--json"});
        const auto tree = nlohmann::json::parse(shown.out, nullptr, false);
        if (shown.status != 0 || tree.is_discarded())
            return rows;
        std::vector<const nlohmann::json*> todo{&tree};
        while (!todo.empty())
        {
            const nlohmann::json& node = *todo.back();
            todo.pop_back();
            if (node.value("kind", "") == "listview" &&
                (listId.empty() || std::to_string(node.value("id", 0)) == listId))
                for (const auto& row : node["rows"])
                    rows.push_back(row["cells"].get<std::vector<std::string>>());
            if (node.contains("children"))
                for (const auto& child : node["children"])
                    todo.push_back(&child);
        }
        return rows;
    }
    // The row of the list whose first cell is `first`; -1 when none.
    int rowOf(const std::string& window, const std::string& listId, const std::string& first)
    {
        const auto rows = listRows(window, listId);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].empty() && rows[i][0] == first)
                return static_cast<int>(i);
        return -1;
    }
    // Whether a cell of one of the window's lists holds the text.
    bool listed(const std::string& window, const std::string& text)
    {
        for (const auto& row : listRows(window))
            for (const auto& cell : row)
                if (Contains(cell, text))
                    return true;
        return false;
    }

    std::string profileValue(const std::string& section, const std::string& key)
    {
        std::string file = "C:\\Users\\Owner\\AppData\\Local\\KQ3400_" + m_id + "_prof";
        char value[512] = {};
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "<none>", value, sizeof value,
                                 file.c_str());
        return value;
    }
    std::optional<machine::desktop::TrayIcon> trayIcon() const
    {
        for (const auto& icon : machine::desktop::ListTrayIcons(m.machine()))
            if (icon.uid == 161)
                return icon;
        return std::nullopt;
    }
    void activate(const std::string& sheet, const std::string& profile)
    {
        act({"ui", "page", sheet, "Profile"});
        int row = rowOf(sheet, "1059", profile);
        ASSERT_GE(row, 0) << show(sheet);
        act({"ui", "row", sheet, "1059", std::to_string(row)});
        act({"ui", "click", sheet, "1035"});
    }
    // From Site Survey: Add to Profile on the network, the passphrase typed (when given) on
    // the editor's second page, or the first WEP key, OK. Returns the editor as first drawn.
    std::string addFromSurvey(const std::string& sheet, const std::string& ssid,
                              const std::string& passphrase, const std::string& wepKey = "")
    {
        act({"ui", "page", sheet, "Site Survey"});
        std::string drawn;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                drawn = show(sheet);
                return rowOf(sheet, "1002", ssid) >= 0 && Contains(drawn, "<Rescan> 1003\n");
            },
            kDesktopPatience))
            << drawn;
        act({"ui", "row", sheet, "1002", std::to_string(rowOf(sheet, "1002", ssid))});
        act({"ui", "click", sheet, "1005"});
        std::string editor = waitFor("Add Profile");
        std::string first = show(editor);
        act({"ui", "page", editor, "#1"});
        first += show(editor);
        if (!passphrase.empty())
            act({"ui", "type", editor, "1109", passphrase});
        if (!wepKey.empty())
            act({"ui", "type", editor, "1120", wepKey});
        act({"ui", "click", editor, "OK"});
        EXPECT_TRUE(WaitUntil(
            [&] {
                return !Contains(vnmachine({"ui", "list"}).out, "Add Profile");
            },
            kDesktopPatience));
        return first;
    }
    bool connectedTo(const std::string& ssid)
    {
        return Contains(vnmachine({"wlan", "status"}).out, "connection   \"" + ssid + "\"");
    }

    TempMachine m;
    std::string m_id;
};

// The same desktop across a switch to access-point use: the uplink selector's starts are only
// recorded (its own tests drive its window), and what the mode switch started, nobody's child
// here, is ended with the test.
class ModeSwitchDesktopTest : public ClientDesktopTest
{
protected:
    void SetUp() override
    {
        ClientDesktopTest::SetUp();
        machine::programs::SetRecordOnly(m.machine(), "UplinkPick", true);
    }
    void TearDown() override
    {
        for (const std::string& line : machine::programs::ReadProgramLog(m.machine()))
        {
            auto at = line.find(" pid=");
            if (at != std::string::npos)
                ::kill(std::stoi(line.substr(at + 5)), SIGKILL);
        }
    }
};

} // namespace testing_support
