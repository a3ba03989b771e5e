#include "platform/ui/controls/TabCtrl.h"
#include "tests/platform/ui/controls/ControlsTestSupport.h"

#include <string>
#include <vector>

namespace
{

class TabControlTest : public controls_test::ControlsTest
{
protected:
    // A tab control of that width (pixels) in the test's dialog, with the tabs.
    HWND makeTabs(int width, DWORD style, const std::vector<std::string>& texts)
    {
        MakeDialog({});
        HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | style, 0, 0,
                                    width, 200, m_dialog, static_cast<HMENU>(1601), 0, nullptr);
        for (const std::string& text : texts)
            insert(tabs, static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)), text);
        return tabs;
    }
    static LRESULT insert(HWND tabs, int index, std::string text)
    {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        platform::PointerParam p(&item);
        return SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(index), p);
    }
    static RECT itemRect(HWND tabs, int index)
    {
        RECT r{};
        platform::PointerParam p(&r);
        SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), p);
        return r;
    }
    static std::string itemText(HWND tabs, int index)
    {
        char buffer[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        platform::PointerParam p(&item);
        return SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(index), p) != 0 ? buffer
                                                                                    : "<none>";
    }
};

std::string text(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// A tab is its text (6 px a character) and 6 px each side wide, 19 px high; rows start 2 px in.
struct LayoutCase
{
    const char* what;
    int width;
    DWORD style;
    std::vector<std::string> texts;
    int selection;
    int rows;
    std::vector<RECT> rects;
};

TEST_F(TabControlTest, TabsFillRowsWithinTheWidthAndTheSelectedRowLiesNextToTheDisplay)
{
    const LayoutCase cases[] = {
        {"one row keeps each tab's own width",
         200,
         TCS_MULTILINE,
         {"Config", "About"},
         0,
         1,
         {{2, 2, 50, 21}, {50, 2, 92, 21}}},
        {"a tab that does not fit starts a row; each row fills the width, the first at the bottom",
         121,
         TCS_MULTILINE,
         {"Config", "Status", "About"},
         0,
         2,
         {{2, 21, 60, 40}, {60, 21, 119, 40}, {2, 2, 119, 21}}},
        {"choosing a tab of the upper row brings that row down to the display area",
         121,
         TCS_MULTILINE,
         {"Config", "Status", "About"},
         2,
         2,
         {{2, 2, 60, 21}, {60, 2, 119, 21}, {2, 21, 119, 40}}},
        {"a tab wider than the control has a row of its own",
         60,
         TCS_MULTILINE,
         {"Configuration", "About"},
         0,
         2,
         {{2, 21, 92, 40}, {2, 2, 58, 21}}},
        {"a single-line control keeps one row",
         121,
         TCS_SINGLELINE,
         {"Config", "Status", "About"},
         0,
         1,
         {{2, 2, 50, 21}, {50, 2, 98, 21}, {98, 2, 140, 21}}},
    };
    for (const LayoutCase& c : cases)
    {
        HWND tabs = makeTabs(c.width, c.style, c.texts);
        SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(c.selection), 0);
        EXPECT_EQ(SendMessageA(tabs, TCM_GETROWCOUNT, 0, 0), c.rows) << c.what;
        for (std::size_t i = 0; i < c.rects.size(); ++i)
            EXPECT_EQ(text(itemRect(tabs, static_cast<int>(i))), text(c.rects[i]))
                << c.what << ": " << c.texts[i];
    }
}

TEST_F(TabControlTest, TheDisplayAreaLiesBelowTheRowsInsideTheFrame)
{
    HWND tabs = makeTabs(121, TCS_MULTILINE, {"Config", "Status"});
    RECT r{0, 0, 121, 200};
    platform::PointerParam p(&r);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, p);
    EXPECT_EQ(text(r), text({4, 25, 117, 196}));
    SendMessageA(tabs, TCM_ADJUSTRECT, TRUE, p);
    EXPECT_EQ(text(r), text({0, 0, 121, 200}));

    // A third tab takes a second row, and the display area gives way to it.
    insert(tabs, 2, "About");
    r = {0, 0, 121, 200};
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, p);
    EXPECT_EQ(text(r), text({4, 44, 117, 196}));
}

TEST_F(TabControlTest, TabsAreInsertedAndDeletedAroundTheSelection)
{
    HWND tabs = makeTabs(300, TCS_MULTILINE, {"Profile", "About"});
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 1, 0), -1);
    EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 5, 0), -1); // no such tab: nothing changes
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);

    // Inserted before the selection, past the end (appended), deleted before it.
    EXPECT_EQ(insert(tabs, 0, "Config"), 0);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(insert(tabs, 9, "11n Setting"), 3);
    EXPECT_EQ(insert(tabs, -1, "Bad"), -1);
    EXPECT_EQ(SendMessageA(tabs, TCM_DELETEITEM, 1, 0), TRUE);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(itemText(tabs, 0), "Config");
    EXPECT_EQ(itemText(tabs, 1), "About");
    EXPECT_EQ(itemText(tabs, 2), "11n Setting");
    EXPECT_EQ(itemText(tabs, 3), "<none>");

    // The selected tab deleted: none is selected; all deleted: none is left.
    EXPECT_EQ(SendMessageA(tabs, TCM_DELETEITEM, 1, 0), TRUE);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(SendMessageA(tabs, TCM_DELETEITEM, 7, 0), FALSE);
    EXPECT_EQ(SendMessageA(tabs, TCM_DELETEALLITEMS, 0, 0), TRUE);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
}

} // namespace
