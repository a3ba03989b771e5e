#pragma once
// The property every machine file shares: what is read from any text, written and read again,
// is what was read the first time. Compared through the written text, which covers every field.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace fuzz_support
{

// A reader that can also list the lines it could not read is asked for nothing more.
template <class Parse> auto ReadText(Parse parse, const std::string& text)
{
    if constexpr (std::is_invocable_v<Parse, const std::string&>)
        return parse(text);
    else
        return parse(text, nullptr);
}

template <class Parse, class Format>
void CheckRoundTrip(const std::string& input, Parse parse, Format format)
{
    const std::string once = format(ReadText(parse, input));
    if (format(ReadText(parse, once)) != once)
        std::abort();
}

// Each line a reader reports it could not read (1 the first, 0 the file as a whole) is one of
// the text's lines, and they come in order.
template <class Problems> void CheckProblemLines(const std::string& text, const Problems& problems)
{
    const std::size_t lines =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::size_t last = 0;
    for (const auto& problem : problems)
    {
        if (problem.line > lines || problem.line < last || problem.what.empty())
            std::abort();
        last = problem.line;
    }
}

} // namespace fuzz_support
