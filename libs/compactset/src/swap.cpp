// Document swap: the live drawing out to its swap file and compact copy,
// another window's drawing back in.
//
// A swap never leaves a window showing a drawing that is not its own: a
// swap-out that cannot write the swap file keeps the drawing live and
// refuses the swap-in that would follow, and a swap-in that cannot read the
// incoming swap file brings the outgoing drawing back (or, when there is
// none to go back to, leaves the incoming window live with an empty
// drawing).
#include <algorithm>
#include <cstring>
#include <string>

#include "ZemFile/ZemFile.h"
#include "compactset/compactlist.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "swap_sources.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

CCompactList::SwapError g_error = CCompactList::kSwapOk;
// The swap-out of the live drawing failed: no swap-in may replace it.
bool g_swap_out_failed = false;
// The window whose swap file holds what the lists hold (set by a swap-out
// or a swap-in that succeeded); 0 when no such file is known.
HWND g_live_saved = 0;

BMDI_WND& Active() { return CZemInfo::b_mdi.wnd[0]; }

// The window record of `window` among the open windows; null when none.
BMDI_WND* WindowRecord(HWND window) {
    BMDI& mdi = CZemInfo::b_mdi;
    const int count = std::clamp<int32_t>(mdi.count, 0, kWindowRecordCount - 1);
    for (int i = 1; i <= count; ++i)
        if (mdi.wnd[i].window == window) return &mdi.wnd[i];
    return nullptr;
}

// Groups whose per-group values a record can hold.
int GroupsOf(const BMDI_WND& record, int groups) {
    if (record.group_flags == nullptr || record.origin == nullptr || record.angle == nullptr ||
        record.x_rate == nullptr || record.y_rate == nullptr || record.scale_x == nullptr ||
        record.scale_y == nullptr)
        return 0;
    return std::clamp(groups, 0, CZemInfo::GroupCapacity());
}

// A window record's values into another record, its per-group values into
// the arrays the other record owns.
void CopyRecord(const BMDI_WND& from, BMDI_WND* to) {
    CopyTextField(to->path, sizeof to->path, from.path);
    to->window = from.window;
    to->compact = from.compact;
    std::memcpy(to->compact_header, from.compact_header, sizeof to->compact_header);
    to->wnd_rect = from.wnd_rect;
    to->move = from.move;
    to->f_dsp = from.f_dsp;
    to->paper_width = from.paper_width;
    to->paper_height = from.paper_height;
    to->groups = from.groups;
    const int groups = std::min(GroupsOf(from, from.groups), GroupsOf(*to, from.groups));
    for (int g = 0; g < groups; ++g) {
        to->group_flags[g] = from.group_flags[g];
        to->origin[g] = from.origin[g];
        to->angle[g] = from.angle[g];
        to->x_rate[g] = from.x_rate[g];
        to->y_rate[g] = from.y_rate[g];
        to->scale_x[g] = from.scale_x[g];
        to->scale_y[g] = from.scale_y[g];
    }
}

// The live view state and drawing values into a window record.
void StoreViewState(BMDI_WND* record, const void* counts) {
    record->wnd_rect = CZemInfo::WndRect;
    record->move = CZemInfo::Move;
    record->f_dsp = CZemInfo::f_dsp;
    std::memcpy(record->compact_header, counts, sizeof record->compact_header);
    const _TABLE& table = *CZemInfo::_tbl;
    const int groups = table.group != nullptr ? GroupsOf(*record, table.head.groups) : 0;
    for (int g = 0; g < groups; ++g) {
        const GROUP_REC& group = table.group[g];
        record->x_rate[g] = CZemInfo::xRate[g];
        record->y_rate[g] = CZemInfo::yRate[g];
        record->scale_x[g] = group.scale_x;
        record->scale_y[g] = group.scale_y;
        record->angle[g] = group.angle;
        record->group_flags[g] = group.flags;
        record->origin[g] = {group.origin_x, group.origin_y};
    }
    record->paper_width = table.head.drawing.paper_width;
    record->paper_height = table.head.drawing.paper_height;
}

