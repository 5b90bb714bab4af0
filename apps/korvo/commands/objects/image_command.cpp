#include "objects/image_command.h"

#include <cstring>

#include "draw/draw.h"
#include "objects/image_exchange.h"
#include "platform/memory.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr int kRecordHead = 16;
constexpr int kPayloadInts = 8;  // group and layer before the path
constexpr const char* kCaption = "画像挿入";

ImageCommandHooks g_hooks;
ImageModuleState g_state;

bool IsImageCommand(int id) { return id >= CImageCommand::kInsert && id <= CImageCommand::kStretch; }

void ShowDialog(int mode) {
    if (g_hooks.show) g_hooks.show(mode);
}

void Tell(const char* text) { ::MessageBox(DrawingWindow(), text, kCaption, MB_OK | MB_ICONEXCLAMATION); }

// A buffer of the page allocator, which the work buffer frees with the
// record that holds it.
template <typename T>
T* PageBuffer(uint64_t bytes) {
    if (bytes == 0) return nullptr;
    return static_cast<T*>(VirtualAlloc(nullptr, static_cast<size_t>(bytes), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

}  // namespace

ImageCommandHooks& ImageHooks() { return g_hooks; }
void ResetImageHooks() { g_hooks = ImageCommandHooks{}; }
ImageModuleState& ImageState() { return g_state; }

// ---- The contract ----

int CImageCommand::Start(int id) {
    if (!IsImageCommand(id)) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state.step = ImageModuleState::kFirstStep;
    g_state.command = id;
    g_state.selected = -1;
    g_state.hover_shown = false;
    g_state.rubber_shown = false;
    data.mode = static_cast<int16_t>(id);
    if (g_hooks.prepare) g_hooks.prepare(id);
    ShowDialog(id == kInsert ? 1 : 0);
    return 1;
}

int CImageCommand::OnMouse(int message, unsigned flags, int x, int y) {
    mouse_x = x;
    mouse_y = y;
    mouse_flags = flags;
    const int command = g_state.command;
    switch (message) {
        case WM_MOUSEMOVE:
            if (command == kInsert) DragImage();
            if (command == kSave || command == kCopy) TrackRectangle();
            if (command == kStretch) StretchMove();
            return 1;
        case WM_LBUTTONDOWN:
            if (command == kInsert) PlaceClick();
            if (command == kSave) SaveAreaClick();
            if (command == kCopy) CopyAreaClick();
            if (command == kStretch) StretchClick();
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CImageCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    DDE_BUF event;
    std::memcpy(&event, record, sizeof event);
    switch (event.code) {
        case kReleaseCode: Release(); return 1;
        case kInsertCode: return ReadImage(event);
        default: return 1;
    }
}

int CImageCommand::Redraw(CDC* dc) {
    // The repaint took every XOR figure off; the feedback set draws the
    // selection marks of kAreaSpanned again, the rest is drawn afresh by the next
    // move.
    g_state.hover_shown = false;
    g_state.rubber_shown = false;
    // A repaint handed no context of its own draws them on the window's.
    if (dc == nullptr) {
        CClientDC window(DrawingWindow());
        Feedback().Repainted(&window);
    }
    return 1;
}

int CImageCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const int step = g_state.step;
    const char* guide = nullptr;
    switch (g_state.command) {
        case kInsert:
            if (step == ImageModuleState::kInsertDialog) guide = "画像を選択し「ＯＫ」ボタンを押してください。";
            if (step == ImageModuleState::kInsertFollows) guide = "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。";
            break;
        case kSave:
            if (step == ImageModuleState::kAreaCorner || step == ImageModuleState::kAreaSpanned) guide = "図形を範囲指定で選んで下さい。";
            if (step == ImageModuleState::kSaveName) guide = "ファイル名を付けて保存して下さい。";
            break;
        case kCopy: guide = "コピーする図形を範囲指定で選んで下さい。"; break;
        case kStretch:
            if (step == ImageModuleState::kPickImage) guide = "画像を左クリックで選択して下さい。";
            if (step == ImageModuleState::kPickCorner) guide = "ドラッグ基準点を左クリックで選択して下さい。";
            if (step == ImageModuleState::kDragCorner) guide = "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。";
            break;
        default: break;
    }
    if (guide != nullptr) std::strcpy(text, guide);
    return 1;
}

int CImageCommand::Release() {
    Cancel();
    data.mode = 0;
    return 1;
}

int CImageCommand::Cancel() {
    const int command = g_state.command;
    const int step = g_state.step;
    if (command == kInsert && step == ImageModuleState::kInsertFollows && !ScreenFresh()) {
        PrtWrkList2(CDraw::BkColor);
    } else if ((command == kSave || command == kCopy) && step == ImageModuleState::kAreaSpanned) {
        // The rectangle inverted off, which gives the window back as it
        // was under it.
        Feedback().TakeOff();
    } else if (command == kStretch) {
        EraseStretchFeedback();
    }
    g_state.step = ImageModuleState::kFirstStep;
    g_state.selected = -1;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 0;
    ClearBuffer();
    ShowDialog(0);
    return 1;
}

int CImageCommand::HideDialog() {
    ShowDialog(0);
    return 1;
}

// ---- The insert ----

uint64_t CImageCommand::ImageBufferBytes() {
    // A setting of 0 was never given: the program's default of 16.
    const uint8_t mb = CZemInfo::b_mode.image_buffer_mb;
    return static_cast<uint64_t>(mb != 0 ? mb : 16) * 1000000u;
}

int CImageCommand::ReadImage(const DDE_BUF& record) {
    // The record is the dialog's, but its numbers and its path are checked
    // as any record is: the path ends inside the record, and the group and
    // layer index the drawing table.
    const int32_t length = record.length;
    if (length < kRecordHead + kPayloadInts + 1 || length > static_cast<int32_t>(sizeof(DDE_BUF))) {
        RefuseBeep();
        return 0;
    }
    const char* path = record.payload + kPayloadInts;
    const size_t path_room = static_cast<size_t>(length - kRecordHead - kPayloadInts);
    if (std::memchr(path, 0, path_room) == nullptr) {
        RefuseBeep();
        return 0;
    }
    int32_t group = 0;
    int32_t layer = 0;
    std::memcpy(&group, record.payload, sizeof group);
    std::memcpy(&layer, record.payload + sizeof group, sizeof layer);
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || group < 0 || group >= table->head.groups || layer < 0 || layer >= table->head.layers) {
        RefuseBeep();
        return 0;
    }

    // The headers are checked before the buffer changes; the palette and
    // the rows are then read straight into the buffer's record.
    image_exchange::ExchangeReader reader;
    const image_exchange::Refusal refusal = reader.Open(path, ImageBufferBytes());
    if (refusal == image_exchange::Refusal::kCannotOpen) return 0;
    if (refusal != image_exchange::Refusal::kNone) {
        Tell(image_exchange::RefusalMessage(refusal));
        return 0;
    }
    const image_exchange::Layout& layout = reader.ImageLayout();

    // An image still following the cursor gives way to the new one.
    if (g_state.command == kInsert && g_state.step == ImageModuleState::kInsertFollows && !ScreenFresh()) PrtWrkList2(CDraw::BkColor);
    ClearBuffer();
    OBJ_NO sizes{};
    sizes.no[kObjBitmap] = 1;
    if (AllocateObjMemory(&sizes) != 1) {
        Tell("メモリが不足しています。");
        return 0;
    }
    const uint64_t palette_bytes = layout.PaletteBytes();
    const uint64_t pixel_bytes = layout.pixelBytes;
    auto* one = static_cast<BMPDATA*>(obj.blk1[kObjBitmap]);
    auto* two = static_cast<BMPDATA*>(obj.blk2[kObjBitmap]);
    obj.num[kObjBitmap] = 1;
    // From here the buffer owns both records and what hangs on them.
    one->palette = PageBuffer<RGBQUAD>(palette_bytes);
    two->palette = PageBuffer<RGBQUAD>(palette_bytes);
    one->pixels = PageBuffer<uint8_t>(pixel_bytes);
    two->pixels = PageBuffer<uint8_t>(pixel_bytes);
    if ((palette_bytes > 0 && (one->palette == nullptr || two->palette == nullptr)) || one->pixels == nullptr ||
        two->pixels == nullptr) {
        ClearBuffer();
        Tell("メモリが不足しています。");
        return 0;
    }
    BMPDATA head{};
    head.header.group = static_cast<int16_t>(group);
    head.header.layer = static_cast<int16_t>(layer);
    head.file_header = reader.FileHeader();
    head.info_header = reader.InfoHeader();
    image_exchange::PlacedCorners(reader.InfoHeader(), head.corners);
    head.palette = one->palette;
    head.pixels = one->pixels;
    *one = head;
    const image_exchange::Refusal read = reader.ReadInto(head.palette, head.pixels);
    if (read != image_exchange::Refusal::kNone) {
        // The file ended early after all (it was checked whole above):
        // nothing of it stays in the buffer.
        ClearBuffer();
        Tell(image_exchange::RefusalMessage(read));
        return 0;
    }

    g_state.group = group;
    g_state.layer = layer;
    CZemInfo::ms.pt[0] = DPT{0, 0};
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    g_state.step = ImageModuleState::kInsertFollows;
    return 1;
}

int CImageCommand::DragImage() {
    if (g_state.command != kInsert || g_state.step != ImageModuleState::kInsertFollows) return 0;
    DPT cursor{static_cast<double>(mouse_x), static_cast<double>(mouse_y)};
    DragWrkList(&cursor, g_state.group, g_state.layer, 1.0, 1.0, 0.0);
    return 1;
}

int CImageCommand::PlaceClick() {
    if (g_state.step != ImageModuleState::kInsertFollows) {
        ShowDialog(1);
        return 1;
    }
    CZemInfo::f_dsp.repainted = 0;
    DPT cursor{static_cast<double>(mouse_x), static_cast<double>(mouse_y)};
    DragWrkList(&cursor, g_state.group, g_state.layer, 1.0, 1.0, 0.0);
    PrtWrkList2(static_cast<unsigned long>(-1));
    if (SaveDataToList() == 1 && LastCommitReport().refused[kObjBitmap] == 0) {
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
    } else {
        // The list refused the image: nothing was placed.
        PrtWrkList2(CDraw::BkColor);
        Tell("画像を配置できませんでした。");
    }
    g_state.step = ImageModuleState::kFirstStep;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    return 1;
}
