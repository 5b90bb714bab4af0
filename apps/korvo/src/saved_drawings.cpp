#include "saved_drawings.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "UndoStack/UndoStack.h"
#include "main_frame.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

// A drawing as it stood in its own file. The changes its undo history saw
// tell of every edit of the lists; the digest of the drawing table
// and of the layer sets tells of what changes beside them (layer states and
// names, groups, paper, pens), and the record total of what a command might
// have changed without a word to the undo store.
struct SavedDrawing {
    std::string path;
    uint64_t changes = 0;
    uint64_t digest = 0;
    int64_t total = 0;
};

std::map<HWND, SavedDrawing>& Saved() {
    static std::map<HWND, SavedDrawing> saved;
    return saved;
}

class Digest {
public:
    void Add(const void* bytes, size_t size) {
        const auto* p = static_cast<const uint8_t*>(bytes);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
    }
    template <typename Record>
    void AddRecords(const Record* records, int count) {
        if (records != nullptr && count > 0) Add(records, sizeof(Record) * static_cast<size_t>(count));
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

// What the live drawing's file holds beside the lists.
uint64_t LiveDigest() {
    Digest digest;
    if (const _TABLE* table = CZemInfo::_tbl) {
        TABLE_HEAD head = table->head;
        head.drawing.window = 0;  // where it is shown, not what it is
        digest.Add(&head, sizeof head);
        digest.AddRecords(table->group, std::min<int>(head.groups, CZemInfo::TableCapacity(0)));
        digest.AddRecords(table->layer, std::min<int>(head.layers, CZemInfo::TableCapacity(1)));
        digest.Add(table->lkind, sizeof table->lkind);
        digest.Add(table->line_width, sizeof table->line_width);
        digest.AddRecords(table->font, std::min<int>(head.fonts, CZemInfo::TableCapacity(2)));
        digest.AddRecords(table->pen, std::min<int>(head.pens, CZemInfo::TableCapacity(3)));
    }
    std::string sets;
    if (HomePath(kLayerSetFile, &sets)) {
        std::ifstream in(OsPath(sets).c_str(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        digest.Add(bytes.data(), bytes.size());
    }
    return digest.Value();
}

HWND LiveWindow() { return CZemInfo::b_mdi.wnd[0].window; }

std::string LivePath() {
    const BMDI_WND& live = CZemInfo::b_mdi.wnd[0];
    return std::string(live.path, strnlen(live.path, sizeof live.path));
}

}  // namespace

void NoteLiveDrawingSaved() {
    const HWND window = LiveWindow();
    SavedDrawing& saved = Saved()[window];
    saved.path = LivePath();
    saved.changes = CUndoStack::Changes();
    saved.digest = LiveDigest();
    saved.total = CMainFrame::RecordTotal();
}

void ForgetSavedDrawing(HWND window) { Saved().erase(window); }

void NoteLiveDrawingChanged() { ForgetSavedDrawing(LiveWindow()); }

bool LiveDrawingChanged() {
    const HWND window = LiveWindow();
    const auto found = Saved().find(window);
    if (found == Saved().end()) return true;
    const SavedDrawing& saved = found->second;
    const std::string path = LivePath();
    return saved.path != path || !FileExists((path + ".zem").c_str()) || saved.changes != CUndoStack::Changes() ||
           saved.total != CMainFrame::RecordTotal() || saved.digest != LiveDigest();
}

std::string FileVersionTag(const char* path) {
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return {};
    char tag[sizeof CZemInfo::version] = {};
    if (CZemInfo().GetVersion(tag, &file) != 1) return {};
    tag[sizeof tag - 1] = '\0';
    return ZemVersionOfTag(tag) == ZemVersion::kUnknown ? std::string() : std::string(tag);
}

std::string KeptVersionTag(const std::string& fileTag) {
    switch (ZemVersionOfTag(fileTag.c_str())) {
    case ZemVersion::k20:
        return kTag20;
    case ZemVersion::k353:
    case ZemVersion::k354:
    case ZemVersion::k355:
    case ZemVersion::k356:
        return kTag356;
    case ZemVersion::k40:
        return kTag40;
    case ZemVersion::k50:
        return kTag50;
    default:
        return {};
    }
}
