// The registry's journal damaged by hand: what the tool had confirmed is never dropped, every
// command names what was set aside, and `reg aside` shows it.

#include "machine/FileStore.h"
#include "machine/registry/HiveJournal.h"
#include "tests/support/TempMachine.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using testing_support::RunVnmachineApart;

TEST(VnmachineReg, AJournalWithADamagedHeadIsSetAsideAndShownNotDropped)
{
    testing_support::TempMachine m;
    const std::string key = "HKLM\\SOFTWARE\\T";
    for (const char* n : {"1", "2", "3"})
        ASSERT_EQ(
            RunVnmachineApart(m.root(), {"reg", "set", key, "v" + std::string(n), "REG_SZ", n})
                .status,
            0);
    const auto journal = machine::registry::JournalPath(m.machine());
    std::string text = *machine::ReadWholeFile(journal);
    text[0] = 'X';
    ASSERT_TRUE(machine::WriteFileAtomically(journal, text));

    const auto shown = RunVnmachineApart(m.root(), {"reg", "show", key});
    EXPECT_NE(shown.err.find("registry.journal line 1: not a journal of the registry"),
              std::string::npos)
        << shown.err;
    const auto set = RunVnmachineApart(m.root(), {"reg", "set", key, "v4", "REG_SZ", "4"});
    EXPECT_EQ(set.status, 0) << set.err;

    // Any later command names the file the journal's text went to.
    const auto later = RunVnmachineApart(m.root(), {"reg", "show", key});
    EXPECT_EQ(later.out, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n\"v4\"=\"4\"\n\n");
    EXPECT_NE(later.err.find("registry.journal.damaged: "), std::string::npos) << later.err;
    const auto aside = RunVnmachineApart(m.root(), {"reg", "aside"});
    EXPECT_EQ(aside.status, 0) << aside.err;
    EXPECT_EQ(
        aside.out.rfind("==> " + (m.root() / "registry.journal.damaged").string() + " <==\n", 0),
        0u)
        << aside.out;
    for (const char* line : {"Xindows Registry Editor", "\"v1\"=\"1\"\n", "\"v3\"=\"3\"\n"})
        EXPECT_NE(aside.out.find(line), std::string::npos) << line << "\n" << aside.out;

    // Removed once dealt with: nothing more to report.
    std::filesystem::remove(m.root() / "registry.journal.damaged");
    const auto clean = RunVnmachineApart(m.root(), {"reg", "aside"});
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "");
}

} // namespace
