// A tab control in a window's picture: its tabs where the tree places them, in as many rows as
// they take, the selected one standing in front of its row, joined to the frame below.

#include "tests/support/TempMachine.h"
#include "tools/vnmachine/WindowPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{

using nlohmann::json;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kFace = 0xD4D0C8;

json rect(int left, int top, int right, int bottom)
{
    return {{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}};
}

class Png
{
public:
    explicit Png(const std::string& file)
        : m_surface(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy)
    {
    }
    bool ok() const { return cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS; }
    std::uint32_t at(int x, int y) const
    {
        std::uint32_t v;
        std::memcpy(&v,
                    cairo_image_surface_get_data(m_surface.get()) +
                        y * cairo_image_surface_get_stride(m_surface.get()) + x * 4,
                    4);
        return v & 0xFFFFFF;
    }
    // Pixels that are neither the face nor the lit edge: text and shadows.
    int inked(int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += at(x, y) != kFace && at(x, y) != kWhite ? 1 : 0;
        return n;
    }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
};

TEST(TabPicture, TwoRowsOfTabsAreDrawnWhereTheTreePlacesThem)
{
    testing_support::TempMachine m;
    // A window without a frame, so that its picture's pixels are the screen's. Two tabs in the
    // upper row, the selected third alone in the lower one, the frame below it from y = 50.
    const json tabs = {
        {"kind", "tab"},
        {"id", 12320},
        {"text", ""},
        {"style", 0},
        {"visible", true},
        {"enabled", true},
        {"rect", rect(10, 10, 190, 110)},
        {"items", {"One", "Two", "Three"}},
        {"selection", 2},
        {"item_rects", {rect(12, 12, 100, 31), rect(100, 12, 188, 31), rect(12, 31, 188, 50)}},
        {"children", json::array()}};
    const json window = {{"kind", "dialog"},
                         {"text", "Tabs"},
                         {"style", 0},
                         {"visible", true},
                         {"enabled", true},
                         {"rect", rect(0, 0, 200, 120)},
                         {"children", json::array({tabs})}};
    const std::string file = (m.root() / "tabs.png").string();
    ASSERT_EQ(WriteWindowPicture(window, file), "");
    const Png png(file);
    ASSERT_TRUE(png.ok());

    // The upper row: each tab's lit top edge at its top, its text inside it.
    for (const auto& [left, right] : {std::pair{12, 100}, std::pair{100, 188}})
    {
        EXPECT_EQ(png.at(left + 10, 12), kWhite) << left;
        EXPECT_EQ(png.at(left + 10, 11), kFace) << left;
        EXPECT_EQ(png.at(left, 20), kWhite) << left; // its lit left side
        EXPECT_GT(png.inked(left + 3, 14, right - 3, 30), 10) << left;
    }
    // The selected tab stands 2 pixels higher and wider, over the upper row's foot.
    EXPECT_EQ(png.at(40, 29), kWhite);
    EXPECT_EQ(png.at(10, 40), kWhite);
    EXPECT_GT(png.inked(15, 32, 185, 49), 10);
    // Below it the frame: lit on the left, shaded at the bottom.
    EXPECT_EQ(png.at(10, 80), kWhite);
    EXPECT_NE(png.at(100, 109), kFace);
}

} // namespace
