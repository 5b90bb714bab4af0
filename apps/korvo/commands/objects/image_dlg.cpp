/*
 * Fills one image record from a file, a scanner or the clipboard, previews it, and either passes
 * it to the command module or saves it under a chosen name. The record points into two buffers
 * that OnInitDialog allocates, so the window must have been created before an image is taken. A
 * source that succeeds sets image_ to 1 and enables OK; OnDecide then inserts or saves according
 * to the command Prepare was given. An insert travels as an exchange file plus a record with
 * group, layer and path, sent through Deliver.
 */
#include "objects/image_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <string>
#include <system_error>

#include "draw/draw.h"
#include "objects/image_exchange.h"
#include "objects/loaded_raster.h"
#include "platform/clipboard.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/dialog_fonts.h"
#include "shared/library_preview.h"
#include "shared/module_record.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kTwainFailed = "ＴＷＡＩＮからの読み込みに失敗しました。";
constexpr const char* kSaveFailed = "画像ファイルを保存できませんでした。";
constexpr const char* kRasterNotLoaded = "画像を読み込むプログラムを読み込めません。";
constexpr UINT kWarning = 0x30;  // MB_ICONEXCLAMATION
constexpr UINT kBeep = 0xFFFFFFFF;

// Null when the control is missing or is not a combo box, so callers test the result before using
// it.
CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// The file dialogs' filter: the type's description alone, which filters by
// the initial name "*.<ending>".
std::string FilterOf(int type) { return std::string(CImageDlg::kTypeNames[type]) + "||"; }

// An unknown ending gives 0, the BMP entry, so the result is a valid index into both type arrays.
int TypeOf(const char* ending) {
    for (int k = 0; k < CImageDlg::kTypeCount; ++k) {
        if (std::strcmp(ending, CImageDlg::kTypeEndings[k]) == 0) return k;
    }
    return 0;
}

// The rows of a 24-bit image of the width, padded to 4 bytes.
uint64_t Rows24(int32_t width, int32_t height) {
    // Width 5 takes 15 bytes, and (15 + 3) / 4 * 4 makes that 16 per row. The sizes are widened to
    // 64 bits before multiplying, so a large image cannot wrap to a small count. Negative sizes
    // must be ruled out by the caller, since the cast would turn them into huge ones.
    return (3 * static_cast<uint64_t>(width) + 3) / 4 * 4 * static_cast<uint64_t>(height);
}

bool EndsInBmp(const char* path) {
    const size_t n = std::strlen(path);
    return n >= 4 && strcasecmp(path + n - 4, ".bmp") == 0;
}

