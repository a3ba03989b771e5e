// The README's walkthrough, followed as a person follows it: one desktop on one machine, started
// as the README starts it; each block of desktop lines pasted into it at once; the lines the README
// gives for another terminal run between them where it places them; and each block's outcome
// checked. Every block the walkthrough reads must have an outcome here, so that the README cannot
// say what the tool does not do.

#include "machine/programs/ProgramLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempMachine.h"
#include "tests/tools/DesktopSession.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using testing_support::DesktopSession;

bool Contains(const std::string& text, const std::string& what)
{
    return text.find(what) != std::string::npos;
}

constexpr std::chrono::milliseconds kPatience{60000};
const std::string kPrompt = "desktop> ";
const std::string kTool = "build/bin/vnmachine ";

// A code block of the README, its lines without their indentation.
struct Block
{
    std::string section; // the "## " heading it stands under
    std::vector<std::string> lines;
};

std::vector<Block> readmeBlocks()
{
    std::ifstream in(std::string(TESSARYN_SOURCE_DIR) + "/README.md");
    std::vector<Block> blocks;
    std::string section;
    bool inBlock = false;
    bool blankBefore = true;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("## ", 0) == 0)
            section = line.substr(3);
        const bool code = line.rfind("    ", 0) == 0 && (inBlock || blankBefore);
        if (code && !inBlock)
            blocks.push_back({section, {}});
        if (code)
            blocks.back().lines.push_back(line.substr(4));
        inBlock = code || (inBlock && line.empty());
        blankBefore = line.empty();
    }
    return blocks;
}

// The walkthrough: the blocks of "Trying it" (the first starts the desktop) and every block of
// desktop lines elsewhere, in the README's order.
std::vector<Block> walkthrough()
{
    std::vector<Block> steps;
    for (const Block& block : readmeBlocks())
    {
        const bool desktop =
            std::any_of(block.lines.begin(), block.lines.end(),
                        [](const std::string& l) { return l.rfind(kPrompt, 0) == 0; });
        if (block.section == "Trying it" || desktop)
            steps.push_back(block);
    }
    return steps;
}

// The words after "vnmachine desktop" on the line that starts it.
std::vector<std::string> desktopStart(const Block& block)
{
    const std::string start = kTool + "desktop";
    for (const auto& line : block.lines)
        if (auto at = line.find(start); at != std::string::npos)
        {
            std::istringstream words(line.substr(at + start.size()));
            std::vector<std::string> args;
            for (std::string word; words >> word;)
                args.push_back(word);
            return args;
        }
    return {};
}

// What a block did: what the desktop wrote while its lines ran, what the other terminal's lines
// wrote.
struct BlockRun
{
    std::string desktop;
    std::string tool;
};

