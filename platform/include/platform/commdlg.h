// The common dialogs: file (open and save, the Explorer form with a child
// template beside it and the classic form whose system controls the layer
// fills), colour and font, Qt-free.
//
// First their texts, without windows: the filter list as the programs write
// it, the selection's text forms and the font description the font dialog
// edits. Then the dialogs. A backend (the Qt layer) shows them; without one,
// or when the test driver queued an answer, the answer comes from the
// driver (at the end of this file) and the dialog's own logic (its child
// template, its notifications, OnOK and OnCancel) runs as with a user.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/types.h"

// One entry of a file dialog's type list: what the user reads and the
// name patterns it shows ("*.zem"; several for "*.p21;*.sfc").
struct FileTypeFilter {
    std::string description;            // CP932
    std::vector<std::string> patterns;  // CP932, never empty
};

// The programs' filter text: description and pattern list alternate,
// separated by '|', and "||" ends the list ("ZEMﾌｧｲﾙ (*.zem) | *.zem ||").
// The text is CP932, so a '|' that is the trail byte of a double-byte
// character ("ポ" is 0x83 0x7C) belongs to its character. Blanks around a
// description or a pattern are dropped; a pattern list splits at ';'. A
// description without a pattern ("P21ﾌｧｲﾙ (*.p21) ||") filters by the
// initial file name when that holds a wildcard ("*p21"), else shows every
// file. An empty or null filter gives no entries.
std::vector<FileTypeFilter> ParseFileTypeFilter(const char* filter, const char* initialName);

// True when the name holds '*' or '?', which makes it a pattern rather than
// a suggested name.
bool IsFileNamePattern(std::string_view name);

// Where a selection comes from: the folder (CP932, without a trailing
// separator unless it is the root "/") and the chosen names in the order
// the user chose them.
struct FileSelection {
    std::string folder;
    std::vector<std::string> names;
};

// The path name while the dialog is open: the one file's whole path, or,
// for several files, the folder, a separator and the names each in double
// quotes, separated by blanks (/home/u/zu/"a.zem" "b.zem"), the form the
// open dialog's preview cuts down to its first file. Empty without names.
std::string SelectionPathText(const FileSelection& selection);

// The result buffer after OK, as the callers walk it: one file's whole path
// followed by two zero bytes, or the folder, a zero byte, each name followed
// by a zero byte, and one more zero byte. False (and the buffer left empty)
// when it would not fit in `size` bytes.
bool FormatSelectionResult(const FileSelection& selection, char* buffer, size_t size);

// Reads the result buffer back: the path at `*position` (an offset into the
// buffer) and the offset of the next one, or npos after the last. Starting
// offset is 0; an empty buffer has no path (`*position` becomes npos and the
// answer is empty).
std::string NextSelectedPath(const char* buffer, size_t* position);

// A path's parts as the file dialog answers them: the name with its
// extension, the extension without its dot, and the name without it.
std::string PathFileName(std::string_view path);
std::string PathFileExt(std::string_view path);
std::string PathFileTitle(std::string_view path);

// What the font dialog edits of a LOGFONT, in the window system's terms:
// the face in UTF-8 and the size in pixels (a LOGFONT height is negative for
// a character height, positive for a cell height; both become pixels).
struct FontChoice {
    std::string faceUtf8;
    int pixelSize = 0;  // 0: the default size
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitch = false;
};

// LOGFONT to the dialog's choice. A face that is not CP932 is taken as
// empty (the dialog's default face).
FontChoice FontChoiceFromLogFont(const LOGFONTA& lf);

// The choice back into `lf`: face (CP932, cut on a character boundary to
// 31 bytes), height (negative: a character height), weight, italic,
// strike-out; the pitch bits follow the face's pitch, the family bits and
// the precisions and quality are kept; the character set is kept, or is
// Shift-JIS when it was unset (0) and the face can write Japanese. The
// underline is not taken over: the programs keep no underline. False, and
// `lf` unchanged, when the face has characters CP932 cannot hold.
bool ApplyFontChoice(const FontChoice& choice, bool faceWritesJapanese, LOGFONTA* lf);

// ---------------------------------------------------------------------------
// The file dialog.

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// Notifications of the Explorer form to its hook (the dialog's OnNotify):
// WM_NOTIFY with an OFNOTIFY.
constexpr UINT CDN_FIRST = 0u - 601u;
constexpr UINT CDN_INITDONE = CDN_FIRST - 0;
constexpr UINT CDN_SELCHANGE = CDN_FIRST - 1;
constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 2;