// A 16- or 32-bit BMP file (plain rows or bit fields, either row order),
// which the raster reader leaves to us, into the record as it stands in the
// file: rows bottom-up, the bit fields' masks in the palette buffer's first
// 12 bytes, ready for the conversion to 24 bits. Every size is checked
// against the file's length and the buffers before anything is read; on
// refusal the record is unchanged.
bool ReadWideBmp(const char* path, BMPDATA* record, uint64_t pixelCapacity) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::vector<uint8_t> bytes;
    // ok gathers the result of every check. Once it is false the later reads and seeks are
    // skipped, and control still reaches the single fclose.
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 54 && std::fseek(file, 0, SEEK_SET) == 0;
    BITMAPFILEHEADER head{};
    BITMAPINFOHEADER info{};
    ok = ok && std::fread(&head, sizeof head, 1, file) == 1 && std::fread(&info, sizeof info, 1, file) == 1;
    const int bits = info.biBitCount;
    const int32_t width = info.biWidth;
    const int32_t rawHeight = info.biHeight;
    const uint32_t infoSize = info.biSize;
    const DWORD compression = info.biCompression;
    // 0x4D42 is "BM" read as a little-endian word, and compression 3 means bit fields. INT32_MIN
    // is refused because its negation does not fit the int32_t in which the height is stored again
    // below.
    ok = ok && head.bfType == 0x4D42 && infoSize >= 40 && (bits == 16 || bits == 32) &&
         (compression == BI_RGB || compression == 3) && width >= 1 && rawHeight != 0 && rawHeight != INT32_MIN;
    const uint64_t height = ok ? static_cast<uint64_t>(rawHeight < 0 ? -static_cast<int64_t>(rawHeight) : rawHeight) : 0;
    // Rows are padded to 4 bytes: 3 pixels of 16 bits are 48 bits, and (48 + 31) / 32 * 4 gives 8
    // bytes. For an accepted size the row stays below 2^33 and the height below 2^31, so their
    // product fits in 64 bits.
    const uint64_t row = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    const uint64_t pixelBytes = row * height;
    const uint64_t offBits = head.bfOffBits;
    // The masks follow a 40-byte header, or stand in a longer one.
    uint32_t masks[3] = {};
    const bool fields = ok && compression == 3;
    // In both layouts the masks start at byte 54. Behind a 40-byte header they take 12 bytes of
    // their own, so the pixels may not begin before 14 + 40 + 12 = 66; a longer header already
    // counts them in its size.
    if (fields) ok = uint64_t{14} + infoSize + (infoSize == 40 ? 12 : 0) <= offBits && infoSize >= 40 &&
                     std::fseek(file, 54, SEEK_SET) == 0 && std::fread(masks, sizeof masks, 1, file) == 1;
    // The capacity is compared before the resize below, so a size claimed by the file cannot cause
    // an allocation larger than the pixel buffer.
    ok = ok && pixelBytes <= pixelCapacity && offBits + pixelBytes <= static_cast<uint64_t>(length) &&
         std::fseek(file, static_cast<long>(offBits), SEEK_SET) == 0;
    if (ok) {
        // The rows are read into a buffer of their own first; a short read then returns without
        // having touched record->pixels.
        bytes.resize(static_cast<size_t>(pixelBytes));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok || record->pixels == nullptr || (fields && record->palette == nullptr)) return false;
    for (uint64_t y = 0; y < height; ++y) {
        // Top-down rows (a negative height) are turned bottom-up.
        const uint64_t from = rawHeight < 0 ? height - 1 - y : y;
        // With a raw height of -3, row 0 of the record comes from file row 2 and row 2 from file
        // row 0.
        std::memcpy(record->pixels + y * row, bytes.data() + from * row, static_cast<size_t>(row));
    }
    if (fields) std::memcpy(record->palette, masks, sizeof masks);
    // The header now describes the record instead of the file: 40 bytes long, with a positive
    // height because the rows are bottom-up. biCompression is kept, so the record still tells bit
    // fields from plain rows.
    info.biSize = 40;
    info.biHeight = static_cast<int32_t>(height);
    info.biPlanes = 1;
    info.biClrUsed = 0;
    info.biSizeImage = static_cast<DWORD>(pixelBytes);
    record->info_header = info;
    record->file_header = BITMAPFILEHEADER{};
    record->file_header.bfType = 0x4D42;
    record->file_header.bfOffBits = 54;
    record->file_header.bfSize = static_cast<DWORD>(54 + pixelBytes);
    image_exchange::PlacedCorners(info, record->corners);
    return true;
}

}  // namespace

// The names and the endings share their index, so both arrays must keep the same order and length.
// The names also serve as keys: OnSelchangeFileType compares the combo box text with them.
const char* const CImageDlg::kTypeNames[kTypeCount] = {"BMPﾌｧｲﾙ (*.bmp)", "JPGﾌｧｲﾙ (*.jpg)", "TIFﾌｧｲﾙ (*.tif)",
                                                       "PSDﾌｧｲﾙ (*.psd)", "PCXﾌｧｲﾙ (*.pcx)"};
const char* const CImageDlg::kTypeEndings[kTypeCount] = {"bmp", "jpg", "tif", "psd", "pcx"};

CImageDlg& ImageDialog() {
    static CImageDlg dialog;
    return dialog;
}