class ReadmeWalkthrough : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // What the walkthrough started and left running, should it stop half way.
        for (const std::string& line : machine::programs::ReadProgramLog(m.machine()))
            if (auto at = line.find(" pid="); at != std::string::npos)
                ::kill(std::stoi(line.substr(at + 5)), SIGKILL);
    }

    testing_support::ToolRun vnmachine(const std::vector<std::string>& args)
    {
        return testing_support::RunVnmachineApart(m.root(), args);
    }
    std::string listed() { return vnmachine({"ui", "list"}).out; }
    bool trayIconOf(const std::string& program)
    {
        return vnmachine({"ui", "wait", "tray", program, "--timeout", "10"}).status == 0;
    }

    // A line for another terminal, run through the shell as it stands, on the test's machine.
    testing_support::CommandRun runToolLine(const std::string& line)
    {
        const std::string tool = testing_support::ShellQuoted(
                                     (testing_support::ProgramDirectory() / "vnmachine").string()) +
                                 " --machine " + testing_support::ShellQuoted(m.root().string()) +
                                 " ";
        return testing_support::RunShellCommand(tool + line.substr(kTool.size()) + " 2>&1");
    }

    // Pastes the lines at once and waits until the desktop has answered the last of them (or
    // has ended, after quit); what it wrote meanwhile.
    std::string paste(DesktopSession& desktop, const std::vector<std::string>& lines)
    {
        const std::size_t from = desktop.out().size();
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        desktop.type(text);
        m_sent += lines.size();
        if (lines.back().rfind("quit", 0) == 0)
        {
            EXPECT_EQ(desktop.waitForExit(kPatience), 0) << desktop.out().substr(from);
            return desktop.out().substr(from);
        }
        const bool answered = desktop.waitFor(
            [&](const std::string&)
            {
                const std::string& out = desktop.out();
                std::size_t prompts = 0;
                for (std::size_t at = out.find(kPrompt); at != std::string::npos;
                     at = out.find(kPrompt, at + 1))
                    ++prompts;
                return prompts == m_sent + 1 && out.size() >= kPrompt.size() &&
                       out.compare(out.size() - kPrompt.size(), kPrompt.size(), kPrompt) == 0;
            },
            from, kPatience);
        EXPECT_TRUE(answered) << "the desktop did not answer every line:\n"
                              << desktop.out().substr(from);
        // Each line echoed after its prompt (the first prompt came before the paste).
        const std::string echoed = desktop.out().substr(from - kPrompt.size());
        for (const auto& line : lines)
            EXPECT_TRUE(Contains(echoed, kPrompt + line + "\n")) << line;
        return desktop.out().substr(from);
    }

    testing_support::TempMachine m;
    std::size_t m_sent = 0;
};