// The auto-save switch is off while a swap file is written or read.
class AutoSaveOff {
public:
    AutoSaveOff() : kept_(CZemInfo::b_mode.auto_save) { CZemInfo::b_mode.auto_save = 0; }
    ~AutoSaveOff() { CZemInfo::b_mode.auto_save = kept_; }
    AutoSaveOff(const AutoSaveOff&) = delete;
    AutoSaveOff& operator=(const AutoSaveOff&) = delete;

private:
    int16_t kept_;
};

// The layer states of the drawing just made live into the current page of
// TEMP\LAY_PAGE.DAT. A missing file, or one without a page of the current
// page's name, stays as it is.
void UpdateCurrentLayerPage() {
    std::string path;
    if (!HomePath(kLayerSetFile, &path)) return;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary)) return;
    try {
        LAYSET_HEAD head{};
        if (file.Read(&head, sizeof head) != sizeof head) return;
        head.current[sizeof head.current - 1] = 0;
        const _TABLE& table = *CZemInfo::_tbl;
        const int layers = table.layer != nullptr ? std::max<int>(table.head.layers, 0) : 0;
        constexpr int kStates = kOldLayerCount + static_cast<int>(sizeof(LAYSET_REC::kept));
        for (int32_t k = 0; k < head.count; ++k) {
            LAYSET_REC page{};
            if (file.Read(&page, sizeof page) != sizeof page) return;
            if (std::strncmp(page.name, head.current, sizeof page.name) != 0) continue;
            // The states of layers 0 to 1023: the first 256 in `state`, the
            // rest in the bytes after them.
            for (int j = 0; j < std::min(layers, kStates); ++j) {
                const uint8_t state = table.layer[j].state;
                if (j < kOldLayerCount)
                    page.state[j] = state;
                else
                    page.kept[j - kOldLayerCount] = state;
            }
            file.Seek(-static_cast<LONGLONG>(sizeof page), CFile::current);
            file.Write(&page, sizeof page);
            return;
        }
    } catch (const CFileException&) {
    }
}

// The drawing's pens into the pen table, each with the name of its layer,
// and the pen settings renewed from it.
void LoadPens(CPenSpec* pens) {
    const _TABLE& table = *CZemInfo::_tbl;
    PEN_TABLE& target = CPenSpec::_pen;
    const int count = table.pen != nullptr ? std::clamp<int>(table.head.pens, 0, kPenTableCapacity) : 0;
    const int layers = table.layer != nullptr ? std::max<int>(table.head.layers, 0) : 0;
    target.count = count;
    for (int r = 0; r < count; ++r) {
        SXFPEN_REC& pen = target.pen[r];
        pen = table.pen[r];
        const int32_t layer = pen.layer_index;
        if (layer >= 0 && layer < layers)
            CopyTextField(pen.layer_name, sizeof pen.layer_name, table.layer[layer].name);
        else
            std::memset(pen.layer_name, 0, sizeof pen.layer_name);
    }
    pens->RenewInfo(&target);
}

// ---------------------------------------------------------------- compact copy

// Appends one kind's figures to the copy in stagings of 100 records.
template <typename Figure, typename Compact>
class KindWriter {
public:
    using CompactFn = int (CCompactList::*)(const Figure*, Compact*);
    using SaveFn = int (CCompactList::*)(int, const Compact*);
    using EofFn = int (CCompactList::*)();

    KindWriter(CCompactList* list, Compact* window, int32_t* count, int16_t* windowIndex,
               CompactFn compact, SaveFn save, EofFn eof)
        : list_(list), window_(window), count_(count), windowIndex_(windowIndex), compact_(compact),
          save_(save), eof_(eof) {}

