#pragma once
// What a list view in report view draws of its texts, for those that show it (the automation's
// text and tree, and from the tree the pictures): each header item and each cell within its
// column, measured in the list's pixels as the dialog font draws it (DrawnText.h). A text keeps
// kListTextMargin pixels free on each side of its column, but in column 0 of a list with a small
// image list the rows' images come first: kListImageGap pixels, the image, kListImageGap pixels,
// then the text. A text wider than the room left is drawn cut, as much of it as fits followed by
// "..."; in a column too narrow for even that, "..." alone, clipped by the column. LVSCW_AUTOSIZE
// measures the same way, so an autosized column holds its widest text whole.

#include "platform/ui/UserTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace platform
{

inline constexpr int kListTextMargin = 6;
inline constexpr int kListImageGap = 2;
inline constexpr const char* kListCutMark = "...";

struct ListViewDrawing
{
    std::vector<int> widths;                    // each column's, in pixels
    std::vector<std::string> headers;           // each header item's text as drawn
    std::vector<std::vector<std::string>> rows; // each row's cells as drawn, one a column
    int imageWidth = 0; // the rows' images in column 0: the small image list's width, else 0
};

// The drawing of a list view of this process; nullopt for any other window.
std::optional<ListViewDrawing> DrawnListView(HWND list);

} // namespace platform
