// platform/plat_draw_image.cpp — pixmaps, PNG and JPEG decoding, PNG saving, and the image records:
// loading, animation strips, masking, handles, pixel access and screen grabs. Images live in memory
// as straight ARGB; the OpenGL driver uploads them when first drawn.
#include "platform/plat_draw.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csetjmp>
#include <functional>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include "platform/plat_decode.h"
#include "platform/plat_draw_local.h"
#include "platform/plat_file.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read as little-endian BGRA bytes");

// Sizes above this are refused: a garbled header must not ask for gigabytes.
static constexpr int  IMG_MAX_SIDE   = 16384;
static constexpr long IMG_MAX_PIXELS = 64L * 1024 * 1024;

static uint32_t         img_mask_rgb      = (198u << 16) | (198u << 8) | 52u;
static int              img_default_flags = PLAT_IMG_MASKED | PLAT_IMG_FILTERED;
static std::set<PlatImage*> img_live;       // every image not yet freed

// ---- pixmaps -------------------------------------------------------------------------------

uint32_t PlatPixmap::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return px[(size_t)y * w + x];
}

void PlatPixmap::Set(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    px[(size_t)y * w + x] = argb;
}

static bool SizeOk(int w, int h) {
    return w > 0 && h > 0 && w <= IMG_MAX_SIDE && h <= IMG_MAX_SIDE && (long)w * h <= IMG_MAX_PIXELS;
}

// ---- decoding ------------------------------------------------------------------------------

// A PNG of w x h pixels into dst (w * h words, any content); false when it is not one.
static bool DecodePngInto(const char* data, size_t size, int w, int h, uint32_t* dst) {
    png_image im;
    std::memset(&im, 0, sizeof im);
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&im, data, size)) return false;
    if (im.width != (unsigned)w || im.height != (unsigned)h) {
        png_image_free(&im);
        return false;
    }
    im.format = PNG_FORMAT_BGRA;             // little-endian 0xAARRGGBB words
    if (!png_image_finish_read(&im, nullptr, dst, w * 4, nullptr)) {
        png_image_free(&im);
        return false;
    }
    return true;
}

static bool DecodePng(const char* data, size_t size, PlatPixmap& out) {
    png_image im;
    std::memset(&im, 0, sizeof im);
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&im, data, size)) return false;
    if (im.width > (unsigned)IMG_MAX_SIDE || im.height > (unsigned)IMG_MAX_SIDE || !SizeOk((int)im.width, (int)im.height)) {
        png_image_free(&im);
        return false;
    }
    const bool rgb24 = im.format == PNG_FORMAT_RGB;   // 8-bit colour, no alpha, no transparency
    im.format = PNG_FORMAT_BGRA;             // little-endian 0xAARRGGBB words
    out.w = (int)im.width;
    out.h = (int)im.height;
    out.px.assign((size_t)out.w * out.h, 0);
    if (!png_image_finish_read(&im, nullptr, out.px.data(), out.w * 4, nullptr)) {
        png_image_free(&im);
        out = PlatPixmap();
        return false;
    }
    out.rgb24 = rgb24;
    return true;
}

namespace {
struct JpegErr {
    jpeg_error_mgr mgr;
    jmp_buf        jump;
};
}  // namespace

static void JpegFail(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<JpegErr*>(cinfo->err)->jump, 1);
}
static void JpegQuiet(j_common_ptr, int) {}

// Rows of a picture as they are decoded, top to bottom, as 0xAARRGGBB words.
using RowSink = std::function<void(int y, const uint32_t* row)>;

