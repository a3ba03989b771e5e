// The measure of labels the picture code shares with the label tests: each kind of control
// leaves its text the space the pictures draw it in, and a text is wrapped where a static or a
// multi-line button wraps it.

#include "tools/vnmachine/LabelFit.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/controls/ControlMessages.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;

// The dialog font's measures, as the pictures take them.
struct Measure
{
    Measure()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), &cairo_surface_destroy),
          cr(cairo_create(surface.get()), &cairo_destroy), p(cr.get())
    {
    }
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr;
    Painter p;
};

json control(const std::string& kind, std::uint32_t style, const std::string& text, int width,
             int height, bool visible = true)
{
    return json{
        {"kind", kind},
        {"id", 1200},
        {"text", text},
        {"style", style},
        {"visible", visible},
        {"rect", {{"left", 10}, {"top", 20}, {"right", 10 + width}, {"bottom", 20 + height}}},
        {"children", json::array()}};
}

std::vector<std::string> faultsOf(const json& node, bool hiddenToo = false)
{
    return LabelsThatDoNotFit(json{{"kind", "dialog"}, {"children", json::array({node})}},
                              hiddenToo);
}

TEST(LabelFit, EachKindLeavesItsTextTheSpaceThePictureDrawsItIn)
{
    Measure m;
    const int w = m.p.textWidth("Enable A-MSDU");
    const int line = m.p.lineHeight();
    const int twoWords = m.p.textWidth("11b/g Protection");
    struct Case
    {
        const char* what;
        json node;
        bool fits;
    };
    const Case cases[] = {
        {"a check box counts its box and the gap",
         control("check", BS_AUTOCHECKBOX, "Enable A-MSDU", w + 17, 16), true},
        {"a check box a pixel short",
         control("check", BS_AUTOCHECKBOX, "Enable A-MSDU", w + 16, 16), false},
        {"a radio with its box on the right",
         control("radio", BS_AUTORADIOBUTTON | BS_LEFTTEXT, "Enable A-MSDU", w + 16, 16), false},
        {"a push button counts its borders", control("button", 0, "Enable A-MSDU", w + 6, 20),
         true},
        {"a push button a pixel short", control("button", 0, "Enable A-MSDU", w + 5, 20), false},
        {"a push-like check box is a button",
         control("check", BS_AUTOCHECKBOX | BS_PUSHLIKE, "Enable A-MSDU", w + 6, 20), true},
        {"a group box's caption on its top edge",
         control("group", BS_GROUPBOX, "Enable A-MSDU", w + 14, 40), true},
        {"a group box a pixel short", control("group", BS_GROUPBOX, "Enable A-MSDU", w + 13, 40),
         false},
        {"a static on one line", control("static", SS_LEFT, "11b/g Protection", twoWords, line),
         true},
        {"a static wrapped into two lines that it holds",
         control("static", SS_LEFT, "11b/g Protection", twoWords - 1, 2 * line), true},
        {"a static wrapped into two lines, one high",
         control("static", SS_LEFT, "11b/g Protection", twoWords - 1, 2 * line - 1), false},
        {"a static that does not wrap",
         control("static", SS_LEFTNOWORDWRAP, "11b/g Protection", twoWords - 1, 3 * line), false},
        {"a sunken static counts its edge",
         control("static", SS_LEFT | SS_SUNKEN, "11b/g Protection", twoWords + 3, line + 4), false},
        {"a mnemonic takes no room", control("button", 0, "&Enable A-MSDU", w + 6, 20), true},
        {"a static without prefixes shows its ampersands",
         control("static", SS_LEFT | SS_NOPREFIX, "&Enable A-MSDU", w, line), false},
        {"a check box lower than a line",
         control("check", BS_AUTOCHECKBOX, "Enable A-MSDU", w + 17, line - 1), false},
        {"a static that shows no text", control("static", SS_ETCHEDHORZ, "Enable A-MSDU", 2, 2),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultsOf(c.node).empty(), c.fits) << c.what;
}

TEST(LabelFit, AFaultNamesTheControlAndHiddenOnesCountOnlyWhenAsked)
{
    Measure m;
    const int w = m.p.textWidth("Max: 3839");
    const json radio = control("radio", BS_AUTORADIOBUTTON, "Max: 3839", w + 12, 16, false);
    EXPECT_TRUE(faultsOf(radio).empty());
    const auto faults = faultsOf(radio, true);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "radio 1200 \"Max: 3839\": " + std::to_string(w) + " px across in " +
                             std::to_string(w - 5) + " px");

    // Inside a hidden group of controls, a visible one is not seen either.
    json page = control("dialog", 0, "", 300, 200, false);
    page["children"] = json::array({control("radio", BS_AUTORADIOBUTTON, "Max: 3839", w + 12, 16)});
    EXPECT_TRUE(faultsOf(page).empty());
    EXPECT_EQ(faultsOf(page, true).size(), 1u);

    // A wrapped text's fault says how many lines it needs.
    const auto wrapped =
        faultsOf(control("static", SS_LEFT, "BA Window Size Limit", w, m.p.lineHeight() + 1));
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_NE(wrapped[0].find("lines of " + std::to_string(m.p.lineHeight()) + " px in " +
                              std::to_string(m.p.lineHeight() + 1) + " px"),
              std::string::npos)
        << wrapped[0];
}

} // namespace
