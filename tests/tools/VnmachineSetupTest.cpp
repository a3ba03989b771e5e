// A test's machine is set up through the tool, with no hand-edited file: the system it is, the
// driver's answers, the stored WLAN profiles.

#include "machine/SystemInfo.h"
#include "machine/devices/DeviceBuilders.h"
#include "machine/miniport/AdapterState.h"
#include "machine/miniport/Miniport.h"
#include "tests/support/TempMachine.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

namespace
{

using testing_support::Joined;
using testing_support::RunVnmachineApart;

TEST(VnmachineSetup, TheSystemIsSetAndShown)
{
    testing_support::TempMachine m;
    const auto r =
        RunVnmachineApart(m.root(), {"system", "set", "version", "5.2.3790", "product", "server",
                                     "language", "0x0411", "administrator", "off", "wow64", "on"});
    ASSERT_EQ(r.status, 0) << r.err;
    const machine::SystemInfo s = machine::LoadSystemInfo(m.machine());
    EXPECT_EQ(s.majorVersion, 5u);
    EXPECT_EQ(s.minorVersion, 2u);
    EXPECT_EQ(s.buildNumber, 3790u);
    EXPECT_EQ(s.productType, 3u);
    EXPECT_EQ(s.languageId, 0x0411);
    EXPECT_FALSE(s.administrator);
    EXPECT_TRUE(s.wow64);
    const auto shown = RunVnmachineApart(m.root(), {"system"}).out;
    EXPECT_NE(shown.find("version        5.2.3790"), std::string::npos) << shown;
    EXPECT_NE(shown.find("language       0x0411"), std::string::npos) << shown;

    // A bad value changes nothing, not even the fields before it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"system", "set", "version", "6"},
          {"system", "set", "wow64", "off", "product", "desktop"},
          {"system", "set", "language", "0x10000"},
          {"system", "set", "colour", "blue"},
          {"system", "set", "wow64"}})
    {
        const auto bad = RunVnmachineApart(m.root(), args);
        EXPECT_EQ(bad.status, 2) << Joined(args);
    }
    EXPECT_TRUE(machine::LoadSystemInfo(m.machine()).wow64);
}

TEST(VnmachineSetup, ADriverAnswerIsPinnedAndCleared)
{
    testing_support::TempMachine m;
    const std::string adapter = machine::devices::DefaultAdapter().netCfgInstanceId;
    ASSERT_EQ(RunVnmachineApart(m.root(), {"driver", "answer", "0xFF010203", "0A0B0C0D"}).status,
              0);
    auto state = machine::miniport::LoadAdapterState(m.machine(), adapter);
    EXPECT_TRUE(machine::miniport::IsPinned(state, 0xFF010203u));
    std::string answer(4, '\0');
    EXPECT_TRUE(machine::miniport::HandleRequest(m.machine(), adapter, 0xFF010203u, answer).ok);
    EXPECT_EQ(answer, "\x0A\x0B\x0C\x0D");

    ASSERT_EQ(RunVnmachineApart(m.root(), {"driver", "answer", "FF010203", "--clear"}).status, 0);
    state = machine::miniport::LoadAdapterState(m.machine(), adapter);
    EXPECT_FALSE(machine::miniport::IsPinned(state, 0xFF010203u));

    EXPECT_EQ(RunVnmachineApart(m.root(), {"driver", "answer", "0xFF010203", "ABC"}).status, 2);
    EXPECT_EQ(RunVnmachineApart(m.root(), {"driver", "answer", "nocode", "00"}).status, 2);
    EXPECT_EQ(RunVnmachineApart(m.root(), {"driver", "--device", "9", "answer", "1", "00"}).status,
              1);
}

TEST(VnmachineSetup, ADriverAnswerNoQueryWouldGiveIsRefusedWithItsReason)
{
    testing_support::TempMachine m;
    const std::string adapter = machine::devices::DefaultAdapter().netCfgInstanceId;
    const struct
    {
        const char* code;
        const char* hex;
        const char* why;
    } refused[] = {
        {"0x0DF10107", "01000000",
         "0x0DF10107 sets what 0x0D710107 queries: give the query's code"},
        {"0xFF810308", "01000000", "0xFF810308 sets what 0x0D010308 queries"},
        {"0x0DF10110", "01000000", "0x0DF10110 is only set, never queried"},
        {"0x0D710105", "01000000", "0x0D710105 answers with the register its request names"},
        {"0xFF0C0008", "01000000", "0xFF0C0008 answers with the register its request names"},
        {"0x0D710107", "0100000000", "0x0D710107 is answered with 4 bytes at most, not 5"},
    };
    for (const auto& c : refused)
    {
        const auto r = RunVnmachineApart(m.root(), {"driver", "answer", c.code, c.hex});
        EXPECT_EQ(r.status, 2) << c.code;
        EXPECT_EQ(r.err.rfind(std::string("vnmachine driver answer: CODE: ") + c.why, 0), 0u)
            << r.err;
    }
    EXPECT_TRUE(machine::miniport::LoadAdapterState(m.machine(), adapter).pinned.empty());

    // A code read through another's record: the answer set is the one a program reads.
    ASSERT_EQ(
        RunVnmachineApart(m.root(), {"driver", "answer", "0x01010102", "0A0B0C0D0E0F"}).status, 0);
    std::string mac(6, '\0');
    EXPECT_TRUE(machine::miniport::HandleRequest(m.machine(), adapter, 0x01010102u, mac).ok);
    EXPECT_EQ(mac, "\x0A\x0B\x0C\x0D\x0E\x0F");
}

} // namespace
