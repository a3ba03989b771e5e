// A list view cuts its texts by the widths the pictures' font draws them at, so that a text the
// list keeps whole fits its column in a picture and a cut one fills it: the platform's measure of
// drawn text against the picture code's own.

#include "platform/ui/gdi/DrawnText.h"
#include "tools/vnmachine/PicturePaint.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

TEST(ListTextWidth, IsWhatThePicturesDrawTheTextAt)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          &cairo_destroy);
    Painter p(cr.get());
    for (char c = 0x20; c < 0x7F; ++c)
        EXPECT_EQ(platform::DrawnTextWidth(std::string(1, c)), p.textWidth(std::string(1, c)))
            << "'" << c << "'";
    for (const char* text : {"associated with invalid PSK password", "02-5A-00-00-00-01",
                             "2026 / 12 / 12 - 21 : 52 : 13", "Infrastructure", "..."})
        EXPECT_EQ(platform::DrawnTextWidth(text), p.textWidth(text)) << text;
    // Beyond ASCII a character counts an em, which none of the face's is wider than.
    EXPECT_EQ(platform::DrawnTextWidth("Caf\xC3\xA9"), p.textWidth("Caf") + 11);
    EXPECT_LE(p.textWidth("\xC3\xA9"), 11);
}

} // namespace
