#include "tools/vnmachine/DesktopCommand.h"

#include "machine/Machine.h"
#include "machine/desktop/Desktop.h"
#include "platform/ui/automation/Remote.h"
#include "platform/ui/menus/Menus.h"
#include "tools/vnmachine/CommandTable.h"
#include "tools/vnmachine/CommandWords.h"
#include "tools/vnmachine/DesktopCompletion.h"
#include "tools/vnmachine/DesktopLookup.h"
#include "tools/vnmachine/LineReader.h"
#include "tools/vnmachine/UiCommand.h"

#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

namespace
{

const char* const kDesktopNotes =
    "WIN: a window handle or title; CONTROL: a control id or its text.\n"
    "Words with blanks go in quotes. A '#' that starts a word begins a comment, but\n"
    "#N (select, page) is the entry or page N. Tab completes a command and its words;\n"
    "Ctrl-C drops the line typed or stops the command running; Ctrl-D or quit leaves.\n";

// The window a person looks at: an open popup menu, else a message box or dialog that is up,
// else the latest visible window.
std::optional<machine::desktop::TopLevelWindow> activeWindow()
{
    auto windows = machine::desktop::ListWindows(machine::CurrentMachine());
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (it->visible && ::strcasecmp(it->className.c_str(), kPopupMenuClass) == 0)
            return *it;
    for (int pid :
         [&]
         {
             std::vector<int> pids;
             for (const auto& w : windows)
                 pids.push_back(w.pid);
             return pids;
         }())
    {
        auto boxes = platform::automation::AskProgram(pid, {"boxes"});
        if (boxes.ok && !boxes.body.empty())
            if (auto h =
                    platform::automation::ParseHandle(boxes.body.substr(0, boxes.body.find('\t'))))
                for (const auto& w : windows)
                    if (w.hwnd == *h)
                        return w;
    }
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (it->visible)
            return *it;
    return std::nullopt;
}

void printDesktop(std::ostream& out, const std::vector<std::string>& options = {})
{
    out << "---- programs\n";
    PrintProgramList(out);
    if (auto w = activeWindow())
    {
        out << "---- active window\n";
        std::vector<std::string> fields = {"describe", platform::automation::HandleText(w->hwnd)};
        fields.insert(fields.end(), options.begin(), options.end());
        auto r = platform::automation::AskProgram(w->pid, fields);
        out << (r.ok ? r.body : "(" + r.message + ")\n");
    }
}

} // namespace

