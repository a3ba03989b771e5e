// Pictures of the programs' sheets, one per page, drawn by the built machine tool from the
// running program's window tree and read back as images: each is the sheet's rectangle with its
// frame and caption, holds a drawing rather than a blank face, and differs from the others as
// the pages do. The client's main sheet, its profile editor and TessarynAp's sheet with its 11n
// page; on each, every page is as large as the others and every tab lies within the tab
// control, and every label shown holds its text as the picture draws it. With
// TESSARYN_ARTEFACTS set, the pictures are kept in its "pictures" folder.

#include "machine/devices/DeviceTree.h"
#include "machine/miniport/AdapterState.h"
#include "machine/programs/ProgramSettings.h"
#include "tests/system/ClientDesktop.h"
#include "tests/system/PicturePixels.h"
#include "tools/vnmachine/LabelFit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using testing_support::Contains;
using testing_support::WaitUntil;

// The tool's frame round a captioned window (see `vnmachine ui picture --help`).
constexpr int kBorder = 3;
constexpr int kCaption = 18;

struct Picture
{
    int width = 0, height = 0;
    // Within the area looked at (the page).
    std::size_t colours = 0;
    double faceShare = 0; // of the pixels in the dialog face colour
    std::vector<std::uint32_t> pixels;
};

struct Area
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The picture, and what it holds within `area` (picture pixels).
Picture readPng(const std::filesystem::path& file, const Area& area)
{
    const testing_support::PicturePixels read = testing_support::ReadPicturePixels(file);
    Picture p;
    p.width = read.width;
    p.height = read.height;
    p.pixels = read.pixels;
    std::set<std::uint32_t> seen;
    std::size_t face = 0, inside = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, p.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, p.width); ++x)
        {
            const std::uint32_t v = read.at(x, y);
            seen.insert(v);
            face += v == 0xD4D0C8 ? 1 : 0;
            ++inside;
        }
    p.colours = seen.size();
    p.faceShare = inside == 0 ? 1 : static_cast<double>(face) / inside;
    return p;
}

std::filesystem::path pictureFolder(const std::filesystem::path& otherwise)
{
    const char* artefacts = std::getenv("TESSARYN_ARTEFACTS");
    std::filesystem::path dir =
        (artefacts != nullptr && *artefacts != '\0' ? std::filesystem::path(artefacts)
                                                    : otherwise) /
        "pictures";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Rect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool within(const Rect& outer) const
    {
        return left >= outer.left && top >= outer.top && right <= outer.right &&
               bottom <= outer.bottom;
    }
};

Rect rectOf(const nlohmann::json& r)
{
    return {r["left"].get<int>(), r["top"].get<int>(), r["right"].get<int>(),
            r["bottom"].get<int>()};
}

