#include "platform/ui/gdi/DrawnText.h"

#include <array>

namespace platform
{
namespace
{

// The advances of the printable ASCII characters, from the blank (0x20) to the tilde (0x7E).
constexpr std::array<unsigned char, 95> kAdvance = {
    3,  4, 5, 9, 7, 10, 8, 3,  4, 4, 5, 9, 3, 4,  3, 4, // blank to '/'
    7,  7, 7, 7, 7, 7,  7, 7,  7, 7, 4, 4, 9, 9,  9, 6, // '0' to '?'
    11, 7, 7, 7, 8, 7,  6, 8,  8, 3, 3, 7, 6, 9,  8, 8, // '@' to 'O'
    6,  8, 7, 7, 6, 8,  7, 10, 7, 6, 7, 4, 4, 4,  9, 5, // 'P' to '_'
    5,  6, 7, 6, 7, 6,  4, 7,  7, 3, 3, 6, 3, 10, 7, 6, // '`' to 'o'
    7,  7, 4, 5, 4, 7,  6, 9,  6, 6, 6, 7, 4, 7,  9,    // 'p' to '~'
};

constexpr int kEm = 11;

} // namespace

int DrawnTextWidth(std::string_view text)
{
    int width = 0;
    for (char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            width += kAdvance[byte - 0x20];
        else if (byte >= 0xC0) // the first byte of a character beyond ASCII
            width += kEm;
    }
    return width;
}

} // namespace platform
