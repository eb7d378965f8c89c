// core/datafolder.cpp — the per-user data folder that every file the game writes lives in, and
// the 24-bit BMP export of the unlocked wallpapers. A folder that cannot be made stops the game:
// building save paths from an empty folder would write them at the filesystem root.
#include "core/core.h"

#include <cstdlib>

#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_shell.h"

std::string Data_Folder;

namespace {

inline constexpr int BMP_FILE_HEADER_BYTES = 14;
inline constexpr int BMP_INFO_HEADER_BYTES = 40;
inline constexpr int BMP_PIXELS_PER_METER  = 2835;   // 72 dpi

std::string StripTrailingSlashes(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string DataFolder_Path(std::string* error)
{
    const char* forced = std::getenv("GLINTROW_DATA_DIR");
    if (forced && *forced) {
        const std::string path = StripTrailingSlashes(forced);
        if (path.empty() && error)
            *error = "can't use the filesystem root as the save directory";
        return path;
    }
    std::string why;
    const std::string home = StripTrailingSlashes(PlatShell_UserDataHome(&why));
    if (home.empty()) {
        if (error)
            *error = "can't find the user's data folder: " + why;
        return "";
    }
    return home + "/" + Game_Title;
}

bool DataFolder_Make(std::string* error)
{
    std::string why;
    const std::string path = DataFolder_Path(&why);
    if (path.empty()) {
        if (error)
            *error = why;
        return false;
    }
    if (!PlatFile_IsDir(path) && !PlatFile_MakeDir(path)) {
        if (error)
            *error = "can't create save directory : " + path;
        return false;
    }
    if (!PlatFile_CanWriteIn(path)) {
        if (error)
            *error = "can't write to save directory : " + path;
        return false;
    }
    Data_Folder = path;
    return true;
}

void GetAppDataFolder()
{
    std::string error;
    if (!DataFolder_Make(&error))
        Core_Fatal(error);
    // a write killed between its temporary file and the rename leaves that file beside the real one
    PlatFile_RemoveStaleTemps(Data_Folder);
}

int Bmp_RowPitch(int width)
{
    return (width * 3 + 3) & ~3;
}

int Img_ToBmp(const PlatImage* img, PlatWriteStream& out)
{
    PlatPixmap pm;
    if (!img || !PlatDraw_ImageToPixmap(img, 0, pm) || pm.w <= 0 || pm.h <= 0) {
        Log_Debug("Img_ToBmp: failed to lock image for bmp");
        return 0;
    }
    const int pitch = Bmp_RowPitch(pm.w);
    const int image_size = pitch * pm.h;

    BitmapInfoHeader info;
    info.biSize = BMP_INFO_HEADER_BYTES;
    info.biWidth = pm.w;
    info.biHeight = pm.h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = 0;
    info.biSizeImage = image_size;
    info.biXPelsPerMeter = BMP_PIXELS_PER_METER;
    info.biYPelsPerMeter = BMP_PIXELS_PER_METER;

    out.Seek(0);
    out.WriteByte('B');
    out.WriteByte('M');
    out.WriteInt(BMP_FILE_HEADER_BYTES + BMP_INFO_HEADER_BYTES + image_size);
    out.WriteShort(0);
    out.WriteShort(0);
    out.WriteInt(BMP_FILE_HEADER_BYTES + BMP_INFO_HEADER_BYTES);
    out.WriteInt(info.biSize);
    out.WriteInt(info.biWidth);
    out.WriteInt(info.biHeight);
    out.WriteShort(info.biPlanes);
    out.WriteShort(info.biBitCount);
    out.WriteInt(info.biCompression);
    out.WriteInt(info.biSizeImage);
    out.WriteInt(info.biXPelsPerMeter);
    out.WriteInt(info.biYPelsPerMeter);
    out.WriteInt(info.biClrUsed);
    out.WriteInt(info.biClrImportant);

    std::string row((size_t)pitch, '\0');
    for (int y = pm.h - 1; y >= 0; --y) {            // bottom row first
        for (int x = 0; x < pm.w; ++x) {
            const uint32_t argb = pm.px[(size_t)y * pm.w + x];
            row[(size_t)x * 3 + 0] = (char)(argb & 0xFF);
            row[(size_t)x * 3 + 1] = (char)((argb >> 8) & 0xFF);
            row[(size_t)x * 3 + 2] = (char)((argb >> 16) & 0xFF);
        }
        out.WriteBytes(row.data(), row.size());
    }
    return 1;
}

PlatImage* Wallpaper_PreviewImg = nullptr;

std::string Wallpaper_Path(int n)
{
    return Data_Folder + "/wallpaper_" + std::to_string(n) + ".bmp";
}

// A whole file of the right size is kept; a missing, empty or cut one is written again, and only
// once the picture could be read, so a failed export never leaves a broken file behind.
void Wallpaper_Create(int n)
{
    const std::string path = Wallpaper_Path(n);
    const int w = PlatDraw_ImageWidth(Wallpaper_PreviewImg);
    const int h = PlatDraw_ImageHeight(Wallpaper_PreviewImg);
    const int64_t whole = (int64_t)BMP_FILE_HEADER_BYTES + BMP_INFO_HEADER_BYTES +
                          (int64_t)Bmp_RowPitch(w) * h;
    if (PlatFile_Size(path) == whole && w > 0 && h > 0)
        return;
    Log_Debug("creating new wallpaper " + path);
    PlatWriteStream out;
    if (Img_ToBmp(Wallpaper_PreviewImg, out) && !out.Commit(path))
        Log_Print("can't write " + path);
}

// There is no portable way to set the desktop wallpaper here: the platform says so.
bool Wallpaper_Set(const std::string& path)
{
    const bool ok = PlatShell_SetWallpaper(path);
    Log_Debug(std::string("Wallpaper_Set ") + (ok ? "done: " : "not supported: ") + path);
    return ok;
}
