// The desktop at a terminal, as a person types into it: Tab completes each word by what the
// command takes there (titles in quotes, a quote left open closed, a sheet's pages, a window's
// controls, a combo's entries, the open menu's items); Ctrl-C drops the line typed or stops the
// command running and the desktop goes on, Ctrl-D leaves it; a mistyped line is answered in a few
// lines.

#include "tests/support/ChildProcess.h"
#include "tests/support/TempMachine.h"
#include "tests/tools/DesktopSession.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{

using testing_support::DesktopSession;

constexpr std::chrono::milliseconds kPatience{30000};
const std::string kSheet = "Tessaryn Wireless Utility";

class DesktopPrompt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(testing_support::RunVnmachineApart(m.root(), {"init"}).status, 0);
    }

    // Waits for the prompt; false when it does not come.
    bool prompted(DesktopSession& desktop)
    {
        return desktop.waitForText("desktop> ", 0, kPatience).has_value();
    }

    // Types the keys, which end in Enter, and returns what the command wrote: from the end of the
    // line to the next prompt.
    std::string enter(DesktopSession& desktop, const std::string& keys)
    {
        EXPECT_TRUE(desktop.waitForLineEditing(kPatience)) << desktop.out();
        const std::size_t from = desktop.out().size();
        desktop.type(keys);
        const auto lineEnd = desktop.waitForText("\r\n", from, kPatience);
        const auto prompt =
            lineEnd ? desktop.waitForText("desktop> ", *lineEnd, kPatience) : std::nullopt;
        if (!prompt)
        {
            ADD_FAILURE() << "no prompt after " << keys << ":\n" << desktop.out().substr(from);
            return {};
        }
        return desktop.out().substr(*lineEnd + 2, *prompt - *lineEnd - 2);
    }

    // Types the keys, which end in Tab, and returns the choices listed below the line before it
    // comes back; the line is then emptied (Ctrl-U).
    std::string choices(DesktopSession& desktop, const std::string& keys)
    {
        EXPECT_TRUE(desktop.waitForLineEditing(kPatience)) << desktop.out();
        const std::size_t from = desktop.out().size();
        desktop.type(keys);
        // The list goes below the line as typed (the keys without their Tab).
        constexpr std::size_t kNone = std::string::npos;
        const std::size_t line =
            desktop.waitForText(keys.substr(0, keys.size() - 1), from, kPatience).value_or(kNone);
        const std::size_t list =
            line == kNone ? kNone : desktop.waitForText("\r\n", line, kPatience).value_or(kNone);
        const std::size_t prompt =
            list == kNone ? kNone
                          : desktop.waitForText("desktop> ", list, kPatience).value_or(kNone);
        desktop.type("\x15");
        if (prompt == kNone)
        {
            ADD_FAILURE() << "nothing listed after " << keys << ":\n" << desktop.out().substr(from);
            return {};
        }
        return desktop.out().substr(list, prompt - list);
    }

    testing_support::TempMachine m;
};

