/*
 * Turns a received file into a drawing in this process's stores and paints it into a window.
 * Loading picks a path by extension: a native file is read as it is, another format is first
 * converted into a new native file beside it. A guard around the whole load puts back the work
 * files that the readers rewrite. Painting works on the shared table CZemInfo::_tbl, so a load
 * must have succeeded first for the drawing to be the one shown.
 */
#include "mail_preview.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include "JwcPort/JwcPort.h"
#include "ZemFile/ZemFile.h"
#include "attachment_file.h"
#include "draw/draw.h"
#include "platform/dc.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/wnd.h"
#include "platform/os_path.h"
#include "viewset/viewset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"
#if ZEMMAIL_HAS_DXFPORT
#include "DxfPort/DxfPort.h"
#endif
#if ZEMMAIL_HAS_P21PORT
#include "SxfPort/P21Port.h"
#endif
#if ZEMMAIL_HAS_SFCPORT
#include "SxfPort/SfcPort.h"
#endif

namespace {

// The main program's work files in TEMP that a drawing reader rewrites (the
// layer sets and pens of the drawing it read): as they were before the
// preview's read once it is over, a file that was not there removed.
class CKeptWorkFiles {
public:
    // Holds both files' bytes in memory. A file that cannot be opened is recorded as not there,
    // and one whose path cannot be named is left out altogether.
    CKeptWorkFiles() {
        for (const char* name : {kLayerSetFile, kPenFile}) {
            Kept kept;
            if (!HomePath(name, &kept.path)) continue;
            if (FILE* file = std::fopen(OsPath(kept.path).c_str(), "rb")) {
                kept.existed = true;
                char buffer[8192];
                size_t n = 0;
                while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) kept.bytes.append(buffer, n);
                std::fclose(file);
            }
            files_.push_back(std::move(kept));
        }
    }
    ~CKeptWorkFiles() {
        for (const Kept& kept : files_) {
            if (!kept.existed) {
                unlink(OsPath(kept.path).c_str());
                continue;
            }
            // Written beside the original and renamed over it only when complete, so a failed
            // write leaves the file at that name untouched instead of half filled.
            const std::string temporary = kept.path + ".part";
            FILE* file = std::fopen(OsPath(temporary).c_str(), "wb");
            if (file == nullptr) continue;
            const bool written = std::fwrite(kept.bytes.data(), 1, kept.bytes.size(), file) == kept.bytes.size();
            if (std::fclose(file) == 0 && written) {
                std::rename(OsPath(temporary).c_str(), OsPath(kept.path).c_str());
            } else {
                unlink(OsPath(temporary).c_str());
            }
        }
    }
    // A copy would restore the files a second time, at the end of its own life.
    CKeptWorkFiles(const CKeptWorkFiles&) = delete;
    CKeptWorkFiles& operator=(const CKeptWorkFiles&) = delete;

private:
    struct Kept {
        std::string path;
        bool existed = false;
        std::string bytes;
    };
    std::vector<Kept> files_;
};

// "PLAN.DXF" gives "dxf"; a path without a dot gives an empty text, which no converter accepts.
std::string LowerExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// A native file of its own beside `path` for the converter to write.
std::string ConvertedPath(const std::string& path) {
    // The second byte of a CP932 character can equal the backslash, so a plain search for the
    // separator could split a name inside a character.
    const size_t separator = SjisFindLastPathSeparator(path);
    const std::string folder = separator == std::string::npos ? "" : path.substr(0, separator + 1);
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    std::string target;
    // For "plan.dxf" this creates "plan.zem", or "plan(2).zem" when that name is taken. The empty
    // file reserves the name; the descriptor is closed because the converters open the target by
    // its path.
    const int fd = CreateFreshFile(folder, name + ".zem", &target);
    if (fd < 0) return {};
    close(fd);
    return target;
}

// An extension without a converter in this build falls through to false, like a file the converter
// refuses.
bool Convert(const std::string& extension, const std::string& source, const std::string& target) {
#if ZEMMAIL_HAS_DXFPORT
    if (extension == "dxf") return CDxfPort().ReadFile(source.c_str(), target.c_str()) == 1;
#endif
#if ZEMMAIL_HAS_P21PORT
    if (extension == "p21") return CP21Port().ReadFile(source.c_str(), target.c_str()) == 1;
#endif
#if ZEMMAIL_HAS_SFCPORT
    if (extension == "sfc") return CSfcPort().ReadFile(source.c_str(), target.c_str()) == 1;
#endif
    if (extension == "jwc") return CJwcPort().ReadFile(source.c_str(), target.c_str()) == 1;
    return false;
}

}  // namespace

std::string LoadPreviewDrawing(const std::string& path) {
    // Declared first, so it is destroyed last: the work files are put back after conversion and
    // reading, on the early returns as well.
    const CKeptWorkFiles kept;
    const std::string extension = LowerExtension(path);
    std::string native = path;
    if (extension != "zem") {
        native = ConvertedPath(path);
        if (native.empty()) return {};
        if (!Convert(extension, path, native)) {
            // The target exists since its name was reserved, so a failed conversion has to remove
            // it.
            unlink(OsPath(native).c_str());
            return {};
        }
    }
    CZemInfo info;
    if (CZemInfo::_tbl == nullptr) return {};
    return CZemFile().ReadFile(native.c_str(), CZemInfo::_tbl) == 1 ? native : std::string();
}

// The order matters: window, client rectangle and colours go into the shared state before the
// extent is set, and the extent before the preview is drawn.
bool PaintPreviewDrawing(CWnd* frame, CDisplayList* display) {
    if (frame == nullptr || frame->GetSafeHwnd() == kNoWindow || CZemInfo::_tbl == nullptr) return false;
    _TABLE* t = CZemInfo::_tbl;
    t->head.drawing.window = frame->GetSafeHwnd();
    RECT rect{};
    frame->GetClientRect(&rect);
    CZemInfo::WndRect = rect;
    // A background of 1 is white with black as the opposite colour; every other value gives black
    // with white.
    const bool white = t->head.drawing.background == 1;
    CDraw::BkColor = white ? RGB(255, 255, 255) : RGB(0, 0, 0);
    CDraw::AgColor = white ? RGB(0, 0, 0) : RGB(255, 255, 255);
    CZemInfo zem;
    // The extent is set with the scroll bars off, then the drawing's own setting is put back so
    // that the preview does not change it.
    const uint8_t bars = t->head.drawing.scroll_bars;
    t->head.drawing.scroll_bars = 0;
    zem.SetWrkExtent(t->head.drawing.paper, t->head.drawing.orientation);
    t->head.drawing.scroll_bars = bars;
    display->Preview(&rect, t->head.drawing.paper_width, t->head.drawing.paper_height);
    return true;
}