// The header alone (size_only), the whole picture into out, or (sink set) each row to the sink
// with only the size kept in out.
static bool ReadJpeg(const char* data, size_t size, PlatPixmap& out, bool size_only, const RowSink* sink = nullptr) {
    jpeg_decompress_struct cinfo;
    JpegErr err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegQuiet;
    // the row buffer lives outside this frame: locals changed after setjmp are unreliable after
    // the longjmp of a decoding error
    static thread_local std::vector<uint8_t> row;
    static thread_local std::vector<uint32_t> row32;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        out = PlatPixmap();
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data), (unsigned long)size);
    jpeg_read_header(&cinfo, TRUE);
    if (size_only) {
        out.w = (int)cinfo.image_width;
        out.h = (int)cinfo.image_height;
        out.rgb24 = true;
        jpeg_destroy_decompress(&cinfo);
        return SizeOk(out.w, out.h);
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (!SizeOk((int)cinfo.output_width, (int)cinfo.output_height) || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    out.w = (int)cinfo.output_width;
    out.h = (int)cinfo.output_height;
    if (sink) row32.resize((size_t)out.w);
    else out.px.assign((size_t)out.w * out.h, 0);
    row.resize((size_t)out.w * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = (int)cinfo.output_scanline;
        JSAMPROW rp = row.data();
        jpeg_read_scanlines(&cinfo, &rp, 1);
        uint32_t* dst = sink ? row32.data() : &out.px[(size_t)y * out.w];
        for (int x = 0; x < out.w; ++x)
            dst[x] = 0xFF000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
        if (sink) (*sink)(y, dst);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.rgb24 = true;
    return true;
}

// PNG or JPEG bytes into a pixmap; false on any decoding error. Safe on any thread.
static bool DecodeBytes(const char* data, size_t size, PlatPixmap& out) {
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    if (size >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(data, size, out);
    if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ReadJpeg(data, size, out, false);
    return false;
}

// The size of a PNG or JPEG picture (and whether it is 24-bit RGB) from its header alone, with no
// pixels; false when the bytes are neither or the size is refused.
static bool DecodeHeader(const char* data, size_t size, PlatPixmap& out) {
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ReadJpeg(data, size, out, true);
    if (size < 8 || std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    png_image im;
    std::memset(&im, 0, sizeof im);
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&im, data, size)) return false;
    const bool ok = im.width <= (unsigned)IMG_MAX_SIDE && im.height <= (unsigned)IMG_MAX_SIDE &&
                    SizeOk((int)im.width, (int)im.height);
    out.w = (int)im.width;
    out.h = (int)im.height;
    out.rgb24 = im.format == PNG_FORMAT_RGB;
    png_image_free(&im);
    return ok;
}

bool DrawImg_Decode(const std::string& bytes, PlatPixmap& out) {
    return DecodeBytes(bytes.data(), bytes.size(), out);
}

bool PlatDraw_LoadPixmap(const std::string& url, PlatPixmap& out) {
    std::string bytes;
    if (!PlatFile_ReadAll(url, bytes)) return false;
    if (!DrawImg_Decode(bytes, out)) {
        std::fprintf(stderr, "image: cannot decode %s (not a readable PNG or JPEG)\n", url.c_str());
        return false;
    }
    return true;
}

// ---- PNG saving ----------------------------------------------------------------------------

bool PlatDraw_SavePNG(const PlatPixmap& pm, const std::string& path) {
    if (!SizeOk(pm.w, pm.h) || pm.px.size() != (size_t)pm.w * pm.h || path.empty()) return false;
    png_image im;
    std::memset(&im, 0, sizeof im);
    im.version = PNG_IMAGE_VERSION;
    im.width   = (png_uint_32)pm.w;
    im.height  = (png_uint_32)pm.h;
    im.format  = PNG_FORMAT_BGRA;
    // a pixmap marked 24-bit RGB is written without its alpha, as the file it came from
    std::vector<uint8_t> bgr;
    const void* data = pm.px.data();
    int stride = pm.w * 4;
    if (pm.rgb24) {
        im.format = PNG_FORMAT_BGR;
        bgr.resize((size_t)pm.w * pm.h * 3);
        for (size_t i = 0; i < pm.px.size(); ++i) {
            bgr[i * 3] = (uint8_t)pm.px[i];
            bgr[i * 3 + 1] = (uint8_t)(pm.px[i] >> 8);
            bgr[i * 3 + 2] = (uint8_t)(pm.px[i] >> 16);
        }
        data = bgr.data();
        stride = pm.w * 3;
    }
    std::string tmp = path + ".tmp" + std::to_string((long)getpid());
    if (!png_image_write_to_file(&im, tmp.c_str(), 0, data, stride, nullptr)) {
        std::fprintf(stderr, "image: cannot write %s: %s\n", path.c_str(), im.message);
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "image: cannot move %s into place\n", path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// ---- image records -------------------------------------------------------------------------

static int ResolveFlags(int flags) { return flags == PLAT_IMG_DEFAULT ? img_default_flags : flags; }

// The spans of one row of w pixels whose alpha is alpha(x): sp[0..3] as PlatImage::spans; true
// when every pixel is opaque.
template <class AlphaAt>
static bool RowSpans(int w, const AlphaAt& alpha, int32_t* sp) {
    int t0 = 0, t1 = w;
    while (t0 < t1 && alpha(t0) == 0) ++t0;
    while (t1 > t0 && alpha(t1 - 1) == 0) --t1;
    int best0 = t0, best1 = t0;
    for (int x = t0; x < t1;) {
        if (alpha(x) != 0xFF) { ++x; continue; }
        int start = x;
        while (x < t1 && alpha(x) == 0xFF) ++x;
        if (x - start > best1 - best0) best0 = start, best1 = x;
    }
    sp[0] = t0;
    sp[1] = t1;
    sp[2] = best0;
    sp[3] = best1;
    return t0 == 0 && t1 == w && best0 == 0 && best1 == w;
}

// Row spans of rows [y0, y1), the mask colour made transparent first in each row when mask is
// set (one pass over the pixels); true when every pixel of those rows is opaque.
static bool MakeSpans(PlatImage* img, int frame, int y0, int y1, bool mask = false, uint32_t key = 0) {
    PlatPixmap& pm = img->frame[frame];
    std::vector<int32_t>& spans = img->spans[frame];
    spans.resize((size_t)pm.h * 4, 0);
    bool opaque = true;
    for (int y = y0; y < y1; ++y) {
        int32_t* sp = &spans[(size_t)y * 4];
        if (img->coverage) {
            const uint8_t* row = &img->cov[(size_t)y * pm.w];
            opaque = RowSpans(pm.w, [row](int x) { return (uint32_t)row[x]; }, sp) && opaque;
            continue;
        }
        uint32_t* row = &pm.px[(size_t)y * pm.w];
        if (mask)
            for (int x = 0; x < pm.w; ++x)
                if ((row[x] & 0xFFFFFFu) == key) row[x] = 0;
        opaque = RowSpans(pm.w, [row](int x) { return row[x] >> 24; }, sp) && opaque;
    }
    return opaque;
}

// A frame whose pixels were just put in place: masked with key when the image asks for it, then
// its spans. Its texture is already marked for upload (a new image's are).
static void FrameFilled(PlatImage* img, int frame, uint32_t key) {
    img->opaque[frame] = MakeSpans(img, frame, 0, img->frame[frame].h, (img->flags & PLAT_IMG_MASKED) != 0, key);
}

void DrawImg_Touched(PlatImage* img, int frame) {
    img->opaque[frame]    = MakeSpans(img, frame, 0, img->frame[frame].h);
    img->tex_dirty[frame] = 1;
    if ((size_t)frame < img->premul.size()) img->premul[frame].clear();
}

void DrawImg_TouchedRows(PlatImage* img, int frame, int y0, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, img->frame[frame].h);
    // a frame that was not all opaque stays marked so: the flag only enables a faster copy
    bool opaque = MakeSpans(img, frame, y0, y1);
    img->opaque[frame]    = img->opaque[frame] && opaque;
    img->tex_dirty[frame] = 1;
    if ((size_t)frame < img->premul.size()) img->premul[frame].clear();
}

void DrawImg_ForEach(void (*fn)(PlatImage*)) {
    for (PlatImage* img : img_live) fn(img);
}

// An image record; its frames are sized but hold no pixels when fill is false (the caller puts
// them in place, so they are not zero-filled only to be overwritten).
static PlatImage* NewImage(int w, int h, int frames, int flags, bool fill = true) {
    auto* img   = new PlatImage;
    img->w      = w;
    img->h      = h;
    img->frames = frames;
    img->flags  = flags;
    img->frame.resize(frames);
    for (PlatPixmap& pm : img->frame) {
        pm.w = w;
        pm.h = h;
        if (fill) pm.px.assign((size_t)w * h, 0);
    }
    img->opaque.assign(frames, 0);
    img->spans.assign(frames, {});
    img->tex.assign(frames, 0);
    img->tex_dirty.assign(frames, 1);
    img_live.insert(img);
    return img;
}

void PlatDraw_SetMaskColor(int r, int g, int b) {
    img_mask_rgb = (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

void PlatDraw_SetDefaultFlags(int flags) {
    img_default_flags = flags == PLAT_IMG_DEFAULT ? 0 : flags;
}

// The image of a decoded pixmap, taking its pixels over.
static PlatImage* ImageOwningPixmap(PlatPixmap&& pm, int flags) {
    if (!SizeOk(pm.w, pm.h) || pm.px.size() != (size_t)pm.w * pm.h) return nullptr;
    PlatImage* img = NewImage(pm.w, pm.h, 1, ResolveFlags(flags), false);
    img->rgb24 = pm.rgb24;
    img->frame[0].px = std::move(pm.px);
    FrameFilled(img, 0, img_mask_rgb);
    return img;
}

PlatImage* PlatDraw_ImageFromPixmap(const PlatPixmap& pm, int flags) {
    return ImageOwningPixmap(PlatPixmap(pm), flags);
}

// ---- loading, on this thread or another -------------------------------------------------------

// One image file being decoded: its bytes (held here when read from disk, else the program's packed
// copy), the cells to cut from it and the image they go to. Made and freed on the game's thread;
// the decoding thread writes only the image's frames, opaque flags and spans, then sets done.
struct DrawDecodeJob {
    std::string owned;
    const char* data = nullptr;
    size_t      size = 0;
    std::string url;
    PlatImage*  img = nullptr;
    int         sheet_w = 0, sheet_h = 0;
    int         first = 0;              // cell of frame 0; a whole sheet is one cell
    uint32_t    mask_key = 0;
    bool        queued = false;         // handed to the runner; else decoded when first used
    bool        ok = false;
    std::mutex  m;
    std::condition_variable cv;
    bool        done = false;
};

static PlatJobRunner img_runner = nullptr;
static bool          img_when_used = false;

void PlatDraw_SetDecodeRunner(PlatJobRunner runner) { img_runner = runner; }
void PlatDraw_DecodeWhenUsed(bool on) { img_when_used = on; }

// A job that waits for the image's first use: nothing runs it yet.
static bool Deferred(const PlatImage* img) { return img->pending && !img->pending->queued; }

// Decodes a job's file and cuts its frames; a file that fails now leaves its frames transparent.
// Row y of a job's sheet appended to the frames whose cells it crosses (their rows come in order).
static void SheetRow(const DrawDecodeJob* job, int y, const uint32_t* row) {
    PlatImage* img = job->img;
    const int cw = img->w, ch = img->h, cols = job->sheet_w / cw;
    const int band = y / ch;                 // the row of cells y lies in
    const int f0 = std::max(band * cols - job->first, 0), f1 = std::min(band * cols + cols - job->first, img->frames);
    for (int f = f0; f < f1; ++f) {
        const uint32_t* from = row + (job->first + f) % cols * cw;
        img->frame[f].px.insert(img->frame[f].px.end(), from, from + cw);
    }
}

// Decodes a job's file straight into its frames: a whole PNG into its one frame, a JPEG row by
// row into the frames, a PNG strip through one sheet that is never cleared first.
static bool DecodeJob(DrawDecodeJob* job) {
    PlatImage* img = job->img;
    const int w = job->sheet_w, h = job->sheet_h;
    const auto* b = reinterpret_cast<const unsigned char*>(job->data);
    const bool jpeg = job->size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    const bool whole = img->frames == 1 && img->w == w && img->h == h;
    if (!jpeg && whole) {
        std::vector<uint32_t>& px = img->frame[0].px;
        px.assign((size_t)w * h, 0);
        return DecodePngInto(job->data, job->size, w, h, px.data());
    }
    for (PlatPixmap& pm : img->frame) pm.px.reserve((size_t)img->w * img->h);
    const RowSink sink = [job](int y, const uint32_t* row) { SheetRow(job, y, row); };
    if (jpeg) {
        PlatPixmap got;
        return ReadJpeg(job->data, job->size, got, false, &sink) && got.w == w && got.h == h;
    }
    std::unique_ptr<uint32_t[]> sheet(new uint32_t[(size_t)w * h]);
    if (!DecodePngInto(job->data, job->size, w, h, sheet.get())) return false;
    for (int y = 0; y < h; ++y) sink(y, sheet.get() + (size_t)y * w);
    return true;
}

static void RunDecode(void* arg) {
    auto* job = static_cast<DrawDecodeJob*>(arg);
    PlatImage* img = job->img;
    job->ok = DecodeJob(job);
    const size_t frame_px = (size_t)img->w * img->h;
    for (const PlatPixmap& pm : img->frame) job->ok = job->ok && pm.px.size() == frame_px;
    if (!job->ok) std::fprintf(stderr, "image: cannot decode %s (not a readable PNG or JPEG)\n", job->url.c_str());
    for (int f = 0; f < img->frames; ++f) {
        if (!job->ok) img->frame[f].px.assign(frame_px, 0);
        FrameFilled(img, f, job->mask_key);
    }
    std::lock_guard<std::mutex> lock(job->m);
    job->done = true;
    job->cv.notify_all();
}

void DrawImg_Ready(const PlatImage* image, bool pixels) {
    auto* img = const_cast<PlatImage*>(image);
    if (!img) return;
    if (img->blank) {
        for (PlatPixmap& pm : img->frame) pm.px.assign((size_t)pm.w * pm.h, 0);
        img->blank = false;
    }
    if (pixels && !img->on_card.empty()) Gl_PixelsBack(img);
    if (!img->pending) return;
    DrawDecodeJob* job = img->pending;
    if (!job->queued) RunDecode(job);        // first used: decoded now, on this thread
    {
        std::unique_lock<std::mutex> lock(job->m);
        job->cv.wait(lock, [job] { return job->done; });
    }
    img->pending = nullptr;
    delete job;
}

// Whether an image's decoding is over, without waiting for it.
static bool Decoded(PlatImage* img) {
    if (!img->pending) return true;
    if (!img->pending->queued) return false;
    {
        std::lock_guard<std::mutex> lock(img->pending->m);
        if (!img->pending->done) return false;
    }
    DrawImg_Ready(img, false);
    return true;
}

void PlatDraw_Preload(int budget_ms) {
    if (DrawScr.driver != PLAT_DRIVER_OPENGL || !DrawScr.open) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(budget_ms, 0));
    for (PlatImage* img : img_live) {
        if (std::chrono::steady_clock::now() >= until) return;
        if (!img->blank && Decoded(img)) Gl_Preload(img);
    }
}

void PlatDraw_WaitDecodes() {
    for (PlatImage* img : img_live)
        if (!Deferred(img)) DrawImg_Ready(img);
}

// An image of cells of a file (count cells of cell_w x cell_h from cell first; cell_w 0: the whole
// file as one frame). The file's header is read here; its pixels are decoded here too, or, while a
// runner is set, on the runner's thread and waited for when the image is first used.
static PlatImage* LoadCells(const std::string& url, int cell_w, int cell_h, int first, int count, int flags) {
    auto job = std::make_unique<DrawDecodeJob>();
    if (const PlatPackEntry* e = PlatFile_EmbeddedEntry(url)) {
        job->data = reinterpret_cast<const char*>(e->data);
        job->size = e->size;
    } else {
        if (!PlatFile_ReadAll(url, job->owned)) return nullptr;
        job->data = job->owned.data();
        job->size = job->owned.size();
    }
    PlatPixmap head;
    if (!DecodeHeader(job->data, job->size, head)) {
        std::fprintf(stderr, "image: cannot decode %s (not a readable PNG or JPEG)\n", url.c_str());
        return nullptr;
    }
    if (cell_w == 0) {
        cell_w = head.w;
        cell_h = head.h;
    }
    const int cols = head.w / cell_w, rows = head.h / cell_h;
    if (cols < 1 || (long)first + count > (long)cols * rows) {
        std::fprintf(stderr, "image: %s is %dx%d, too small for %d cells of %dx%d from cell %d\n",
                     url.c_str(), head.w, head.h, count, cell_w, cell_h, first);
        return nullptr;
    }
    PlatImage* img = NewImage(cell_w, cell_h, count, ResolveFlags(flags), false);
    img->rgb24 = head.rgb24;
    job->url = url;
    job->img = img;
    job->sheet_w = head.w;
    job->sheet_h = head.h;
    job->first = first;
    job->mask_key = img_mask_rgb;
    if (img_when_used) {
        img->pending = job.release();
        return img;
    }
    if (img_runner) {
        img->pending = job.release();
        img->pending->queued = true;
        img_runner(RunDecode, img->pending);
        return img;
    }
    RunDecode(job.get());
    if (!job->ok) {
        PlatDraw_FreeImage(img);
        return nullptr;
    }
    return img;
}

PlatImage* PlatDraw_LoadImage(const std::string& url, int flags) {
    return LoadCells(url, 0, 0, 0, 1, flags);
}

PlatImage* PlatDraw_LoadAnimImage(const std::string& url, int cell_w, int cell_h, int first, int count,
                                  int flags) {
    if (!SizeOk(cell_w, cell_h) || first < 0 || count < 1) {
        std::fprintf(stderr, "image: bad strip cells for %s (%dx%d, first %d, count %d)\n", url.c_str(),
                     cell_w, cell_h, first, count);
        return nullptr;
    }
    return LoadCells(url, cell_w, cell_h, first, count, flags);
}

PlatImage* DrawImg_CreateCoverage(int w, int h) {
    if (!SizeOk(w, h)) return nullptr;
    PlatImage* img = NewImage(w, h, 1, 0, false);
    img->coverage = true;
    img->cov.assign((size_t)w * h, 0);
    DrawImg_Touched(img, 0);
    return img;
}

PlatImage* PlatDraw_CreateImage(int w, int h, int frames, int flags) {
    if (!SizeOk(w, h) || frames < 1 || (long)w * h * frames > IMG_MAX_PIXELS) return nullptr;
    // work images as large as the screen are made at start-up and may wait long for a use: their
    // memory is taken when they are first drawn, read or written
    PlatImage* img = NewImage(w, h, frames, ResolveFlags(flags), false);
    img->blank = true;
    for (std::vector<int32_t>& sp : img->spans) sp.assign((size_t)h * 4, 0);   // no visible pixel
    return img;
}

void PlatDraw_FreeImage(PlatImage* img) {
    if (!img || !img_live.count(img)) return;
    img->blank = false;                      // no pixels wanted: nothing to give it
    if (Deferred(img)) {                     // never decoded: its file is simply let go
        delete img->pending;
        img->pending = nullptr;
    }
    DrawImg_Ready(img, false);               // never freed under a decoding thread
    img_live.erase(img);
    Gl_ForgetImage(img);
    delete img;
}

int PlatDraw_ImageWidth(const PlatImage* img)  { return img ? img->w : 0; }
int PlatDraw_ImageHeight(const PlatImage* img) { return img ? img->h : 0; }
int PlatDraw_ImageFrames(const PlatImage* img) { return img ? img->frames : 0; }

void PlatDraw_SetHandle(PlatImage* img, float hx, float hy) {
    if (!img) return;
    img->hx = hx;
    img->hy = hy;
}

void PlatDraw_MidHandle(PlatImage* img) {
    if (!img) return;
    img->hx = float(img->w / 2);
    img->hy = float(img->h / 2);
}

float PlatDraw_HandleX(const PlatImage* img) { return img ? img->hx : 0.0f; }
float PlatDraw_HandleY(const PlatImage* img) { return img ? img->hy : 0.0f; }

bool PlatDraw_ImageToPixmap(const PlatImage* img, int frame, PlatPixmap& out) {
    DrawImg_Ready(img);
    if (!img || frame < 0 || frame >= img->frames) return false;
    out = img->frame[frame];
    return true;
}

bool PlatDraw_ImageIsRGB(const PlatImage* img) { return img && img->rgb24; }

bool PlatDraw_ReadFramePixels(const PlatImage* img, int frame, PlatFramePixels& out) {
    DrawImg_Ready(img);
    if (!img || frame < 0 || frame >= img->frames) return false;
    const PlatPixmap& pm = img->frame[frame];
    out.w = pm.w;
    out.h = pm.h;
    out.format = img->rgb24 ? PLAT_PIXFMT_RGB888 : PLAT_PIXFMT_ARGB8888;
    const int bpp = img->rgb24 ? 3 : 4;
    out.pitch = pm.w * bpp;
    out.bytes.assign((size_t)out.pitch * pm.h, 0);
    for (int y = 0; y < pm.h; ++y)
        for (int x = 0; x < pm.w; ++x) {
            const uint32_t c = pm.px[(size_t)y * pm.w + x];
            uint8_t* d = &out.bytes[(size_t)y * out.pitch + (size_t)x * bpp];
            d[0] = (uint8_t)c;
            d[1] = (uint8_t)(c >> 8);
            d[2] = (uint8_t)(c >> 16);
            if (bpp == 4) d[3] = (uint8_t)(c >> 24);
        }
    return true;
}

bool PlatDraw_PixmapToImage(const PlatPixmap& pm, PlatImage* img, int frame) {
    DrawImg_Ready(img);
    if (!img || frame < 0 || frame >= img->frames) return false;
    if (pm.w != img->w || pm.h != img->h || pm.px.size() != (size_t)pm.w * pm.h) return false;
    img->frame[frame].px = pm.px;
    DrawImg_Touched(img, frame);
    return true;
}

bool PlatDraw_GrabScreen(PlatImage* img, int frame, int x, int y) {
    DrawImg_Ready(img);
    if (!img || frame < 0 || frame >= img->frames || !DrawScr.open) return false;
    PlatPixmap& dst = img->frame[frame];
    if (DrawScr.driver == PLAT_DRIVER_OPENGL) {
        PlatPixmap got;
        if (!Gl_Read(x, y, img->w, img->h, got, false)) return false;
        dst.px = got.px;
    } else {
        const PlatPixmap& src = DrawScr.back;
        for (int j = 0; j < img->h; ++j)
            for (int i = 0; i < img->w; ++i) dst.px[(size_t)j * img->w + i] = src.Get(x + i, y + j);
    }
    DrawImg_Touched(img, frame);
    return true;
}