TEST_F(DesktopPrompt, TabCompletesEachWordByWhatTheCommandTakesThere)
{
    testing_support::ChildProcess client("TessarynUI", {}, m.root());
    DesktopSession desktop(m.root(), {}, DesktopSession::Input::Terminal);
    ASSERT_TRUE(prompted(desktop)) << desktop.out();
    ASSERT_NE(enter(desktop, "wait \"" + kSheet + "\" 30\r").find("0x"), std::string::npos);

    // A title with blanks, in quotes; inside a quote already open, the quote closed.
    for (const std::string keys :
         {"show Tess\t\r", "show \"Tessaryn Wi\t\r", "show 'Tessaryn Wi\t\r", "sh\t Tess\t\r"})
    {
        SCOPED_TRACE(keys);
        const std::string shown = enter(desktop, keys);
        EXPECT_NE(shown.find("\"" + kSheet + "\" dialog"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("unexpected argument"), std::string::npos) << shown;
    }

    // A sheet's page captions after its title, not window titles; then one of them.
    const std::string pages = choices(desktop, "page \"" + kSheet + "\" \t");
    for (const char* caption : {"\"Profile\"", "\"Link Status\"", "\"Site Survey\"", "\"About\""})
        EXPECT_NE(pages.find(caption), std::string::npos) << caption << "\n" << pages;
    EXPECT_EQ(pages.find(kSheet), std::string::npos) << pages;
    EXPECT_NE(enter(desktop, "page \"" + kSheet + "\" \"Site\t\r").find("page 2"),
              std::string::npos);

    // A window's controls: their ids and the names of its buttons.
    const std::string ids = choices(desktop, "click \"" + kSheet + "\" 100\t");
    for (const char* id : {"1002", "1003", "1005"})
        EXPECT_NE(ids.find(id), std::string::npos) << id << "\n" << ids;
    // Once the first scan is done, a network added as a profile.
    ASSERT_NE(enter(desktop, "wait text \"" + kSheet + "\" 1086 Disconnected --timeout 30\r")
                  .find("text"),
              std::string::npos);
    EXPECT_NE(enter(desktop, "row \"" + kSheet + "\" 1002 0\r").find("clicked"), std::string::npos);
    EXPECT_NE(enter(desktop, "click \"" + kSheet + "\" Add\t\r").find("a modal window opened"),
              std::string::npos);

    // A combo's entries; an entry by its number, a comment after it.
    EXPECT_NE(enter(desktop, "select \"Add Profile\" 1031 Ad\t\r").find("selected"),
              std::string::npos);
    const std::string entries = choices(desktop, "select \"Add Profile\" 1030 \t");
    for (const char* entry : {"Auto", "\"100 %\"", "Lowest"})
        EXPECT_NE(entries.find(entry), std::string::npos) << entry << "\n" << entries;
    EXPECT_NE(
        enter(desktop, "select \"Add Profile\" 1030 #0   # Auto, the first\r").find("selected"),
        std::string::npos);
    EXPECT_NE(enter(desktop, "click \"Add Profile\" Canc\t\r").find("clicked"), std::string::npos);

    // The open menu's items; the program in the notification area.
    EXPECT_NE(enter(desktop, "tray Tessa\t right\r").find("a menu is open"), std::string::npos);
    const std::string items = choices(desktop, "menu \t");
    for (const char* item : {"\"Switch to AP Mode\"", "Exit"})
        EXPECT_NE(items.find(item), std::string::npos) << item << "\n" << items;
    EXPECT_NE(enter(desktop, "menu Ex\t\r").find("the program ended"), std::string::npos);
    EXPECT_EQ(client.waitForExit(kPatience), 0);

    ASSERT_TRUE(desktop.waitForLineEditing(kPatience)) << desktop.out();
    desktop.type("quit\r");
    EXPECT_EQ(desktop.waitForExit(kPatience), 0) << desktop.out();
}

TEST_F(DesktopPrompt, CtrlCDropsTheLineOrStopsTheCommandAndCtrlDLeaves)
{
    DesktopSession desktop(m.root(), {}, DesktopSession::Input::Terminal);
    ASSERT_TRUE(prompted(desktop)) << desktop.out();

    // The line typed is dropped: what runs next is the next line alone.
    ASSERT_TRUE(desktop.waitForLineEditing(kPatience)) << desktop.out();
    std::size_t from = desktop.out().size();
    desktop.type("frobnicate the windows\x03");
    ASSERT_TRUE(desktop.waitForText("desktop> ", from, kPatience)) << desktop.out();
    const std::string listed = enter(desktop, "list\r");
    EXPECT_NE(listed.find("no programs with windows are running"), std::string::npos) << listed;
    EXPECT_EQ(desktop.out().find("frobnicate"), desktop.out().rfind("frobnicate")) << desktop.out();
    EXPECT_EQ(desktop.out().find("unknown command"), std::string::npos) << desktop.out();

    // A wait far longer than the test's patience, stopped; then the desktop answers again.
    ASSERT_TRUE(desktop.waitForLineEditing(kPatience)) << desktop.out();
    from = desktop.out().size();
    desktop.type("wait \"No such window\" 600\r");
    const auto running = desktop.waitForText("\r\n", from, kPatience);
    ASSERT_TRUE(running) << desktop.out();
    desktop.type("\x03");
    ASSERT_TRUE(desktop.waitForText("desktop> ", *running, kPatience)) << desktop.out();
    EXPECT_EQ(desktop.out().find("within 600", from), std::string::npos) << desktop.out();
    EXPECT_NE(enter(desktop, "list\r").find("no programs"), std::string::npos);

    // Ctrl-D on an empty line leaves, as quit does.
    ASSERT_TRUE(desktop.waitForLineEditing(kPatience)) << desktop.out();
    desktop.type("\x04");
    EXPECT_EQ(desktop.waitForExit(kPatience), 0) << desktop.out();
}

TEST_F(DesktopPrompt, AMistakeIsAnsweredInAFewLines)
{
    DesktopSession desktop(m.root(), {}, DesktopSession::Input::Terminal);
    ASSERT_TRUE(prompted(desktop)) << desktop.out();
    const struct
    {
        const char* line;
        std::string answer;
    } cases[] = {
        {"frob\r", "unknown command 'frob' ('help' lists the commands)\r\n"},
        {"select Anything 1000\r", "select: missing arguments after '1000'\r\n"
                                   "usage: select WIN CONTROL ENTRY\r\n"
                                   "('help select' tells more)\r\n"},
        {"row Anything 1002 first\r", "row: N: 'first' is not a number from 0 to 2147483647\r\n"
                                      "usage: row WIN CONTROL N [--double]\r\n"
                                      "('help row' tells more)\r\n"},
        {"wait\r", "wait: missing arguments\r\n"
                   "usage: wait WIN [SECONDS]\r\n"
                   "       wait tray PROGRAM [--timeout SECONDS]\r\n"
                   "       wait rows WIN CONTROL [N] [--timeout SECONDS]\r\n"
                   "       wait text WIN CONTROL TEXT [--timeout SECONDS]\r\n"
                   "('help wait' tells more)\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enter(desktop, c.line), c.answer) << c.line;

    // Asked for, the whole of it.
    const std::string help = enter(desktop, "help select\r");
    EXPECT_NE(help.find("usage: select WIN CONTROL ENTRY"), std::string::npos) << help;
    EXPECT_NE(help.find("pick a combo or list entry"), std::string::npos) << help;
    EXPECT_NE(help.find("#N"), std::string::npos) << help;
    ASSERT_TRUE(desktop.waitForLineEditing(kPatience)) << desktop.out();
    desktop.type("quit\r");
    EXPECT_EQ(desktop.waitForExit(kPatience), 0) << desktop.out();
}

TEST_F(DesktopPrompt, ACommentStartsAtAWordThatIsNoEntryNumber)
{
    // Each line alone; what the command made of its words shows in its first line of errors.
    const struct
    {
        const char* line;
        const char* error;
    } cases[] = {
        {"# a line that is a comment", ""},
        {"list   # a comment after the command", ""},
        {"frob#x", "unknown command 'frob#x' ('help' lists the commands)"},
        {"select W C #0 #1", "select: unexpected argument '#1'"},
        {"select W C #12a", "select: missing arguments after 'C'"},
        {"select W C #0   # the first entry", "vnmachine: no window 'W'"},
        {"select W C \"#x\" # quoted, it is a word", "vnmachine: no window 'W'"},
        {"select W C a#b", "vnmachine: no window 'W'"},
    };
    for (const auto& c : cases)
    {
        const auto r = testing_support::RunVnmachineApart(m.root(), {"desktop"},
                                                          std::string(c.line) + "\nquit\n");
        EXPECT_EQ(r.status, 0) << c.line;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.error) << c.line << "\n" << r.err;
    }
}

} // namespace
