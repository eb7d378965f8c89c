// core/image.cpp — Img_Load and Img_LoadAnim: every game image (but the publisher logos) comes
// through here, from the files embedded in the program first and from the disk after. A missing
// embedded file is shown to the developer once per run (until they answer no) and listed in
// "new_incbin.txt" in the data folder, so the build can be completed. Main thread only.
#include "core/gfx.h"

#include <cctype>

#include "core/core.h"
#include "platform/plat.h"

int Incbin_AskOff = 0;
std::function<void(const ImgRequest&)> Img_RequestHook;
std::function<void(const ImgRequest&, PlatImage*)> Img_LoadedHook;

namespace {

std::string Lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out) c = char(std::tolower((unsigned char)c));
    return out;
}

// The lookup uses the path exactly as the caller wrote it, before lower-casing.
bool Embedded(const std::string& path)
{
    return PlatPack_Find(path) != nullptr;
}

// Asks whether to keep reporting missing embedded files; the box shows only until the first no.
void AskAboutMissing(const char* loader, const std::string& url)
{
    if (Incbin_AskOff != 0) return;
    const std::string text = std::string("Warning, missing file in ") + loader + " Incbin !: " + url +
                             " - Continue checking incbins ?";
    if (PlatWindow_MessageBox(Game_Title, text, PLAT_MSG_YESNO, 1) == 0) ++Incbin_AskOff;
}

PlatImage* LoadSingle(const std::string& path, int flags, int diskOnly, int noRetry)
{
    const std::string disk = Lower(path);
    std::string url;
    if (diskOnly == 1) {
        url = disk;
    } else {
        url = Incbin_Prefix + disk;
        if (!Embedded(path)) {
            const bool asked = Incbin_AskOff == 0;
            AskAboutMissing("IMG_LOAD", url);
            if (!asked) url = disk;
            MissingFiles_Dump(url);
        }
    }

    PlatImage* img = PlatDraw_LoadImage(url, flags);
    if (img == nullptr) {
        if (noRetry != 0) return nullptr;
        img = PlatDraw_LoadImage(disk, flags);
        if (img == nullptr) {
            Log_Debug("Img_Load: failed loading " + disk);
            return nullptr;
        }
    }
    Loading_Tick(1);
    return img;
}

PlatImage* LoadStrip(const std::string& path, int cell_w, int cell_h, int count, int flags, int diskOnly,
                     int noRetry)
{
    const std::string disk = Lower(path);
    PlatImage* img = nullptr;
    if (diskOnly != 1) {
        const std::string url = Incbin_Prefix + disk;
        if (Embedded(path)) {
            img = PlatDraw_LoadAnimImage(url, cell_w, cell_h, 0, count, flags);
        } else {
            // a strip missing from the program is read from the disk by the retry below
            AskAboutMissing("IMG_LOADANIM", url);
            MissingFiles_Dump(url);
        }
    }
    if (img == nullptr) {
        if (noRetry != 0) return nullptr;
        img = PlatDraw_LoadAnimImage(disk, cell_w, cell_h, 0, count, flags);
        if (img == nullptr) {
            Log_Debug("Img_LoadAnim: failed loading " + disk);
            return nullptr;
        }
    }
    Loading_Tick(2);
    return img;
}

} // namespace

PlatImage* Img_Load(const std::string& path, int flags, int diskOnly, int noRetry)
{
    const ImgRequest req{path, 0, 0, 1, flags, diskOnly, false};
    if (Img_RequestHook) Img_RequestHook(req);
    PlatImage* img = LoadSingle(path, flags, diskOnly, noRetry);
    if (Img_LoadedHook) Img_LoadedHook(req, img);
    return img;
}

PlatImage* Img_LoadOnce(PlatImage*& slot, const std::string& path, int flags)
{
    if (!slot) slot = Img_Load(path, flags);
    return slot;
}

PlatImage* Img_LoadAnim(const std::string& path, int cell_w, int cell_h, int count, int flags,
                        int diskOnly, int noRetry)
{
    const ImgRequest req{path, cell_w, cell_h, count, flags, diskOnly, true};
    if (Img_RequestHook) Img_RequestHook(req);
    PlatImage* img = LoadStrip(path, cell_w, cell_h, count, flags, diskOnly, noRetry);
    if (Img_LoadedHook) Img_LoadedHook(req, img);
    return img;
}

int MissingFiles_Dump(const std::string& url)
{
    // Without a data folder there is nowhere safe to write: never a file at the filesystem root.
    if (Data_Folder.empty()) return 0;
    const std::string path = Data_Folder + "/new_incbin.txt";
    std::string text;
    if (!PlatFile_ReadAll(path, text)) text.clear();
    text += "Incbin \"" + url + "\"\r\n";
    if (!PlatFile_WriteAll(path, text)) Log_Debug("MissingFiles_Dump: failed to create file: " + path);
    return 0;
}