std::string text(const Rect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// A sheet's tab control and its pages as made so far: every page as large as the page area
// below the tabs, every tab within the tab control above the pages.
void expectSheetGeometry(const nlohmann::json& tree, const std::string& sheet)
{
    const nlohmann::json* tabs = nullptr;
    std::vector<std::pair<std::string, Rect>> pages;
    for (const auto& child : tree["children"])
    {
        if (child["kind"] == "tab")
            tabs = &child;
        if (child["kind"] == "dialog")
            pages.emplace_back(child["text"].get<std::string>(), rectOf(child["rect"]));
    }
    ASSERT_NE(tabs, nullptr) << sheet << " has no tab control";
    const Rect frame = rectOf((*tabs)["rect"]);
    int below = frame.top;
    ASSERT_EQ((*tabs)["items"], tree["pages"]) << sheet;
    for (const auto& r : (*tabs)["item_rects"])
    {
        const Rect tab = rectOf(r);
        EXPECT_TRUE(tab.within(frame))
            << sheet << ": a tab " << text(tab) << " outside " << text(frame);
        below = std::max(below, tab.bottom);
    }
    ASSERT_FALSE(pages.empty()) << sheet;
    for (const auto& [caption, page] : pages)
    {
        EXPECT_EQ(page.right - page.left, pages[0].second.right - pages[0].second.left)
            << sheet << ": " << caption;
        EXPECT_EQ(page.bottom - page.top, pages[0].second.bottom - pages[0].second.top)
            << sheet << ": " << caption;
        EXPECT_TRUE(page.within(frame) && page.top > below)
            << sheet << ": " << caption << " " << text(page) << " not below the tabs in "
            << text(frame);
    }
}

class SheetPictures : public testing_support::ClientDesktopTest
{
protected:
    // Each page of the sheet chosen in turn and drawn into the picture folder as
    // PREFIX-CAPTION.png (CAPTION.png without a prefix; lower case, blanks as dashes).
    void drawPages(const std::string& sheet, const std::string& prefix,
                   const std::vector<std::string>& pages)
    {
        const std::filesystem::path dir = pictureFolder(m.root());
        std::vector<Picture> drawn;
        for (std::size_t i = 0; i < pages.size(); ++i)
        {
            const std::string& page = pages[i];
            act({"ui", "page", sheet, page});
            const auto shown = vnmachine({"ui", "show", sheet, "--json"});
            EXPECT_EQ(shown.status, 0) << shown.out;
            const auto tree = nlohmann::json::parse(shown.out);
            EXPECT_EQ(tree["active_page"], static_cast<int>(i)) << page;
            for (const std::string& fault : LabelsThatDoNotFit(tree, false))
                ADD_FAILURE() << prefix << " " << page << ": " << fault;
            const auto& rect = tree["rect"];
            const int left = rect["left"].get<int>(), top = rect["top"].get<int>();
            const int width = rect["right"].get<int>() - left;
            const int height = rect["bottom"].get<int>() - top;
            // The page shown: the sheet's visible child dialog, in the picture's pixels.
            Area area;
            for (const auto& child : tree["children"])
                if (child["kind"] == "dialog" && child["visible"] == true)
                {
                    const auto& r = child["rect"];
                    area = {r["left"].get<int>() - left + kBorder,
                            r["top"].get<int>() - top + kBorder + kCaption,
                            r["right"].get<int>() - left + kBorder,
                            r["bottom"].get<int>() - top + kBorder + kCaption};
                }
            EXPECT_GT(area.right, area.left) << page << " is not shown";

            std::string name = prefix.empty() ? page : prefix + "-" + page;
            for (char& c : name)
                c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::filesystem::path file = dir / (name + ".png");
            std::filesystem::remove(file);
            const auto wrote = vnmachine({"ui", "picture", sheet, file.string()});
            EXPECT_EQ(wrote.status, 0) << wrote.out;
            const Picture p = readPng(file, area);
            EXPECT_EQ(p.width, width + 2 * kBorder) << page;
            EXPECT_EQ(p.height, height + 2 * kBorder + kCaption) << page;
            // The page's texts and controls give many colours; a blank face gives one.
            EXPECT_GT(p.colours, 20u) << page;
            EXPECT_LT(p.faceShare, 0.97) << page;
            drawn.push_back(p);
        }
        // Every page has been made now.
        expectSheetGeometry(nlohmann::json::parse(vnmachine({"ui", "show", sheet, "--json"}).out),
                            prefix);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_NE(drawn[i].pixels, drawn[j].pixels) << pages[i] << " and " << pages[j];
    }
};

TEST_F(SheetPictures, EachPageOfTheMainSheetIsDrawnAtTheSheetsSize)
{
    testing_support::ChildProcess ui("TessarynUI", {}, m.root());
    const std::string sheet = waitFor(testing_support::kClientSheetCaption);
    // The survey's first scan is in, so its page shows the networks.
    ASSERT_TRUE(WaitUntil([&] { return rowOf(sheet, "1002", "Harbor Guest") >= 0; },
                          testing_support::kDesktopPatience));

    drawPages(sheet, "", {"Profile", "Link Status", "Site Survey", "Statistics", "About"});

    const std::filesystem::path dir = pictureFolder(m.root());
    // What cannot be drawn is said, and nothing is written.
    const auto missing =
        vnmachine({"ui", "picture", "No Such Window", (dir / "none.png").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Contains(missing.out, "no window 'No Such Window'")) << missing.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
    const auto unwritable =
        vnmachine({"ui", "picture", sheet, (m.root() / "no-such-folder" / "sheet.png").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(Contains(unwritable.out, "cannot write")) << unwritable.out;
}

TEST_F(SheetPictures, TheProfileEditorsPagesAndThe8021xSheetsAreDrawnAtTheirSheetsSize)
{
    testing_support::ChildProcess ui("TessarynUI", {}, m.root());
    const std::string sheet = waitFor(testing_support::kClientSheetCaption);
    act({"ui", "page", sheet, "Profile"});
    act({"ui", "click", sheet, "Add"});
    const std::string editor = waitFor("Add Profile");
    drawPages(editor, "profile-editor", {"System Configuration", "Authentication and Security"});

    // WPA reaches the 802.1X settings through the button the page keeps hidden.
    act({"ui", "select", editor, "1012", "WPA"});
    std::thread open([&] { vnmachine({"post", "Add Profile", "0x0111", "1128"}); });
    const std::string dot1x = waitFor("802.1x Setting");
    open.join();
    drawPages(dot1x, "dot1x", {"Certification", "CA Server"});
    act({"ui", "close", dot1x});
    act({"ui", "close", editor});
}

TEST_F(SheetPictures, TheAccessPointsSevenPagesAreDrawnAtTheSheetsSize)
{
    // An 802.11n adapter in access-point use whose driver key asks for the 11n page.
    machine::programs::SetRecordOnly(m.machine(), "UplinkPick", true);
    machine::programs::SetRecordOnly(m.machine(), "TessarynUI", true);
    std::string driverKey;
    for (const auto& d : machine::devices::ListDevices(m.machine()))
        if (d.netCfgInstanceId == m_id)
            driverKey = std::string("HKLM\\System\\CurrentControlSet\\Control\\Class\\") +
                        machine::devices::kNetClassGuid + "\\" + d.driverKeyIndex;
    act({"reg", "set", driverKey, "bCheckBuild", "REG_SZ", "1"});
    machine::miniport::ChangeAdapterState(m.machine(), m_id,
                                          [](machine::miniport::AdapterState& s)
                                          { machine::miniport::SetOperationMode(s, 2); });
    testing_support::ChildProcess ap("TessarynAp", {"-s"}, m.root());
    // The icon comes once the start sequence is done; the monitor window stands before it.
    act({"ui", "wait", "tray", "TessarynAp", "--timeout", "30"});
    act({"ui", "tray", "TessarynAp", "double"});
    const std::string sheet = waitFor(testing_support::kClientSheetCaption);
    ASSERT_TRUE(WaitUntil([&] { return Contains(show(sheet), "11n Setting"); },
                          testing_support::kDesktopPatience));
    drawPages(sheet, "ap",
              {"Config", "Access Control", "Mac Table", "Event Log", "Statistics", "About",
               "11n Setting"});
    act({"ui", "click", sheet, "OK"});
    act({"post", "Vantir Wireless UI", "0x0111", "0x8008"});
    EXPECT_EQ(ap.waitForExit(testing_support::kDesktopPatience), 0);
}

} // namespace