    void Add(const Figure& figure) {
        if (staged_ == kCompactWindow) {
            staged_ = (list_->*save_)(kCompactWindow, window_);
            ++*windowIndex_;
        }
        (list_->*compact_)(&figure, &window_[staged_]);
        ++staged_;
        ++total_;
    }

    void Finish() {
        if (staged_ > 0) (list_->*save_)(staged_, window_);
        *count_ = total_;
        if (total_ != 0) (list_->*eof_)();
    }

private:
    CCompactList* list_;
    Compact* window_;
    int32_t* count_;
    int16_t* windowIndex_;
    CompactFn compact_;
    SaveFn save_;
    EofFn eof_;
    int staged_ = 0;
    int32_t total_ = 0;
};

}  // namespace

CCompactList::SwapError CCompactList::LastSwapError() { return g_error; }

void CCompactList::CopyWindowRecord(const BMDI_WND& from, BMDI_WND* to) { CopyRecord(from, to); }

int CCompactList::SetPointer(char* buffer) {
    if (buffer == nullptr) return 0;
    PtrCMP = buffer;
    return 1;
}

namespace {

// Hands each figure of the kind being copied to its writer.
class CopySink : public compactswap::FigureSink {
public:
    KindWriter<PTDT, CMPPT>* points = nullptr;
    KindWriter<LINE, CMPLN>* lines = nullptr;
    KindWriter<CIRL, CMPCL>* circles = nullptr;
    KindWriter<DAEN, CMPDN>* ellipses = nullptr;
    KindWriter<S_WORD, CMPFT>* words = nullptr;

    void Point(const PTDT& point) override { points->Add(point); }
    void Line(const LINE& line) override { lines->Add(line); }
    void Circle(const CIRL& circle) override { circles->Add(circle); }
    void Ellipse(const DAEN& ellipse) override { ellipses->Add(ellipse); }
    void Word(const S_WORD& word) override { words->Add(word); }
};

// The store's figures of one kind through its page buffer: slot 0 on, the
// next page loaded before slot 100 is read.
template <typename Figure, typename Writer, typename Next>
void WalkStore(int32_t count, const Figure* page, Writer& writer, Next next) {
    int slot = 0;
    for (int32_t j = 0; j < count; ++j) {
        if (slot == kPageRecords) slot = next();
        writer.Add(page[slot]);
        ++slot;
    }
}

}  // namespace

void CCompactList::BuildCompactCopy() {
    CSingleList::TopSingleList();
    const POS& pos = CSingleList::data.pos;
    CopySink sink;

    KindWriter<PTDT, CMPPT> points(this, data.pt, &data.n_pt, &data.win_pt, &CCompactList::BasToCmpPoint,
                                   &CCompactList::SaveCmpPoint, &CCompactList::EofCmpPoint);
    sink.points = &points;
    WalkStore(pos.count[kSinglePoints], CSingleList::data.points, points,
              [this] { return CSingleList::NextPoint(); });
    compactswap::ElementPoints(sink);
    points.Finish();

    KindWriter<LINE, CMPLN> lines(this, data.ln, &data.n_ln, &data.win_ln, &CCompactList::BasToCmpLine,
                                  &CCompactList::SaveCmpLine, &CCompactList::EofCmpLine);
    sink.lines = &lines;
    WalkStore(pos.count[kSingleLines], CSingleList::data.lines, lines,
              [this] { return CSingleList::NextLine(); });
    compactswap::ElementLines(sink);
    lines.Finish();

    KindWriter<CIRL, CMPCL> circles(this, data.cl, &data.n_cl, &data.win_cl, &CCompactList::BasToCmpCircle,
                                    &CCompactList::SaveCmpCircle, &CCompactList::EofCmpCircle);
    sink.circles = &circles;
    WalkStore(pos.count[kSingleCircles], CSingleList::data.circles, circles,
              [this] { return CSingleList::NextCircle(); });
    compactswap::ElementCircles(sink);
    circles.Finish();

    KindWriter<DAEN, CMPDN> ellipses(this, data.dn, &data.n_dn, &data.win_dn, &CCompactList::BasToCmpEllipse,
                                     &CCompactList::SaveCmpEllipse, &CCompactList::EofCmpEllipse);
    sink.ellipses = &ellipses;
    WalkStore(pos.count[kSingleEllipses], CSingleList::data.ellipses, ellipses,
              [this] { return CSingleList::NextEllipse(); });
    compactswap::ElementEllipses(sink);
    ellipses.Finish();

    KindWriter<S_WORD, CMPFT> words(this, data.wd, &data.n_wd, &data.win_wd, &CCompactList::BasToCmpWord,
                                    &CCompactList::SaveCmpWord, &CCompactList::EofCmpWord);
    sink.words = &words;
    WalkStore(pos.count[kSingleTexts], CSingleList::data.words, words,
              [this] { return CSingleList::NextWord(); });
    compactswap::ElementWords(sink);
    words.Finish();
}

