#include "tools/vnmachine/LabelFit.h"

#include "platform/ui/WindowStyles.h"
#include "platform/ui/controls/ControlMessages.h"
#include "tools/vnmachine/ControlPicture.h"
#include "tools/vnmachine/TreeFields.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

namespace
{

using nlohmann::json;

bool drawsText(std::uint32_t staticStyle)
{
    switch (staticStyle & SS_TYPEMASK)
    {
    case SS_ICON:
    case SS_BITMAP:
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME:
        return false;
    default:
        return true;
    }
}

// Across: the space's width; down: the height the text may take.
std::string fault(Painter& p, const std::string& text, int across, int down, bool wraps)
{
    const auto lines = wraps ? p.wrap(text, across) : std::vector<std::string>{text};
    int widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, p.textWidth(line));
    const int height = static_cast<int>(lines.size()) * p.lineHeight();
    if (widest > across)
        return std::to_string(widest) + " px across in " + std::to_string(across) + " px";
    if (height > down)
        return std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") + " of " +
               std::to_string(p.lineHeight()) + " px in " + std::to_string(down) + " px";
    return {};
}

// The label's fault, "" when it fits or the node shows no label.
std::string nodeFault(Painter& p, const json& n)
{
    const std::string kind = TreeText(n, "kind");
    const std::uint32_t style = TreeStyle(n);
    const Box b = BoxOf(n, {});
    const std::string raw = TreeText(n, "text");
    if (raw.empty())
        return {};
    const std::string text = WithoutMnemonics(raw);
    const bool pushLike = (kind == "check" || kind == "radio") && (style & BS_PUSHLIKE) != 0;
    if (kind == "button" || pushLike)
    {
        const bool framed = TreeFlag(n, "default") || (pushLike && TreeFlag(n, "checked"));
        const Box space = ButtonLabelSpace(b, framed);
        const bool wraps = (style & BS_MULTILINE) != 0;
        return fault(p, text, space.width, wraps ? space.height : b.height, wraps);
    }
    if (kind == "check" || kind == "radio")
        return fault(p, text, CheckLabelSpace(b, style).width, b.height, false);
    if (kind == "group")
        return fault(p, text, GroupCaptionSpace(b, p.lineHeight()).width, b.height, false);
    if (kind == "static" && drawsText(style))
    {
        const Box space = StaticLabelSpace(b, style);
        const std::string shown = (style & SS_NOPREFIX) != 0 ? raw : text;
        return fault(p, shown, space.width, space.height, StaticWraps(style));
    }
    return {};
}

void collect(Painter& p, const json& node, bool hiddenToo, std::vector<std::string>& faults)
{
    for (const auto& c : TreeChildren(node))
    {
        if (!hiddenToo && !TreeFlag(c, "visible"))
            continue;
        if (const std::string why = nodeFault(p, c); !why.empty())
        {
            std::string text = TreeText(c, "text");
            std::replace(text.begin(), text.end(), '\n', ' ');
            faults.push_back(TreeText(c, "kind") + " " + std::to_string(TreeNumber(c, "id")) +
                             " \"" + text + "\": " + why);
        }
        collect(p, c, hiddenToo, faults);
    }
}

struct SurfaceFree
{
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

} // namespace

Box ButtonLabelSpace(const Box& b, bool framed)
{
    return (framed ? b.inset(1) : b).inset(3);
}

Box CheckLabelSpace(const Box& b, std::uint32_t style)
{
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    const int beside = kCheckBoxSize + kCheckGap;
    return boxRight ? Box{b.left, b.top, b.width - beside, b.height}
                    : Box{b.left + beside, b.top, b.width - beside, b.height};
}

Box GroupCaptionSpace(const Box& b, int lineHeight)
{
    return {b.left + 9, b.top, b.width - 14, lineHeight};
}

Box StaticLabelSpace(const Box& b, std::uint32_t style)
{
    return (style & SS_SUNKEN) != 0 ? b.inset(2) : b;
}

bool StaticWraps(std::uint32_t style)
{
    const std::uint32_t type = style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
}

std::vector<std::string> LabelsThatDoNotFit(const json& tree, bool hiddenToo)
{
    // The dialog font's metrics are those of any surface: a pixel's is enough.
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
    Painter p(cr.get());
    std::vector<std::string> faults;
    collect(p, tree, hiddenToo, faults);
    return faults;
}
