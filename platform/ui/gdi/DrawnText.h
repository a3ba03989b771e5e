#pragma once
// How wide a text is drawn for a person to see, in pixels: each character's advance in the
// dialog font as the desktop draws it (the face and size of the window pictures: DejaVu Sans at
// 10.5 pixels, advances whole pixels). GetTextExtentPoint32A keeps its fixed rule, which is what
// the programs compute with; what a control shows of its texts (a list's cells cut to their
// columns) is measured here, so that a window's text form and its picture show the same.
//
// A character beyond ASCII counts an em, as wide as the widest of the face; control characters
// count nothing.

#include <string_view>

namespace platform
{

int DrawnTextWidth(std::string_view text);

} // namespace platform