// The system controls of the classic form, which the layer fills.
constexpr int kFileFolderTextId = 1088;  // current folder
constexpr int kFileListId = 1120;        // files of the folder
constexpr int kFolderListId = 1121;      // folders to go to
constexpr int kFileTypeListId = 1136;    // file types
constexpr int kDriveListId = 1137;       // "/", the home folder, mounted volumes
constexpr int kFileNameEditId = 1152;    // the file name
constexpr int kFileNetworkButtonId = 1037;
constexpr int kFileHelpButtonId = 1038;
constexpr int kFileReadOnlyCheckId = 1040;

// A resource template named by its number.
inline const char* MAKEINTRESOURCE(UINT id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}
// The number of a template named so; 0 for a real name or none.
inline UINT TemplateIdOf(const char* name) {
    const uintptr_t v = reinterpret_cast<uintptr_t>(name);
    return v != 0 && v <= 0xFFFF ? static_cast<UINT>(v) : 0;
}

struct OPENFILENAMEA {
    DWORD lStructSize = sizeof(OPENFILENAMEA);
    HWND hwndOwner = kNoWindow;
    HINSTANCE hInstance = nullptr;
    const char* lpstrFilter = nullptr;  // already split: the parsed list is kept by the dialog
    DWORD nFilterIndex = 1;             // 1-based, the type chosen
    char* lpstrFile = nullptr;          // the result buffer
    DWORD nMaxFile = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    const char* lpstrDefExt = nullptr;
    const char* lpTemplateName = nullptr;  // MAKEINTRESOURCE(id)
};
using OPENFILENAME = OPENFILENAMEA;

struct OFNOTIFY {
    NMHDR hdr;
    OPENFILENAMEA* lpOFN = nullptr;
    char* pszFile = nullptr;
};

// A position in the multiple-selection walk; null after the last path.
struct FileSelectionPosition;
using POSITION = FileSelectionPosition*;

class CFileDialog : public CDialog {
public:
    // `fileName` is the suggested name, or a pattern ("*.zem") that filters
    // like a type; `filter` as ParseFileTypeFilter reads it. The caller may
    // then change m_ofn: Flags, lpTemplateName, lpstrInitialDir, lpstrTitle.
    CFileDialog(BOOL openFileDialog, const char* defExt = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    ~CFileDialog() override;

    OPENFILENAMEA m_ofn;

    // IDOK with the chosen path(s), else IDCANCEL. The Explorer form (every
    // dialog but one with a template and without OFN_EXPLORER) is the window
    // system's file dialog with the template, when there is one, as a child
    // dialog beside it: that child is this object's window, so its controls,
    // message map and painting are the caller's. The classic form is this
    // object as the dialog of its template, whose system controls the layer
    // fills and serves.
    int DoModal() override;

    // After OK: the chosen path (for several files the folder); while the
    // Explorer form is open: the selection's text (SelectionPathText).
    std::string GetPathName() const;
    std::string GetFileName() const;   // name with extension
    std::string GetFileExt() const;    // without the dot
    std::string GetFileTitle() const;  // name without extension
    std::string GetFolderPath() const;
    POSITION GetStartPosition() const;
    std::string GetNextPathName(POSITION& position) const;
    BOOL IsOpenDialog() const { return open_; }

    // Notifications of the Explorer form: CDN_INITDONE once the dialog is up,
    // CDN_SELCHANGE after every change of the selection. The default answers
    // 0 after OnInitDone / OnFileNameChange / OnFolderChange.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}

    // The end of the dialog. OnOK runs once the user's choice is taken (the
    // paths are readable), OnCancel on Cancel, Esc or the close box; the
    // defaults end the dialog with IDOK / IDCANCEL. In the classic form OnOK
    // first takes the folder (1088) and the name field (1152, a plain name
    // only) as the choice.
    void OnOK() override;
    void OnCancel() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // For the backends and the driver.
    bool IsClassic() const;
    UINT ChildTemplateId() const;  // 0: no child template
    const std::vector<FileTypeFilter>& Filters() const { return filters_; }
    std::string SuggestedName() const;  // empty for a pattern
    std::string StartFolder() const;    // the initial folder, else the working folder
    const char* DefaultExtension() const { return defExt_.empty() ? nullptr : defExt_.c_str(); }
    // The user changed the selection (raises CDN_SELCHANGE).
    void SelectionChanged(const FileSelection& selection);
    // The user chose the type at `index` (from 0) in the type list:
    // m_ofn.nFilterIndex follows, which the callers read after OK. An index
    // outside the list changes nothing.
    void TypeChosen(int index);
    // The user chose: the default extension is added to a saved name without
    // one, an existing file is confirmed first (OFN_OVERWRITEPROMPT, No keeps
    // the dialog), the result is written (a buffer too small keeps the
    // dialog and beeps), then OnOK runs. False when the dialog stays.
    bool Accept(FileSelection selection);
    void Reject();
    bool Ended() const { return ended_; }
    // Queues a user's action for the loop (the backend's signals come so).
    void PostUserAction(std::function<void(CFileDialog&)> action);

    // Goes to another folder of the classic form and refills its lists.
    void GoToFolder(const std::string& folder);

private:
    class Host;
    void EndFileDialog(int result);
    int RunExplorer();
    void FillClassicLists();
    void RaiseNotify(UINT code);

    bool open_ = true;
    std::string defExt_;
    std::string fileName_;
    std::string filterText_;
    std::vector<FileTypeFilter> filters_;
    std::vector<char> buffer_;
    FileSelection current_;  // the selection while open
    bool selectionShown_ = false;
    std::string folder_;     // classic: the folder shown
    std::unique_ptr<Host> host_;
    bool ended_ = false;
    int result_ = IDCANCEL;
};

// ---------------------------------------------------------------------------
// The colour and font dialogs.

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORA {
    HWND hwndOwner = kNoWindow;
    COLORREF rgbResult = 0;
    DWORD Flags = 0;
};

class CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;
    // IDOK with the chosen colour in m_cc.rgbResult, else IDCANCEL. The
    // dialog starts at the initial colour.
    virtual int DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    CHOOSECOLORA m_cc;
};

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;

