// "画像挿入" (262): the modeless dialog of the image commands. For 706 the
// user takes an image from a file, a scanner or the clipboard, sees it
// fitted into the preview frame, chooses the coordinate group and layer,
// and OK writes the image exchange file and hands the insert to the image
// module. For 707 it shows the captured rectangle and OK saves it as a file
// of the chosen type.
//
// One object for the program's life; its window is made at the first start
// of an image command and then only shown and hidden. The preview record
// owns a palette of 256 entries and a pixel buffer of the image-buffer
// setting in megabytes: an image that does not fit them, or whose depth
// cannot become 24 bits, is refused (a beep, the path cleared, OK greyed).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/dde_buf.h"
#include "records/figures.h"
#include "shared/white_dialog.h"

constexpr UINT kImageDialogTemplate = 262;

class CImageDlg : public CWhiteDialog {
public:
    static constexpr int kFile = 212;
    static constexpr int kTwain = 213;
    static constexpr int kPreview = 956;
    static constexpr int kFileType = 266;
    static constexpr int kGroups = 267;
    static constexpr int kLayers = 268;
    static constexpr int kOk = 214;
    static constexpr int kCancelButton = 215;
    static constexpr int kClipboard = 216;
    static constexpr int kInsertCommand = 706;
    static constexpr int kSaveCommand = 707;
    static constexpr int kInsertCode = 902;
    static constexpr int kCancelCode = 323;
    static constexpr size_t kPathBytes = 360;
    static constexpr uint64_t kPaletteBytes = 1024;

    // The five file types in the order of list 266, with the ending each
    // gives the file dialogs.
    static constexpr int kTypeCount = 5;
    static const char* const kTypeNames[kTypeCount];
    static const char* const kTypeEndings[kTypeCount];

    CImageDlg();
    ~CImageDlg() override;
    CImageDlg(const CImageDlg&) = delete;
    CImageDlg& operator=(const CImageDlg&) = delete;

    // At every start of 706-709: the window made when it is not yet, no
    // image, the main window brought forward, and the controls set for
    // the command (706: the sources and lists, OK greyed; 707: the type
    // list, OK and cancel). 1; 0 when the window cannot be made.
    int Prepare(int id);
    // 0 while the window does not exist; else 0 hides and 1 shows it
    // (other values change nothing), answering 1.
    int Show(int mode);
    // Shown, then the clipboard's image taken as the preview. 1.
    int ShowWithClipboard();
    // The clipboard's image as a 24-bit BMP file of this process's own and
    // the preview: 1; 0 (the preview record unchanged) when there is none,
    // it does not fit the buffer or the file cannot be written.
    int TakeClipboardImage();

    // Where the records go: the image module's OnCommand, bound by its
    // install (nothing is sent while unbound).
    void SetDelivery(std::function<int(DDE_BUF*)> deliver) { deliver_ = std::move(deliver); }

    bool Made() const;
    int Command() const { return command_; }
    int ImageFlag() const { return image_; }
    const char* Path() const { return path_; }
    const char* Extension() const { return extension_; }
    int Group() const { return group_; }
    int Layer() const { return layer_; }
    const BMPDATA& Record() const { return record_; }
    // The preview's corners in the dialog's client pixels for an image of
    // the size in a frame of `frame` (corners 3 and 4 above 1 and 2, as
    // the painter takes them by distance).
    static void PreviewCorners(const RECT& frame, int32_t width, int32_t height, DPT corners[4]);
    // The record's image drawn fitted into `frame` of `dc`.
    static void PaintPreview(CDC* dc, const BMPDATA& record, const RECT& frame);

    // Enter and Esc keep the framework's handling: they hide the dialog
    // and the command waits, as after OK, for a click into the drawing.
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void OnFile();
    void OnTwain();
    void OnClipboard();
    void OnDecide();
    void OnCancelButton();
    void OnSelchangeFileType();
    void InsertImage();
    void SaveImageAs();
    // The image file read into the preview record, 16 and 32 bits made 24;
    // false (the reason in `why`) when refused.
    bool ReadImage(const char* path, std::string* why);
    bool WriteImage(const char* path);
    // The path's image as the preview: 1; refused, a beep or the reason
    // told, no image, the path cleared and OK greyed: 0.
    int TakeImage(const char* path);
    void Refuse();
    void Enable(int id, bool on);
    void FillLists();
    void SetPath(const char* path);
    void Repaint();
    int Deliver(DDE_BUF* record);

    int command_ = 0;
    int image_ = 0;
    RECT preview_{0, 0, 0, 0};
    int group_ = 0;
    int layer_ = 0;
    bool created_ = false;
    char extension_[4] = "bmp";
    char path_[kPathBytes] = {};
    BMPDATA record_{};
    std::vector<RGBQUAD> palette_;
    std::vector<uint8_t> pixels_;
    std::function<int(DDE_BUF*)> deliver_;
};

// The one dialog of the run.
CImageDlg& ImageDialog();
