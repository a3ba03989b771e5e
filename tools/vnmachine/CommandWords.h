#pragma once
// The words of a line typed at the desktop. Blanks separate words; "double quotes" and 'single
// quotes' group, a backslash takes the next character as it is (but not within single quotes).
// A '#' that starts a word begins a comment to the end of the line, unless the word is an entry
// number ("#0", "#12"): `select WIN 1000 #0   # the first` picks the first entry.
//
// A line may also be read as far as it is typed, for completion: where each word starts, and
// whether the last one is still open (no blank after it yet, maybe a quote not yet closed).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TypedWord
{
    std::string text;      // as the command gets it: quotes and escapes taken out
    std::size_t start = 0; // where it starts in the line (its opening quote, if any)
};

struct TypedLine
{
    std::vector<TypedWord> words;
    bool open = false;    // the line ends within its last word
    char quote = 0;       // the quote left open at the end of the line, if any
    bool comment = false; // the line ends in a comment
};

TypedLine ReadTypedLine(std::string_view line);

// The words of a whole line.
std::vector<std::string> SplitCommandWords(std::string_view line);

// `text` as a word of the line: as it stands when it reads back the same, else in double quotes.
std::string QuotedWord(const std::string& text);

// `text` written inside an open `quote` ('"' or '\''), so that it reads back as it is; the quote
// is not closed.
std::string WithinQuote(const std::string& text, char quote);
