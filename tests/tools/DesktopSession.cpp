#include "tests/tools/DesktopSession.h"

#include "tests/support/TempMachine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testing_support
{

namespace
{

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds leftUntil(Clock::time_point deadline)
{
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            throw std::runtime_error("cannot write to the desktop");
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

DesktopSession::DesktopSession(const std::filesystem::path& machineDir,
                               const std::vector<std::string>& args, Input input)
{
    std::vector<std::string> words = {(ProgramDirectory() / "vnmachine").string(), "--machine",
                                      machineDir.string(), "desktop"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // A terminal libedit knows; the rest of the test's environment as it is.
    std::string term = "TERM=xterm";

    if (input == Input::Terminal)
    {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        const std::string slave = ::ptsname(master);
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::setsid();
            const int fd = ::open(slave.c_str(), O_RDWR);
            if (fd < 0)
                ::_exit(127);
            ::ioctl(fd, TIOCSCTTY, 0);
            winsize size{};
            size.ws_row = 40;
            size.ws_col = 100;
            ::ioctl(fd, TIOCSWINSZ, &size);
            ::dup2(fd, 0);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            if (fd > 2)
                ::close(fd);
            ::putenv(term.data());
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        m_in = master;
        m_outFd = master;
    }
    else
    {
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
            ::pipe2(err, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipes");
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        m_in = in[1];
        m_outFd = out[0];
        m_errFd = err[0];
    }
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
}

DesktopSession::~DesktopSession()
{
    if (!m_status)
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_in >= 0 && m_in != m_outFd)
        ::close(m_in);
    for (int fd : {m_outFd, m_errFd})
        if (fd >= 0)
            ::close(fd);
}

void DesktopSession::type(const std::string& text)
{
    writeAll(m_in, text);
}

bool DesktopSession::waitForLineEditing(std::chrono::milliseconds timeout)
{
    // The master side shows the terminal's modes; the editor sets them as it starts to read, only
    // after it drew the prompt.
    const auto deadline = Clock::now() + timeout;
    for (;;)
    {
        termios modes{};
        if (::tcgetattr(m_outFd, &modes) == 0 && (modes.c_lflag & (ICANON | ECHO)) == 0)
            return true;
        const auto left = leftUntil(deadline);
        if (left.count() == 0)
            return false;
        readSome(std::min(left, std::chrono::milliseconds(5)));
    }
}

void DesktopSession::closeInput()
{
    if (m_in != m_outFd)
    {
        ::close(m_in);
        m_in = -1;
    }
}

bool DesktopSession::readSome(std::chrono::milliseconds timeout)
{
    pollfd fds[2] = {{m_outFd, POLLIN, 0}, {m_errFd, POLLIN, 0}};
    const nfds_t count = m_errFd >= 0 ? 2 : 1;
    if (::poll(fds, count, static_cast<int>(timeout.count())) <= 0)
        return true;
    bool more = false;
    for (nfds_t i = 0; i < count; ++i)
    {
        if (fds[i].revents == 0)
            continue;
        char chunk[4096];
        const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
        if (n > 0)
        {
            (i == 0 ? m_out : m_err).append(chunk, static_cast<std::size_t>(n));
            more = true;
        }
    }
    return more;
}

bool DesktopSession::waitFor(const std::function<bool(const std::string&)>& ready, std::size_t from,
                             std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;)
    {
        if (ready(m_out.substr(std::min(from, m_out.size()))))
            return true;
        const auto left = leftUntil(deadline);
        if (left.count() == 0 || !readSome(left))
            return ready(m_out.substr(std::min(from, m_out.size())));
    }
}

std::optional<std::size_t> DesktopSession::waitForText(const std::string& text, std::size_t from,
                                                       std::chrono::milliseconds timeout)
{
    std::optional<std::size_t> at;
    waitFor(
        [&](const std::string& since)
        {
            const std::size_t found = since.find(text);
            if (found != std::string::npos)
                at = from + found;
            return at.has_value();
        },
        from, timeout);
    return at;
}

std::optional<int> DesktopSession::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!m_status)
    {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        const auto left = leftUntil(deadline);
        if (left.count() == 0)
            break;
        // What it writes as it ends; its end closes the output, then a short look for the exit.
        if (!readSome(std::min(left, std::chrono::milliseconds(100))))
            ::usleep(10000);
    }
    return m_status;
}

} // namespace testing_support