struct CHOOSEFONTA {
    HWND hwndOwner = kNoWindow;
    LOGFONTA* lpLogFont = nullptr;  // the caller's LOGFONT, written on OK
    DWORD Flags = 0;
};

class CFontDialog {
public:
    // Starts from `initial` when given (CF_INITTOLOGFONTSTRUCT), which OK
    // writes back as well as m_lf.
    explicit CFontDialog(LOGFONTA* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printer = nullptr, CWnd* parent = nullptr);
    virtual ~CFontDialog() = default;
    virtual int DoModal();
    int GetWeight() const { return m_lf.lfWeight; }
    CHOOSEFONTA m_cf;
    LOGFONTA m_lf{};
};

// ---------------------------------------------------------------------------
// The backend and the test driver.

class CCommonDialogBackend {
public:
    virtual ~CCommonDialogBackend() = default;
    // Puts the window system's file dialog for `dialog` into the window
    // `host` at its client origin and answers its size; it reports the
    // user's actions through dialog.SelectionChanged / Accept / Reject /
    // TypeChosen. On entry `size` is the size of the program's panel that
    // goes beside it ({0, 0}: none); the dialog takes the panel's height
    // when it can be that low, so that no gap stands under either.
    virtual bool ShowFileDialog(CFileDialog& dialog, HWND host, SIZE* size) = 0;
    // Runs the colour dialog modally; false for Cancel.
    virtual bool ChooseColor(HWND owner, COLORREF initial, COLORREF* chosen) = 0;
    // Runs the font dialog modally; false for Cancel. `japanese` tells
    // whether the chosen face writes Japanese.
    virtual bool ChooseFont(HWND owner, const FontChoice& initial, FontChoice* chosen, bool* japanese) = 0;
};
// Installed by the window layer; null goes back to the driver alone.
void SetCommonDialogBackend(CCommonDialogBackend* backend);

// The next file dialog's answer: the user selects `paths` (whole paths in
// one folder, CP932; none: nothing selected), `whileOpen` then acts in the
// open dialog (the child template's buttons, say), and the user presses
// OK or Cancel. An OK the dialog refuses (an overwrite answered No) takes
// the next queued answer as the user's next try, or cancels without one.
struct FileDialogAnswer {
    bool ok = true;
    std::vector<std::string> paths;
    std::function<void(CFileDialog&)> whileOpen;
};
void AnswerNextFileDialog(FileDialogAnswer answer);
// The colour chosen; nullopt for Cancel.
void AnswerNextColorDialog(std::optional<COLORREF> answer);
// The font chosen (`japanese`: the face writes Japanese); nullopt for Cancel.
void AnswerNextFontDialog(std::optional<FontChoice> answer, bool japanese = true);
void ClearCommonDialogAnswers();

// What the common dialogs were opened with, oldest first.
struct CommonDialogRecord {
    enum class Kind { kFile, kColor, kFont } kind = Kind::kFile;
    bool open = true;            // file: open, not save
    DWORD flags = 0;
    UINT templateId = 0;
    std::string initialFolder;   // file
    std::string fileName;
    std::string defExt;
    std::vector<FileTypeFilter> filters;
    COLORREF color = 0;          // colour: the initial colour
    LOGFONTA font{};             // font: the initial font
    int result = 0;              // IDOK / IDCANCEL
};
std::vector<CommonDialogRecord> CommonDialogRecords();
void ClearCommonDialogRecords();
