// List views in a window picture, drawn by the built machine tool from the tree of a dialog this
// process holds: each column at the width the program gave it, a title or cell too wide for its
// column cut with "..." at its end (the cut the text form shows), and the horizontal scroll bar
// of a plain list whose columns are wider than the list, which a CNoHScrollListCtrl never shows.

#include "controls/NoHScrollListCtrl.h"
#include "platform/Windows.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempMachine.h"
#include "tests/system/PicturePixels.h"
#include "tests/system/ServingTool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

using testing_support::PicturePixels;

constexpr UINT kTemplate = 7401;
constexpr int kPlainList = 1201;
constexpr int kNoScrollList = 1202;
constexpr const char* kCaption = "List pictures";

// The tool's frame round a captioned window, and the sunken edge round a list's inside.
constexpr int kBorder = 3;
constexpr int kCaptionHeight = 18;
constexpr int kEdge = 2;

// The columns in hundredths of the list's width: 107 together, so they are wider than the list.
constexpr int kShares[] = {30, 12, 45, 20};

constexpr std::uint32_t kFace = 0xD4D0C8;
constexpr std::uint32_t kDarkShadow = 0x404040;
constexpr std::uint32_t kBlack = 0x000000;

class CListsDlg : public CDialog
{
public:
    CListsDlg() : CDialog(kTemplate) {}
    CNoHScrollListCtrl m_noScroll;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kNoScrollList, m_noScroll);
    }
};

platform::DialogControl list(int id, RECT rect)
{
    platform::DialogControl c;
    c.className = WC_LISTVIEWA;
    c.id = id;
    c.style = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
    c.rect = rect;
    return c;
}

// Columns laid out from the list's width, as the programs' pages do, and two rows.
void fill(CListCtrl& l)
{
    CRect rect;
    l.GetWindowRect(&rect);
    const char* titles[] = {"SSID", "Encryption", "Message", "Channel"};
    for (int c = 0; c < 4; ++c)
        l.InsertColumn(c, titles[c], LVCFMT_LEFT, rect.Width() * kShares[c] / 100);
    const char* rows[][4] = {{"Harbor", "AES", "associated with invalid PSK password", "11"},
                             {"Orchard", "WEP", "associated", "6"}};
    for (int r = 0; r < 2; ++r)
    {
        l.InsertItem(r, rows[r][0]);
        for (int c = 1; c < 4; ++c)
            l.SetItemText(r, c, rows[r][c]);
    }
}

// Where a list's inside lies in the picture, and its columns' right ends there.
struct ListInPicture
{
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<int> columnEnds;
};

ListInPicture place(const nlohmann::json& dialog, const nlohmann::json& l)
{
    ListInPicture p;
    const int dx = kBorder - dialog["rect"]["left"].get<int>();
    const int dy = kBorder + kCaptionHeight - dialog["rect"]["top"].get<int>();
    p.left = l["rect"]["left"].get<int>() + dx + kEdge;
    p.top = l["rect"]["top"].get<int>() + dy + kEdge;
    p.right = l["rect"]["right"].get<int>() + dx - kEdge;
    p.bottom = l["rect"]["bottom"].get<int>() + dy - kEdge;
    int x = p.left;
    for (const auto& width : l["column_widths"])
        p.columnEnds.push_back(x += width.get<int>());
    return p;
}

// Whether a text drawn in the box ends in the cut mark: the ink of its last eight pixel columns
// (a dark pixel on the light ground) lies on the baseline alone, as three dots do, where a
// letter or digit stands up from it.
bool endsInDots(const PicturePixels& picture, int left, int top, int right, int bottom)
{
    auto ink = [&](int x, int y)
    {
        const std::uint32_t v = picture.at(x, y);
        return ((v >> 16) & 0xFF) < 0x90 && ((v >> 8) & 0xFF) < 0x90 && (v & 0xFF) < 0x90;
    };
    int last = -1;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (ink(x, y))
                last = x;
    if (last < 0)
        return false;
    int highest = bottom, lowest = top - 1;
    for (int x = last - 7; x <= last; ++x)
        for (int y = top; y < bottom; ++y)
            if (ink(x, y))
                highest = std::min(highest, y), lowest = std::max(lowest, y);
    return lowest - highest <= 2;
}

class ListPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UseManualClock(1000);
        platform::DialogTemplate t;
        t.caption = kCaption;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
        t.rect = {0, 0, 260, 170};
        t.controls = {list(kPlainList, {7, 7, 253, 77}), list(kNoScrollList, {7, 84, 253, 154})};
        platform::RegisterDialogTemplate(kTemplate, t);
        ASSERT_TRUE(m_dlg.Create(kTemplate));
        m_plain.Attach(m_dlg.GetDlgItem(kPlainList)->m_hWnd);
        fill(m_plain);
        fill(m_dlg.m_noScroll);
        platform::PumpUntilIdle();
    }
    void TearDown() override
    {
        m_plain.Detach();
        m_dlg.DestroyWindow();
        platform::PumpUntilIdle();
    }

    testing_support::CommandRun vnmachine(const std::vector<std::string>& args)
    {
        return testing_support::RunVnmachineServing(m_machine.root(), args);
    }

    testing_support::TempMachine m_machine;
    CListsDlg m_dlg;
    CListCtrl m_plain;
};

TEST_F(ListPictures, ColumnsAtTheirWidthsCutTextsMarkedAndTheScrollBarOfAPlainListOnly)
{
    const auto shown = vnmachine({"ui", "show", kCaption, "--json"});
    ASSERT_EQ(shown.status, 0) << shown.out;
    const auto tree = nlohmann::json::parse(shown.out);
    ASSERT_EQ(tree["children"].size(), 2u);
    const auto& plain = tree["children"][0];
    const auto& noScroll = tree["children"][1];
    const int width = plain["rect"]["right"].get<int>() - plain["rect"]["left"].get<int>();
    std::vector<int> widths;
    for (int share : kShares)
        widths.push_back(width * share / 100);
    for (const auto* l : {&plain, &noScroll})
    {
        EXPECT_EQ((*l)["column_widths"], nlohmann::json(widths));
        EXPECT_EQ((*l)["columns_shown"][1], "Enc...");
        EXPECT_EQ((*l)["rows"][0]["cells"][2], "associated with invalid PSK password");
        EXPECT_TRUE((*l)["rows"][0]["cells_shown"][2].get<std::string>().ends_with("..."));
    }
    EXPECT_NE(plain["style"].get<std::uint32_t>() & WS_HSCROLL, 0u);
    EXPECT_EQ(noScroll["style"].get<std::uint32_t>() & WS_HSCROLL, 0u);

    const auto file = m_machine.root() / "lists.png";
    const auto drawn = vnmachine({"ui", "picture", kCaption, file.string()});
    ASSERT_EQ(drawn.status, 0) << drawn.out;
    const PicturePixels picture = testing_support::ReadPicturePixels(file);
    ASSERT_GT(picture.width, 0);

    for (const auto* l : {&plain, &noScroll})
    {
        const ListInPicture at = place(tree, *l);
        // Each header item ends in its dark edge where the program's width puts it; the last
        // column runs past the list's right side.
        const int header = at.top + 8;
        for (std::size_t c = 0; c + 1 < at.columnEnds.size(); ++c)
            EXPECT_EQ(picture.at(at.columnEnds[c] - 1, header), kDarkShadow) << c;
        EXPECT_GT(at.columnEnds.back(), at.right);

        // The cut title and cell end in the mark; a whole one does not.
        const int headerBottom = at.top + 17;
        const int row = headerBottom + 1;
        EXPECT_TRUE(endsInDots(picture, at.columnEnds[0], at.top + 1, at.columnEnds[1] - 2,
                               headerBottom - 1));
        EXPECT_TRUE(endsInDots(picture, at.columnEnds[1], row, at.columnEnds[2] - 1, row + 16));
        EXPECT_FALSE(endsInDots(picture, at.columnEnds[2], row, at.right, row + 16));
        EXPECT_FALSE(
            endsInDots(picture, at.columnEnds[1], row + 16, at.columnEnds[2] - 1, row + 32));
    }

    // The scroll bar along the plain list's bottom: the left arrow's button in the face colour
    // with its black arrow. Under the no-scroll list's rows, the window's white.
    const ListInPicture bar = place(tree, plain);
    const int barTop = bar.bottom - GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(picture.at(bar.left + 3, barTop + 8), kFace);
    EXPECT_GT(picture.count(bar.left, barTop, bar.left + 16, bar.bottom, kBlack), 3);
    const ListInPicture none = place(tree, noScroll);
    const int noneTop = none.bottom - GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(picture.at(none.left + 3, noneTop + 8), 0xFFFFFFu);
    EXPECT_EQ(picture.count(none.left, noneTop, none.left + 16, none.bottom, kBlack), 0);
}

} // namespace
