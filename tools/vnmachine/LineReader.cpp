#include "tools/vnmachine/LineReader.h"

#include <histedit.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <utility>

namespace
{

constexpr int kHistoryLines = 500;

// The characters `bytes` of the line hold, as the editor counts them.
int characters(const std::string& bytes)
{
    const std::size_t n = std::mbstowcs(nullptr, bytes.c_str(), 0);
    return static_cast<int>(n == static_cast<std::size_t>(-1) ? bytes.size() : n);
}

int terminalColumns()
{
    winsize size{};
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

} // namespace

LineReader::LineReader(std::istream& in, std::ostream& out, Completer complete)
    : m_in(in), m_out(out),
      m_interactive(&in == &std::cin && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)),
      m_complete(std::move(complete)), m_history(nullptr, ::history_end),
      m_editor(nullptr, ::el_end)
{
    if (!m_interactive)
        return;
    m_history.reset(::history_init());
    m_editor.reset(::el_init("vnmachine", stdin, stdout, stderr));
    if (!m_history || !m_editor)
    {
        m_interactive = false;
        return;
    }
    HistEvent event;
    ::history(m_history.get(), &event, H_SETSIZE, kHistoryLines);
    EditLine* e = m_editor.get();
    ::el_set(e, EL_CLIENTDATA, this);
    ::el_set(e, EL_EDITOR, "emacs");
    ::el_set(e, EL_SIGNAL, 1);
    ::el_set(e, EL_HIST, ::history, m_history.get());
    ::el_set(e, EL_PROMPT, &LineReader::prompt);
    // Wide, as the editor keeps them: the narrow call copies the two texts and never frees them.
    ::el_wset(e, EL_ADDFN, L"vn-complete", L"complete the word before the cursor",
              &LineReader::complete);
    ::el_set(e, EL_BIND, "^I", "vn-complete", nullptr);
    // A person's own bindings (~/.editrc) come last.
    ::el_source(e, nullptr);
}

LineReader::~LineReader() = default;

char* LineReader::prompt(EditLine* editor)
{
    void* self = nullptr;
    ::el_get(editor, EL_CLIENTDATA, &self);
    return static_cast<LineReader*>(self)->m_prompt.data();
}

unsigned char LineReader::complete(EditLine* editor, int)
{
    void* data = nullptr;
    ::el_get(editor, EL_CLIENTDATA, &data);
    auto& self = *static_cast<LineReader*>(data);
    const LineInfo* line = ::el_line(editor);
    const std::string before(line->buffer, line->cursor);
    Completion c;
    try
    {
        c = self.m_complete(before);
    }
    catch (const std::exception&)
    {
        return CC_ERROR; // nothing to offer from a machine that cannot be read now
    }
    const std::string typed = before.substr(std::min(c.from, before.size()));
    if (!c.word.empty() && (c.word != typed || c.whole))
    {
        ::el_deletestr(editor, characters(typed));
        ::el_insertstr(editor, (c.whole ? c.word + " " : c.word).c_str());
        return CC_REFRESH;
    }
    if (c.choices.size() > 1)
    {
        self.list(c.choices);
        return CC_REDISPLAY;
    }
    return CC_ERROR; // nothing to complete: a beep
}

void LineReader::list(const std::vector<std::string>& choices)
{
    // In columns, as wide as the widest choice, filled across.
    std::size_t widest = 0;
    for (const auto& choice : choices)
        widest = std::max(widest, choice.size());
    const std::size_t columns =
        std::max<std::size_t>(1, static_cast<std::size_t>(terminalColumns()) / (widest + 2));
    std::fflush(stdout);
    m_out << "\n";
    for (std::size_t i = 0; i < choices.size(); ++i)
    {
        const bool last = (i + 1) % columns == 0 || i + 1 == choices.size();
        m_out << choices[i] << (last ? "\n" : std::string(widest + 2 - choices[i].size(), ' '));
    }
    m_out << std::flush;
}

LineReader::Input LineReader::read(const std::string& prompt)
{
    if (m_interactive)
    {
        m_prompt = prompt;
        int count = 0;
        errno = 0;
        const char* line = ::el_gets(m_editor.get(), &count);
        if (line == nullptr)
        {
            if (count < 0 && errno == EINTR)
            {
                m_out << "^C\n" << std::flush;
                return {Input::Kind::Interrupted};
            }
            return {Input::Kind::End};
        }
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (!text.empty())
        {
            HistEvent event;
            ::history(m_history.get(), &event, H_ENTER, text.c_str());
        }
        return {Input::Kind::Line, text};
    }
    m_out << prompt << std::flush;
    std::string line;
    if (!std::getline(m_in, line))
        return {Input::Kind::End};
    m_out << line << "\n";
    return {Input::Kind::Line, line};
}