TEST_F(ReadmeWalkthrough, EveryBlockPastedAtOnceDoesWhatTheReadmeSays)
{
    const std::vector<Block> blocks = walkthrough();
    ASSERT_GE(blocks.size(), 10u);
    const std::vector<std::string> start = desktopStart(blocks.front());
    ASSERT_FALSE(start.empty()) << "no line starts the desktop";

    // What each block leads to, found by a line of it.
    const std::string sheet = "\"Tessaryn Wireless Utility\"";
    const std::string uplink = "Internet  Connection Sharing with SoftAP";
    const std::vector<std::pair<std::string, std::function<void(const BlockRun&)>>> outcomes = {
        {"Activate",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(Contains(run.desktop, "text \"Connected <--> Orchard AES\""));
             EXPECT_TRUE(Contains(vnmachine({"wlan", "status"}).out, "profile \"Orchard AES\""));
             EXPECT_TRUE(Contains(vnmachine({"log", "programs"}).out, "HtmlHelp"));
         }},
        {"wlan connect \"Harbor Guest\"",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(Contains(run.tool, "connected to \"Harbor Guest\""));
             // Through unplugging and suspending, the client and its icon stay.
             EXPECT_TRUE(trayIconOf("TessarynUI")) << listed();
         }},
        {"bCheckBuild",
         [&](const BlockRun&)
         {
             const auto key = vnmachine({"reg", "show",
                                         "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\"
                                         "Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0007"});
             EXPECT_TRUE(Contains(key.out, "bCheckBuild")) << key.out;
         }},
        {"Switch to AP Mode",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(trayIconOf("TessarynAp")) << run.desktop;
             EXPECT_FALSE(Contains(listed(), uplink)) << "UplinkPick was answered";
             EXPECT_TRUE(Contains(run.desktop, "window")) << run.desktop;
         }},
        {"stations add 02-5A-00-00-00-01",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(Contains(run.tool, "02-5A-00-00-00-01 joined"));
             EXPECT_TRUE(Contains(run.tool, "bridging   on"));
             EXPECT_TRUE(Contains(run.tool, " ioctl=")) << "the driver's requests";
         }},
        {"\"11n Setting\"",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(Contains(run.desktop, ">11n Setting<")) << run.desktop;
             EXPECT_TRUE(Contains(run.desktop, "\"Originator of\"")) << run.desktop;
             // The Statistics page left open fills its counters.
             EXPECT_TRUE(testing_support::WaitUntil(
                 [&]
                 {
                     const auto shown = vnmachine({"ui", "show", "Tessaryn Wireless Utility"}).out;
                     return Contains(shown, ">Statistics<") && !Contains(shown, "static 1080 \"\"");
                 },
                 kPatience));
         }},
        {"1157", [&](const BlockRun&)
         { EXPECT_TRUE(Contains(vnmachine({"stations"}).out, "SSID \"Orchard Home\"")); }},
        {"--passphrase orchard-secret",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(Contains(run.tool, "02-5A-00-00-00-02 joined")) << run.tool;
             EXPECT_TRUE(Contains(run.tool, "02-5A-00-00-00-03 was turned away")) << run.tool;
         }},
        {"\"Mac Table\"",
         [&](const BlockRun& run)
         {
             // The list's cells whole, as the drawing may cut them.
             EXPECT_TRUE(Contains(run.desktop, "1 rows")) << run.desktop;
             const auto tree = vnmachine({"--json", "ui", "show", "Tessaryn Wireless Utility"});
             EXPECT_TRUE(Contains(tree.out, "\"02-5A-00-00-00-02\"")) << tree.out;
         }},
        {"Switch to Station Mode",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(trayIconOf("TessarynUI")) << run.desktop;
             EXPECT_FALSE(Contains(listed(), "TessarynAp")) << listed();
             EXPECT_TRUE(Contains(run.desktop, " rows\n")) << run.desktop;
         }},
        {"menu Exit",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(Contains(run.desktop, "the program ended")) << run.desktop;
             EXPECT_TRUE(Contains(listed(), "no programs with windows are running")) << listed();
         }},
        {"start UplinkPick",
         [&](const BlockRun& run)
         {
             EXPECT_TRUE(Contains(run.desktop, "selected")) << run.desktop;
             EXPECT_FALSE(Contains(run.desktop, "still running")) << run.desktop;
             EXPECT_TRUE(Contains(run.tool, "[Ethernet, connected, sharing public]")) << run.tool;
             EXPECT_TRUE(Contains(run.tool, "sharing private")) << run.tool;
         }},
    };

    DesktopSession desktop(m.root(), start, DesktopSession::Input::Pipe);
    ASSERT_TRUE(desktop.waitForText(kPrompt, 0, kPatience)) << desktop.out() << desktop.err();
    for (std::size_t b = 1; b < blocks.size(); ++b)
    {
        const Block& block = blocks[b];
        SCOPED_TRACE(block.lines.front());
        BlockRun run;
        // Runs of desktop lines pasted, of other lines run, in their order.
        for (std::size_t i = 0; i < block.lines.size();)
        {
            std::vector<std::string> pasted;
            for (; i < block.lines.size() && block.lines[i].rfind(kPrompt, 0) == 0; ++i)
                pasted.push_back(block.lines[i].substr(kPrompt.size()));
            if (!pasted.empty())
            {
                run.desktop += paste(desktop, pasted);
                continue;
            }
            const std::string& line = block.lines[i++];
            ASSERT_EQ(line.rfind(kTool, 0), 0u) << "a line the walkthrough cannot run: " << line;
            const auto ran = runToolLine(line);
            EXPECT_EQ(ran.status, 0) << line << "\n" << ran.out;
            run.tool += ran.out;
        }
        EXPECT_EQ(desktop.err(), "") << desktop.out();
        const std::string all = [&]
        {
            std::string text;
            for (const auto& line : block.lines)
                text += line + "\n";
            return text;
        }();
        auto outcome = std::find_if(outcomes.begin(), outcomes.end(),
                                    [&](const auto& o) { return Contains(all, o.first); });
        ASSERT_NE(outcome, outcomes.end()) << "no outcome is known for the block:\n" << all;
        outcome->second(run);
        if (HasFatalFailure() || HasFailure())
            return; // what follows builds on this block
    }
    EXPECT_TRUE(desktop.waitForExit(kPatience).has_value()) << "the walkthrough ends the desktop";
}

} // namespace
