#pragma once
// The controls of a window picture, each drawn from its node of the window tree as the classic
// desktop draws it: buttons, check and radio boxes with their state, group boxes, texts, edits,
// combo and list boxes, list views (columns at their widths, texts as the list draws them, the
// horizontal scroll bar when it shows one), sliders, progress bars, address fields, icons, tab
// controls in one row of tabs or several, disabled controls greyed. Hidden controls and
// everything inside them are left out.

#include "tools/vnmachine/PicturePaint.h"

#include <nlohmann/json.hpp>

// Where the screen's origin lies in the picture.
struct Origin
{
    int x = 0, y = 0;
};

// The node's rectangle in the picture.
Box BoxOf(const nlohmann::json& node, Origin origin);
// A rectangle of the tree ({left, top, right, bottom}, screen pixels) in the picture.
Box BoxOfRect(const nlohmann::json& rect, Origin origin);

// The node's children, not the node itself.
void PaintChildren(Painter& p, const nlohmann::json& node, Origin origin);
// An open popup menu's items within b.
void PaintMenu(Painter& p, const nlohmann::json& node, const Box& b);
