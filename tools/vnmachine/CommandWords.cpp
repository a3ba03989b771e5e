#include "tools/vnmachine/CommandWords.h"

#include <cctype>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether the '#' at `at` begins a word that is an entry number ("#12"), not a comment.
bool entryNumberAt(std::string_view line, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
        ++end;
    return end > at + 1 && (end == line.size() || isBlank(line[end]));
}

} // namespace

TypedLine ReadTypedLine(std::string_view line)
{
    TypedLine typed;
    bool inWord = false;
    auto word = [&](std::size_t at) -> std::string&
    {
        if (!inWord)
            typed.words.push_back({{}, at});
        inWord = true;
        return typed.words.back().text;
    };
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size() && typed.quote != '\'')
        {
            word(i) += line[i + 1];
            ++i;
        }
        else if (typed.quote != 0)
        {
            if (c == typed.quote)
                typed.quote = 0;
            else
                word(i) += c;
        }
        else if (c == '#' && !inWord && !entryNumberAt(line, i))
        {
            typed.comment = true;
            break;
        }
        else if (c == '"' || c == '\'')
        {
            word(i);
            typed.quote = c;
        }
        else if (isBlank(c))
            inWord = false;
        else
            word(i) += c;
    }
    typed.open = inWord && !typed.comment;
    return typed;
}

std::vector<std::string> SplitCommandWords(std::string_view line)
{
    std::vector<std::string> words;
    for (auto& word : ReadTypedLine(line).words)
        words.push_back(std::move(word.text));
    return words;
}

std::string QuotedWord(const std::string& text)
{
    const bool plain =
        !text.empty() && text.front() != '#' && text.find_first_of(" \t\"'\\") == std::string::npos;
    return plain ? text : "\"" + WithinQuote(text, '"') + "\"";
}

std::string WithinQuote(const std::string& text, char quote)
{
    std::string written;
    for (const char c : text)
        if (quote == '\'' && c == '\'')
            written += "'\\''"; // closed, the quote itself, opened again
        else
        {
            if (quote == '"' && (c == '"' || c == '\\'))
                written += '\\';
            written += c;
        }
    return written;
}
