// The command line's "-s": the program starts in the notification area only when its whole tail
// is "-S" or "-s"; with anything after it, or anything else, it opens its sheet at start.

#include "client/app/ProgramObjects.h"
#include "platform/ui/Clock.h"
#include "resources/TessarynUI/TessarynUIResources.h"
#include "resources/TessarynUI/resource.h"
#include "tests/support/SelectedAdapter.h"
#include "tests/support/TempMachine.h"
#include "tests/support/platform/CommandTailRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

struct CommandTailCase
{
    const char* name;
    const char* tail;
    bool sheet; // the sheet is open once start-up is done
};

void PrintTo(const CommandTailCase& c, std::ostream* os)
{
    *os << '"' << c.tail << '"';
}

class CommandTailTest : public ::testing::TestWithParam<CommandTailCase>
{
protected:
    void SetUp() override
    {
        platform::UseManualClock(1000);
        platform::SetModuleName("TessarynUI");
        RegisterTessarynUIResources();
        testing_support::EnsureDefaultAdapter(m.machine());
        std::filesystem::create_directories(m.cDrive() / "Program Files" / "Tessaryn");
        ASSERT_TRUE(SetCurrentDirectoryA("C:\\Program Files\\Tessaryn"));
    }

    testing_support::TempMachine m;
};

// One program run a process: the single-instance mutex is the machine's.
TEST_P(CommandTailTest, OnlyDashSAloneStartsWithoutTheSheet)
{
    EXPECT_EQ(testing_support::StartWithCommandTail(theApp, GetParam().tail, ID_TRAY_EXIT),
              GetParam().sheet);
}

INSTANTIATE_TEST_SUITE_P(ClientTails, CommandTailTest,
                         ::testing::Values(CommandTailCase{"LowerS", "-s", false},
                                           CommandTailCase{"UpperS", "-S", false},
                                           CommandTailCase{"None", "", true},
                                           CommandTailCase{"UpperSJoined", "-Sx", true},
                                           CommandTailCase{"LowerSThenAWord", "-s extra", true},
                                           CommandTailCase{"SWithoutDash", "s", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