int CCompactList::SwapData() {
    BMDI_WND* entry = WindowRecord(Active().window);
    if (entry == nullptr) {
        // The live drawing's window is gone: nothing of it is to be kept.
        g_error = kSwapNoRecord;
        g_swap_out_failed = false;
        g_live_saved = 0;
        return 0;
    }
    SetSwapName(*entry);
    std::memset(&data, 0, sizeof data);
    // A window without a compact buffer keeps no copy (its repaint shows
    // nothing); the copy never goes into another window's buffer.
    if (SetPointer(static_cast<char*>(entry->compact)) == 1) BuildCompactCopy();
    StoreViewState(entry, &data);
    if (SaveSwappedData() != 1) {
        g_error = kSwapWriteFailed;
        g_swap_out_failed = true;
        return kSwapFailed;
    }
    g_error = kSwapOk;
    g_swap_out_failed = false;
    g_live_saved = entry->window;
    return 1;
}

int CCompactList::SaveSwappedData() {
    if (zem == nullptr) return 0;
    const std::string path = WorkFilePath(Active(), ".swpdt");
    AutoSaveOff autoSave;
    return zem->WriteFile(path.c_str(), CZemInfo::_tbl) == 1 ? 1 : 0;
}

bool CCompactList::ReadSwapped(const BMDI_WND& entry) {
    std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
    if (zem == nullptr) return false;
    const std::string path = WorkFilePath(entry, ".swpdt");
    if (zem->ReadFile(path.c_str(), CZemInfo::_tbl) != 1) return false;
    UpdateCurrentLayerPage();
    LoadPens(this);
    return true;
}

int CCompactList::LoadSwappedData(HWND window) {
    if (g_swap_out_failed) {
        // The live drawing is not in its swap file: replacing it would lose it.
        g_error = kSwapOutPending;
        return 0;
    }
    BMDI_WND* incoming = WindowRecord(window);
    if (incoming == nullptr) {
        g_error = kSwapNoRecord;
        return 0;
    }
    AutoSaveOff autoSave;
    BMDI_WND* outgoing = g_live_saved != 0 ? WindowRecord(g_live_saved) : nullptr;
    CopyRecord(*incoming, &Active());
    if (ReadSwapped(*incoming)) {
        g_error = kSwapOk;
        g_live_saved = window;
        return 1;
    }
    g_error = kSwapReadFailed;
    // Back to the outgoing drawing, read from the swap file it just went to.
    if (outgoing != nullptr && outgoing != incoming) {
        CopyRecord(*outgoing, &Active());
        if (ReadSwapped(*outgoing)) return 0;
    }
    // Nothing to go back to: the incoming window is live with an empty
    // drawing rather than with what the failed read left.
    CopyRecord(*incoming, &Active());
    CZemFile().EmptyDrawing();
    g_live_saved = 0;
    return 0;
}
