// tools/artgen/output.cpp — canvas pixels into the files the game reads: the pixel kinds of the
// manifest and JPEG writing. Shared by the art generator and the scene maker.
#include "tools/artgen/sheet.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace art {

namespace {
uint32_t ToArgb(Col c) {
    auto q = [](float v) { return (uint32_t)std::lround(Sat(v) * 255.f); };
    return (q(c.a) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}
}  // namespace

bool WriteJpeg(const PlatPixmap& pm, const std::string& path, int quality) {
    std::string tmp = path + ".tmp";
    FILE*       f   = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr       jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width      = (JDIMENSION)pm.w;
    cinfo.image_height     = (JDIMENSION)pm.h;
    cinfo.input_components = 3;
    cinfo.in_color_space   = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row((size_t)pm.w * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* src = &pm.px[(size_t)cinfo.next_scanline * pm.w];
        for (int x = 0; x < pm.w; ++x) {
            row[x * 3 + 0] = (src[x] >> 16) & 255;
            row[x * 3 + 1] = (src[x] >> 8) & 255;
            row[x * 3 + 2] = src[x] & 255;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool ok = std::fclose(f) == 0;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// Strip pixels -> file pixels. Fully transparent pixels take the colour of their visible
// neighbours, so a filtered image does not grow dark fringes.
PlatPixmap ToPixmap(const Canvas& c, const std::string& pixels) {
    PlatPixmap pm;
    pm.w = c.w;
    pm.h = c.h;
    pm.px.resize((size_t)c.w * c.h);
    Canvas bled = c;
    if (pixels == "alpha") {
        for (int pass = 0; pass < 3; ++pass) {
            Canvas src = bled;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    if (src.At(x, y).a > 0) continue;
                    float r = 0, g = 0, b = 0, n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int xx = x + dx, yy = y + dy;
                            if (xx < 0 || yy < 0 || xx >= c.w || yy >= c.h) continue;
                            const Col& s = src.At(xx, yy);
                            if (s.a <= 0 && !(s.r + s.g + s.b > 0)) continue;
                            r += s.r; g += s.g; b += s.b; n += 1;
                        }
                    if (n > 0) bled.At(x, y) = {r / n, g / n, b / n, 0};
                }
        }
    }
    const uint32_t mask_rgb = (198u << 16) | (198u << 8) | 52u;
    for (size_t i = 0; i < pm.px.size(); ++i) {
        Col      col = bled.px[i];
        uint32_t p;
        if (pixels == "grey") {
            // 24-bit RGB, grey on black: the image scans read a pixel's brightness
            const float l = Sat((0.299f * col.r + 0.587f * col.g + 0.114f * col.b) * col.a);
            const uint32_t v = (uint32_t)std::lround(l * 255);
            p = 0xFF000000u | v << 16 | v << 8 | v;
        } else if (pixels == "opaque") {
            p = ToArgb({col.r * col.a, col.g * col.a, col.b * col.a, 1});
        } else if (pixels == "mask") {
            p = col.a < 0.5f ? (0xFF000000u | mask_rgb) : ToArgb(WithA(col, 1));
            if (col.a >= 0.5f && (p & 0xFFFFFFu) == mask_rgb) p += 1;
        } else {
            p = ToArgb(col);
        }
        // a visible pixel never carries the mask colour, or a masked load would punch a hole
        if (pixels != "mask" && (p >> 24) != 0 && (p & 0xFFFFFFu) == mask_rgb) p += 1;
        pm.px[i] = p;
    }
    pm.rgb24 = pixels == "grey";
    return pm;
}


}  // namespace art