namespace
{

// The processes with windows or tray icons on the machine, each once, with its name.
std::vector<std::pair<int, std::string>> runningPrograms()
{
    const machine::Machine& m = machine::CurrentMachine();
    std::vector<std::pair<int, std::string>> programs;
    auto add = [&](int pid)
    {
        for (const auto& p : programs)
            if (p.first == pid)
                return;
        programs.emplace_back(pid, ProgramName(pid));
    };
    for (const auto& w : machine::desktop::ListWindows(m))
        add(w.pid);
    for (const auto& i : machine::desktop::ListTrayIcons(m))
        add(i.pid);
    return programs;
}

// Leaving the desktop: the programs still running are named, and ended when asked.
void leave(bool end, LineReader& reader, std::ostream& out)
{
    const auto programs = runningPrograms();
    if (programs.empty())
        return;
    out << "still running:";
    for (const auto& [pid, name] : programs)
        out << " " << name << " (" << pid << ")";
    out << "\n";
    if (!end && reader.interactive())
    {
        const auto answer = reader.read("end them? [y/N] ");
        end = answer.kind == LineReader::Input::Kind::Line && !answer.line.empty() &&
              (answer.line.front() == 'y' || answer.line.front() == 'Y');
    }
    if (!end)
    {
        out << "they keep running ('quit --end' ends them)\n";
        return;
    }
    for (const auto& [pid, name] : programs)
        if (::kill(pid, SIGTERM) == 0)
            out << "ended " << name << " (" << pid << ")\n";
}

// Set by SIGINT while the desktop reads from a terminal: Ctrl-C there drops the line or ends
// the command running, never the desktop.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void noteInterrupt(int)
{
    g_interrupted = 1;
}

// SIGINT noted rather than ending the process, for as long as the object lives.
class InterruptsNoted
{
public:
    InterruptsNoted()
    {
        struct sigaction action
        {
        };
        action.sa_handler = noteInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // a read or wait under way returns, to see it
        ::sigaction(SIGINT, &action, &m_before);
    }
    ~InterruptsNoted() { ::sigaction(SIGINT, &m_before, nullptr); }
    InterruptsNoted(const InterruptsNoted&) = delete;
    InterruptsNoted& operator=(const InterruptsNoted&) = delete;

private:
    struct sigaction m_before
    {
    };
};

int runHere(const CommandTable& commands, const Words& words, std::ostream& out, std::ostream& err)
{
    // A command that fails leaves the desktop running.
    try
    {
        return commands.run(words, out, err);
    }
    catch (const std::exception& e)
    {
        err << "vnmachine: " << e.what() << "\n";
        return 1;
    }
}

// Runs the command in a process of its own, as a shell does: Ctrl-C (SIGINT to the terminal's
// processes) ends it, while the desktop, which only notes the signal, goes on to its prompt. A
// Ctrl-C that came after the line was read and before the command began ends it as it begins.
int runApart(const CommandTable& commands, const Words& words, std::ostream& out, std::ostream& err)
{
    out << std::flush;
    err << std::flush;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return runHere(commands, words, out, err);
    if (child == 0)
    {
        ::signal(SIGINT, SIG_DFL);
        if (g_interrupted != 0)
            ::raise(SIGINT);
        const int status = runHere(commands, words, out, err);
        out << std::flush;
        err << std::flush;
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
        ;
    if (WIFSIGNALED(status))
    {
        // Stopped by Ctrl-C: the prompt on a line of its own, as after any command.
        if (WTERMSIG(status) == SIGINT)
            out << "\n";
        else
            err << "vnmachine: the command ended: " << ::strsignal(WTERMSIG(status)) << "\n";
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int RunDesktop(std::istream& in, std::ostream& out, std::ostream& err, bool verbose)
{
    bool quit = false;
    bool endPrograms = false;
    CommandTable commands = UiCommands(out, err);
    commands.path.clear(); // typed at the prompt, without "vnmachine ui"
    commands.brief = true;
    commands.notes = kDesktopNotes;
    // "show" alone draws the whole desktop; with a window, that window.
    for (auto& c : commands.commands)
        if (c.name == "show")
        {
            Handler one = c.run;
            c.forms = {"[--all] [--rects]", "WIN [--all] [--rects]"};
            c.description = "the programs and the active window, or the window WIN, as text";
            c.run = [one, &out](const Words& a)
            {
                std::vector<std::string> options;
                for (const std::string& word : a)
                    if (word == "--all" || word == "--rects")
                        options.push_back(word.substr(2));
                if (options.size() != a.size())
                    return one(a);
                printDesktop(out, options);
                return 0;
            };
        }
    const Handler leaveDesktop = [&](const Words& a)
    {
        if (!a.empty() && a[0] != "--end")
            throw UsageError{"unexpected argument '" + a[0] + "'"};
        NeedWords(a, 0, 1);
        endPrograms = !a.empty();
        quit = true;
        return 0;
    };
    commands.commands.push_back({"quit",
                                 {"[--end]"},
                                 "leave the desktop, naming the programs that keep running",
                                 leaveDesktop,
                                 "quit --end ends them; at a terminal quit asks.\n"});
    commands.commands.push_back({"exit", {"[--end]"}, "the same as quit", leaveDesktop});

    LineReader reader(in, out,
                      [&commands](const std::string& beforeCursor)
                      { return CompleteDesktopLine(commands, beforeCursor); });
    std::optional<InterruptsNoted> interrupts;
    if (reader.interactive())
        interrupts.emplace();
    if (verbose)
        printDesktop(out);
    else
    {
        out << "---- programs\n";
        PrintProgramList(out);
        out << "('show' draws the desktop, 'help' lists the commands)\n";
    }
    while (!quit)
    {
        const auto input = reader.read("desktop> ");
        if (input.kind == LineReader::Input::Kind::End)
            break;
        const auto words =
            input.kind == LineReader::Input::Kind::Line ? SplitCommandWords(input.line) : Words();
        if (!words.empty())
        {
            // Leaving changes the desktop itself; everything else runs apart from it.
            const Command* command = commands.find(words[0]);
            if (command != nullptr && (command->name == "quit" || command->name == "exit"))
                runHere(commands, words, out, err);
            else
                runApart(commands, words, out, err);
            out << std::flush;
            err << std::flush;
            if (verbose && !quit && !commands.asksForHelp(words))
                printDesktop(out);
        }
        g_interrupted = 0;
    }
    if (!quit)
        out << "\n";
    leave(endPrograms, reader, out);
    return 0;
}

int RunDesktopCommand(const Words& input)
{
    // "--verbose" draws the desktop after every command; "--start PROGRAM [ARGS...]" starts a
    // program first, as the desktop's "start" would.
    Words args = input;
    const bool verbose = !args.empty() && args[0] == "--verbose";
    if (verbose)
        args.erase(args.begin());
    if (!args.empty() && args[0] != "--start")
        throw UsageError{"unexpected argument '" + args[0] + "'"};
    if (!args.empty() && args.size() < 2)
        throw UsageError{"--start needs a PROGRAM"};
    if (!args.empty())
    {
        Words start(args.begin() + 1, args.end());
        start.insert(start.begin(), "start");
        if (RunUiCommand(start) != 0)
            return 1;
    }
    return RunDesktop(std::cin, std::cout, std::cerr, verbose);
}
