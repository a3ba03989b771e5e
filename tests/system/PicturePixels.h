#pragma once
// A picture the machine tool wrote, read back pixel by pixel (0xRRGGBB), for tests that look at
// what a window picture shows in a given place.

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace testing_support
{

struct PicturePixels
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    // Outside the picture: 0xFFFFFFFF, no colour a picture has.
    std::uint32_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0xFFFFFFFFu;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    // How many pixels of the rectangle have the colour.
    int count(int left, int top, int right, int bottom, std::uint32_t colour) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += at(x, y) == colour ? 1 : 0;
        return n;
    }
};

// An empty picture when the file is no PNG.
inline PicturePixels ReadPicturePixels(const std::filesystem::path& file)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
    PicturePixels p;
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return p;
    p.width = cairo_image_surface_get_width(surface.get());
    p.height = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            std::uint32_t v;
            std::memcpy(&v, data + y * stride + x * 4, 4);
            p.pixels.push_back(v & 0xFFFFFF);
        }
    return p;
}

} // namespace testing_support
