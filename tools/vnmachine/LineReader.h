#pragma once
// The desktop's input. At a terminal: line editing, history and completion (libedit); Ctrl-C
// drops the line being typed, Ctrl-D on an empty line ends the input. From a pipe or file: plain
// lines, each echoed after the prompt, so that a transcript shows what was asked beside what came
// back.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

struct editline;
struct history;

// What Tab does with the word before the cursor.
struct Completion
{
    std::size_t from = 0;             // where that word starts in the line
    std::string word;                 // what the line from there to the cursor becomes
    bool whole = false;               // `word` is complete: a blank follows it
    std::vector<std::string> choices; // listed when `word` adds nothing to what was typed
};
// Given the line up to the cursor.
using Completer = std::function<Completion(const std::string& beforeCursor)>;

class LineReader
{
public:
    LineReader(std::istream& in, std::ostream& out, Completer complete);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    struct Input
    {
        enum class Kind
        {
            Line,
            Interrupted, // Ctrl-C: what was typed is dropped
            End,
        };
        Kind kind = Kind::End;
        std::string line = {};
    };
    // The next line after `prompt`. Ctrl-C is seen only where SIGINT has a handler that returns.
    Input read(const std::string& prompt);
    bool interactive() const { return m_interactive; }

private:
    static unsigned char complete(editline* editor, int key);
    static char* prompt(editline* editor);
    void list(const std::vector<std::string>& choices);

    std::istream& m_in;
    std::ostream& m_out;
    bool m_interactive;
    Completer m_complete;
    std::string m_prompt;
    std::unique_ptr<history, void (*)(history*)> m_history;
    std::unique_ptr<editline, void (*)(editline*)> m_editor;
};