BEGIN_MESSAGE_MAP(CImageDlg, CWhiteDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CImageDlg::CImageDlg() : CWhiteDialog(kImageDialogTemplate) {}

CImageDlg::~CImageDlg() = default;

// created_ alone is not enough, because the window can be destroyed while this object lives on;
// IsWindow notices that.
bool CImageDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

// Creates the window if there is none, then drops the previous image and path. The chosen group,
// layer and file type stay as they were unless the window had to be created again. Returns 0 only
// when creation fails.
int CImageDlg::Prepare(int id) {
    if (!Made()) created_ = Create(kImageDialogTemplate, nullptr) != FALSE;
    if (!created_) return 0;
    image_ = 0;
    SetPath("");
    BringMainWindowToFront();
    command_ = id;
    if (id == kInsertCommand) {
        // The file type stays enabled for an insert too, because OnFile takes its filter from it.
        // OK waits until a source has delivered an image.
        for (int control : {kFile, kTwain, kClipboard, kCancelButton, kFileType, kGroups, kLayers})
            Enable(control, true);
        Enable(kOk, false);
    } else if (id == kSaveCommand) {
        // A save takes its image from the clipboard through ShowWithClipboard, so the other
        // sources and the group and layer lists are switched off.
        for (int control : {kFile, kTwain, kClipboard, kGroups, kLayers}) Enable(control, false);
        for (int control : {kFileType, kOk, kCancelButton}) Enable(control, true);
    }
    Repaint();
    return 1;
}

int CImageDlg::Show(int mode) {
    if (!Made()) return 0;
    if (mode == 0) ShowWindow(SW_HIDE);
    if (mode == 1) ShowWindow(SW_SHOW);
    return 1;
}

// Returns 1 even when no image could be taken; the disabled OK button is then the only sign of it.
int CImageDlg::ShowWithClipboard() {
    Show(1);
    // The capture may have left nothing to save: OK waits for an image.
    if (TakeClipboardImage() != 1 && Made()) Enable(kOk, false);
    return 1;
}

BOOL CImageDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    if (CComboBox* types = Combo(*this, kFileType)) {
        types->ResetContent();
        for (const char* name : kTypeNames) types->AddString(name);
        types->SetCurSel(0);
    }
    group_ = 0;
    layer_ = 0;
    std::strcpy(extension_, "bmp");
    image_ = 0;
    Enable(kOk, false);
    SetPath("");
    library_preview::CellRect(*this, kPreview, &preview_);
    record_ = BMPDATA{};
    palette_.assign(kPaletteBytes / sizeof(RGBQUAD), RGBQUAD{});
    // The setting counts megabytes of 1,000,000 bytes, so 50 gives 50,000,000. The size of this
    // vector is the capacity handed to the readers, the converter and the writers.
    pixels_.assign(static_cast<size_t>(CZemInfo::b_mode.image_buffer_mb) * 1000000u, 0);
    // Both pointers lead into the vectors, so resizing either one later would leave the record
    // pointing at freed memory. A setting of 0 leaves pixels null.
    record_.palette = palette_.data();
    record_.pixels = pixels_.empty() ? nullptr : pixels_.data();
    FillLists();
    return TRUE;
}

// Entries are added in table order, and OnCommand stores the list position directly as the group
// or layer index. Sorting or skipping entries would therefore select the wrong one. Without a
// table the lists stay empty.
void CImageDlg::FillLists() {
    const _TABLE* t = CZemInfo::_tbl;
    if (CComboBox* groups = Combo(*this, kGroups)) {
        groups->ResetContent();
        const int count = t != nullptr && t->group != nullptr ? t->head.groups : 0;
        for (int k = 0; k < count; ++k) {
            const GROUP_REC& g = t->group[k];
            const std::string name = dialog_fonts::FieldName(g.name, sizeof g.name);
            const double sx = g.scale_x;  // copies: the record is packed
            const double sy = g.scale_y;
            char text[sizeof g.name + 64];
            std::snprintf(text, sizeof text, "%d %s  1/%d 1/%d", k, name.c_str(),
                          static_cast<int>(GroupScaleDenominator(sx)), static_cast<int>(GroupScaleDenominator(sy)));
            groups->AddString(text);
        }
        groups->SetCurSel(0);
    }
    if (CComboBox* layers = Combo(*this, kLayers)) {
        layers->ResetContent();
        const int count = t != nullptr && t->layer != nullptr ? t->head.layers : 0;
        for (int k = 0; k < count; ++k) {
            const LAYER_REC& l = t->layer[k];
            const std::string name = dialog_fonts::FieldName(l.name, sizeof l.name);
            char text[sizeof l.name + 16];
            std::snprintf(text, sizeof text, "%d %s", k, name.c_str());
            layers->AddString(text);
        }
        layers->SetCurSel(0);
    }
}

