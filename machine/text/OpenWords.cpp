#include "machine/text/OpenWords.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace machine::text
{
namespace
{

std::string hex8(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Appended piece by piece: GCC 12 takes `"|" + std::string` for an overlapping copy.
void appendName(std::string& text, const std::string& name)
{
    if (!text.empty())
        text += '|';
    text += name;
}

// "READ|WRITE", "OVERLAPPED|DELETE_ON_CLOSE": the named bits, the rest in hex; "0" for none.
std::string bitNames(std::uint32_t bits,
                     std::initializer_list<std::pair<std::uint32_t, const char*>> names)
{
    std::string text;
    for (const auto& [bit, name] : names)
        if ((bits & bit) != 0)
        {
            appendName(text, name);
            bits &= ~bit;
        }
    if (bits != 0)
        appendName(text, hex8(bits));
    return text.empty() ? "0" : text;
}

std::string dispositionName(std::uint32_t disposition)
{
    static const char* const names[] = {"CREATE_NEW", "CREATE_ALWAYS", "OPEN_EXISTING",
                                        "OPEN_ALWAYS", "TRUNCATE_EXISTING"};
    return disposition >= 1 && disposition <= 5 ? names[disposition - 1]
                                                : std::to_string(disposition);
}

} // namespace

std::string OpenWords(const OpenModes& m)
{
    std::string words = "access=" + hex8(m.access) +
                        " share=" + bitNames(m.share, {{1, "READ"}, {2, "WRITE"}, {4, "DELETE"}});
    if (m.disposition)
        words += " disposition=" + dispositionName(*m.disposition);
    return words + " flags=" +
           bitNames(m.flags, {{0x40000000u, "OVERLAPPED"}, {0x04000000u, "DELETE_ON_CLOSE"}});
}

} // namespace machine::text
