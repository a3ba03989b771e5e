#pragma once
// `vnmachine desktop` run by a test as a person runs it: at a terminal (a pseudo-terminal the
// test types into, keys and all) or with its input from a pipe (lines pasted at once), its output
// read as it comes.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support
{

class DesktopSession
{
public:
    enum class Input
    {
        Terminal, // standard input, output and error on one pseudo-terminal
        Pipe,     // each of them on a pipe of its own
    };

    // The desktop on the machine at `machineDir`, with the words after "desktop".
    DesktopSession(const std::filesystem::path& machineDir, const std::vector<std::string>& args,
                   Input input);
    ~DesktopSession(); // kills a desktop that still runs
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Types (or pastes) the text as it stands: "\r" is Enter at a terminal, "\x03" Ctrl-C.
    void type(const std::string& text);
    // At a terminal: waits until the prompt edits the line (the terminal no longer echoes and
    // edits lines itself, as it does while a command runs), so that keys typed now reach the line
    // editor alone; false when that does not come within the time.
    bool waitForLineEditing(std::chrono::milliseconds timeout);
    // Pipe: the end of the input.
    void closeInput();

    // Reads what comes until `ready` holds of the output from `from` on, or the time is up.
    bool waitFor(const std::function<bool(const std::string& since)>& ready, std::size_t from,
                 std::chrono::milliseconds timeout);
    // Until `text` appears after `from`; its place then.
    std::optional<std::size_t> waitForText(const std::string& text, std::size_t from,
                                           std::chrono::milliseconds timeout);

    // All it wrote so far (at a terminal, errors too).
    const std::string& out() const { return m_out; }
    const std::string& err() const { return m_err; }

    // Its exit status once it ends within the time (reading what it writes meanwhile).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    pid_t pid() const { return m_pid; }

private:
    // One read of what is there within `timeout`; false when nothing more can come.
    bool readSome(std::chrono::milliseconds timeout);

    pid_t m_pid = -1;
    int m_in = -1;
    int m_outFd = -1;
    int m_errFd = -1;
    std::string m_out;
    std::string m_err;
    std::optional<int> m_status;
};

} // namespace testing_support