BOOL CImageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
            case kTwain: OnTwain(); return TRUE;
            case kClipboard: OnClipboard(); return TRUE;
            case kFile: OnFile(); return TRUE;
            case kOk: OnDecide(); return TRUE;
            case kCancelButton: OnCancelButton(); return TRUE;
            default: break;
        }
    }
    if (code == CBN_SELCHANGE) {
        const CComboBox* combo = Combo(*this, id);
        const int chosen = combo != nullptr ? combo->GetCurSel() : -1;
        if (id == kFileType) {
            OnSelchangeFileType();
            return TRUE;
        }
        if (id == kGroups || id == kLayers) {
            // GetCurSel gives -1 when nothing is selected; the earlier choice is then kept.
            if (chosen >= 0) (id == kGroups ? group_ : layer_) = chosen;
            return TRUE;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

// The type is found by its text and not by its position, so the result does not depend on the
// order in which the combo box holds its items.
void CImageDlg::OnSelchangeFileType() {
    const CComboBox* types = Combo(*this, kFileType);
    const int item = types != nullptr ? types->GetCurSel() : -1;
    if (item < 0) return;
    std::string chosen;
    types->GetLBText(item, chosen);
    for (int k = 0; k < kTypeCount; ++k) {
        if (chosen == kTypeNames[k]) std::strcpy(extension_, kTypeEndings[k]);
    }
}

void CImageDlg::Enable(int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

// Clearing the whole array and copying at most one byte less than its size guarantees the final
// NUL. The argument must not point into path_, which is wiped before the copy.
void CImageDlg::SetPath(const char* path) {
    std::memset(path_, 0, sizeof path_);
    std::strncpy(path_, path, sizeof path_ - 1);
}

// The background is erased as well, which removes the old picture when image_ is 0 and OnPaint
// draws nothing.
void CImageDlg::Repaint() {
    if (Made()) InvalidateRect(&preview_, TRUE);
}

// The earlier image is given up along with the refused one, because the readers work directly on
// record_ and its buffers.
void CImageDlg::Refuse() {
    MessageBeep(kBeep);
    image_ = 0;
    SetPath("");
    Enable(kOk, false);
    Repaint();
}

bool CImageDlg::ReadImage(const char* path, std::string* why) {
    BeginWaitCursor();
    CLoadedRaster port(&record_, pixels_.size(), kPaletteBytes);
    int read = port.ReadFile(path);
    // Only a .bmp file that the port reports as unsupported gets a second try in ReadWideBmp;
    // after other errors the failure stands.
    if (read != 1 && port.LastError() == CRasterPort::kUnsupported && EndsInBmp(path))
        read = ReadWideBmp(path, &record_, pixels_.size()) ? 1 : 0;
    EndWaitCursor();
    if (!port.Loaded()) {
        MessageBox(GetSafeHwnd(), (std::string(kRasterNotLoaded) + "\n" + port.Why()).c_str(), nullptr, kWarning);
        *why = "library";
        return false;
    }
    if (read != 1) {
        *why = "read";
        return false;
    }
    // Scanners and TIFF files often give 32 bits; the exchange takes 24.
    if (image_exchange::ConvertTo24Bits(&record_, pixels_.size(), kPaletteBytes) != image_exchange::Refusal::kNone) {
        *why = "depth";
        return false;
    }
    return true;
}

bool CImageDlg::WriteImage(const char* path) {
    BeginWaitCursor();
    CLoadedRaster port(&record_, pixels_.size(), kPaletteBytes);
    const int written = port.WriteFile(path);
    EndWaitCursor();
    return written == 1;
}

int CImageDlg::TakeImage(const char* path) {
    std::string why;
    // The length is tested first, so a path that would not fit path_ is refused before the file is
    // read and record_ changed.
    if (std::strlen(path) >= sizeof path_ || !ReadImage(path, &why)) {
        Refuse();
        return 0;
    }
    image_ = 1;
    SetPath(path);
    Enable(kOk, true);
    Repaint();
    return 1;
}

void CImageDlg::OnFile() {
    const int type = TypeOf(extension_);
    // For "jpg" the initial name is "*.jpg" and the filter is the JPG description followed by
    // "||", the end mark of a filter string.
    const std::string initial = std::string("*.") + extension_;
    const std::string filter = FilterOf(type);
    CFileDialog dialog(TRUE, extension_, initial.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       filter.c_str(), this);
    if (dialog.DoModal() != IDOK) return;
    TakeImage(dialog.GetPathName().c_str());
}

void CImageDlg::OnTwain() {
    // A port that cannot be loaded acquires nothing: told as a failed scan.
    CLoadedRaster port(&record_, pixels_.size(), kPaletteBytes);
    if (port.GetImage(1) != 1) {
        // A scan that is too large drops the earlier image too. Other failures show the message
        // and leave image_, the path and the OK button as they were.
        if (port.LastError() == CRasterPort::kTooLarge) {
            Refuse();
            return;
        }
        MessageBox(GetSafeHwnd(), kTwainFailed, nullptr, kWarning);
        return;
    }
    if (image_exchange::ConvertTo24Bits(&record_, pixels_.size(), kPaletteBytes) != image_exchange::Refusal::kNone ||
        std::strlen(port.AcquiredPath()) >= sizeof path_) {
        Refuse();
        return;
    }
    image_ = 1;
    SetPath(port.AcquiredPath());
    Enable(kOk, true);
    Repaint();
}

void CImageDlg::OnClipboard() {
    if (TakeClipboardImage() == 1) {
        Enable(kOk, true);
    } else {
        MessageBeep(kBeep);
        // GetDIBits may already have written into pixels_ when TakeClipboardImage returns 0, so
        // the earlier image cannot be relied on any more.
        image_ = 0;
        SetPath("");
        Enable(kOk, false);
    }
    Repaint();
}

int CImageDlg::TakeClipboardImage() {
    if (!OpenClipboard(command_shared::DrawingWindow())) return 0;
    // The handle belongs to the clipboard: it must not be deleted, and the pixels have to be
    // fetched before CloseClipboard.
    const HBITMAP bitmap = GetClipboardData(CF_BITMAP);
    BITMAP shape{};
    // The tests for sizes below 1 come before Rows24, whose casts need positive values.
    if (bitmap == 0 || GetObject(bitmap, sizeof shape, &shape) == 0 || shape.bmWidth < 1 || shape.bmHeight < 1 ||
        Rows24(shape.bmWidth, shape.bmHeight) > pixels_.size()) {
        // No image, or one the preview buffer cannot hold: the record stays.
        CloseClipboard();
        return 0;
    }
    const uint64_t bytes = Rows24(shape.bmWidth, shape.bmHeight);
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = shape.bmWidth;
    // A positive height asks for bottom-up rows, the order the record uses elsewhere.
    info.bmiHeader.biHeight = shape.bmHeight;
    info.bmiHeader.biPlanes = shape.bmPlanes;
    info.bmiHeader.biBitCount = 24;
    const int rows = GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(shape.bmHeight), pixels_.data(), pixels_.size(),
                               &info, DIB_RGB_COLORS);
    CloseClipboard();
    if (rows != shape.bmHeight) return 0;

    // The record is reset so that nothing of an earlier image remains, but the two buffer pointers
    // have to be saved across the reset or the record would lose its storage.
    RGBQUAD* palette = record_.palette;
    uint8_t* pixels = record_.pixels;
    record_ = BMPDATA{};
    record_.palette = palette;
    record_.pixels = pixels;
    record_.info_header = BITMAPINFOHEADER{};
    record_.info_header.biSize = 40;
    record_.info_header.biWidth = shape.bmWidth;
    record_.info_header.biHeight = shape.bmHeight;
    record_.info_header.biPlanes = shape.bmPlanes;
    record_.info_header.biBitCount = 24;
    record_.file_header.bfType = 0x4D42;
    // An image of 100 by 50 has rows of 300 bytes, so 15,000 bytes of pixels and a file size of
    // 15,054 with the 54 bytes of headers.
    record_.file_header.bfSize = static_cast<DWORD>(bytes + 54);
    record_.file_header.bfOffBits = 54;
    const double w = shape.bmWidth;
    const double h = shape.bmHeight;
    // One unit per pixel from the top-left corner, with y falling: 100 by 50 gives (0,0), (100,0),
    // (100,-50), (0,-50).
    const DPT corners[4] = {{0, 0}, {w, 0}, {w, -h}, {0, -h}};
    std::memcpy(record_.corners, corners, sizeof corners);

    const std::string path = image_exchange::PrivateTempImagePath("img_selected");
    std::error_code ignored;
    // The error is ignored here because a folder that could not be made lets the write below fail,
    // and that result is checked.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (path.size() >= sizeof path_ ||
        image_exchange::WriteExchangeFile(path.c_str(), record_, pixels_.size(), kPaletteBytes) !=
            image_exchange::Refusal::kNone)
        return 0;
    SetPath(path.c_str());
    image_ = 1;
    Repaint();
    return 1;
}

void CImageDlg::OnDecide() {
    if (command_ == kInsertCommand) InsertImage();
    if (command_ == kSaveCommand) SaveImageAs();
}

void CImageDlg::InsertImage() {
    if (image_ != 1) {
        MessageBeep(kBeep);
        return;
    }
    const std::string path = image_exchange::PrivateTempImagePath("image");
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const image_exchange::Refusal written =
        image_exchange::WriteExchangeFile(path.c_str(), record_, pixels_.size(), kPaletteBytes);
    if (written != image_exchange::Refusal::kNone) {
        // Nothing goes to the module: it would read whatever the file held
        // before. The dialog stays for another try.
        MessageBox(GetSafeHwnd(), image_exchange::RefusalMessage(written), nullptr, kWarning);
        return;
    }
    ShowWindow(SW_HIDE);
    // Layout: group at byte 0, layer at 4, path from 8. The array starts zeroed and the path is
    // limited to kPathBytes - 1, so a NUL always follows it. A path of 20 characters makes a
    // record of 8 + 20 + 1 = 29 bytes.
    uint8_t payload[8 + kPathBytes] = {};
    const int32_t group = group_;
    const int32_t layer = layer_;
    std::memcpy(payload, &group, 4);
    std::memcpy(payload + 4, &layer, 4);
    const size_t length = std::min(path.size(), kPathBytes - 1);
    std::memcpy(payload + 8, path.data(), length);
    DDE_BUF record = DialogRecord(kInsertCommand, kInsertCode, payload, 8 + length + 1);
    Deliver(&record);
}

void CImageDlg::SaveImageAs() {
    if (image_ != 1) {
        MessageBeep(kBeep);
        return;
    }
    const int type = TypeOf(extension_);
    const std::string initial = std::string("*.") + extension_;
    const std::string filter = FilterOf(type);
    CFileDialog dialog(FALSE, extension_, initial.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       filter.c_str(), this);
    // Leaving the file dialog without a name returns to this one, still open with its image.
    if (dialog.DoModal() != IDOK) return;
    const std::string chosen = dialog.GetPathName();
    if (chosen.size() >= sizeof path_ || !WriteImage(chosen.c_str())) {
        // Said, and the dialog stays with its image for another name.
        MessageBox(GetSafeHwnd(), (std::string(kSaveFailed) + "\n" + chosen).c_str(), nullptr, kWarning);
        return;
    }
    SetPath(chosen.c_str());
    ShowWindow(SW_HIDE);
}

void CImageDlg::OnCancelButton() {
    // The record carries the insert command's id during a save as well; it has no payload, just
    // the cancel code.
    DDE_BUF record = DialogRecord(kInsertCommand, kCancelCode);
    Deliver(&record);
    // The receiver has run in between, so the window is checked again before it is hidden.
    if (Made()) ShowWindow(SW_HIDE);
}

// Without a receiver set by SetDelivery the record is dropped and the result is 0.
int CImageDlg::Deliver(DDE_BUF* record) { return deliver_ ? deliver_(record) : 0; }

void CImageDlg::PreviewCorners(const RECT& frame, int32_t width, int32_t height, DPT corners[4]) {
    const double frameWidth = frame.right - frame.left;
    const double frameHeight = frame.bottom - frame.top;
    const double sx = frameWidth / width;
    const double sy = frameHeight / height;
    // The smaller ratio fits the whole image into the frame and keeps its proportions. For 400 by
    // 100 in a frame of 200 by 100, sx is 0.5 and sy is 1, so the image becomes 200 by 50 and d,
    // half the height left over, is 25.
    const double s = sx < sy ? sx : sy;
    const double d = (frameHeight - height * s) / 2;
    const double left = frame.left;
    const double top = frame.top;
    corners[0] = {left, top + d};
    corners[1] = {left + width * s, top + d};
    corners[2] = {corners[1].x, top - height * s + d};
    corners[3] = {left, corners[2].y};
}

void CImageDlg::PaintPreview(CDC* dc, const BMPDATA& record, const RECT& frame) {
    // A copy is changed, so the corners in record_, which go into the exchange file, stay as they
    // are. The pixels are not duplicated, since the copy holds the same pointer.
    BMPDATA shown = record;
    const int32_t width = shown.info_header.biWidth;
    const int32_t height = shown.info_header.biHeight;
    // PreviewCorners divides by both sizes, so zero must not reach it.
    if (width < 1 || height < 1) return;
    DPT corners[4];
    PreviewCorners(frame, width, height, corners);
    std::memcpy(shown.corners, corners, sizeof corners);
    CDraw draw(dc);
    draw.Bitmap(&shown);
}

void CImageDlg::OnPaint() {
    // Made even when there is nothing to draw: it validates the window's update region, without
    // which WM_PAINT would keep coming.
    CPaintDC dc(GetSafeHwnd());
    // Only a chosen image is shown: a refused one never looks chosen.
    if (image_ == 1) PaintPreview(&dc, record_, preview_);
}
