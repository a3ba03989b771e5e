#pragma once
// Inputs of the targets that take several texts: the texts one after the other, each closed by a
// line "%%" of its own (its line end stays with the text before it); the last text takes the rest.
// Seeds are then the files themselves with that line between them, and a text may hold anything
// else, a "%%" inside a line among it.
//
//   first file's lines\n%%\nsecond file's lines\n

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_support
{

inline constexpr std::string_view kPartEnd = "%%\n";

// Exactly `count` texts; those the input lacks are empty.
inline std::vector<std::string> SplitInput(std::string_view input, std::size_t count)
{
    std::vector<std::string> parts;
    while (parts.size() + 1 < count)
    {
        std::size_t end = std::string_view::npos;
        if (input.substr(0, kPartEnd.size()) == kPartEnd)
            end = 0;
        else if (auto at = input.find("\n" + std::string(kPartEnd)); at != std::string_view::npos)
            end = at + 1;
        if (end == std::string_view::npos)
            break;
        parts.emplace_back(input.substr(0, end));
        input.remove_prefix(end + kPartEnd.size());
    }
    parts.emplace_back(input);
    parts.resize(count);
    return parts;
}

} // namespace fuzz_support
