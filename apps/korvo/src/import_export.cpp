// The main frame's import and export commands, the opening of a file by its
// type (a drop on the main window, the shell's open command, the command
// line) and the live drawing written to a temporary native file.
#include "import_export.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "early_open.h"
#include "drawing_guards.h"
#include "DxfPort/DxfPort.h"
#include "JwcPort/JwcPort.h"
#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "dialogs/batch_convert_dlg.h"
#include "dispatcher_services.h"
#include "loaded/jwc_port.h"
#include "loaded/sxf_ports.h"
#include "main_frame.h"
#include "open_file_dlg.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kCopyFailed = "変換するファイルを作業フォルダにコピーできませんでした。";
constexpr const char* kSxfBusy = "別の変換を実行中です。";
constexpr const char* kJwcNotLoaded = "JWC変換プログラムを読み込めません。";
constexpr const char* kSxfNotLoaded = "SXF変換プログラムを読み込めません。";
constexpr const char* kNativeTag = "Korvo-3D-Vr5.0";
// The shell's command text is taken into a buffer of this size, zero-ended.
constexpr size_t kShellCommandBytes = 360;
// A dropped path's room.
constexpr UINT kDropPathBytes = 360;

enum class Foreign { kDxf, kJwk, kJwc, kP21, kSfc };

// How a format's file dialog asks for its files, and its ending.
struct FormatDialog {
    const char* defExt;  // null: none
    const char* initialName;
    const char* filter;
    const char* ending;  // the ending of a written file, with its dot
};

const FormatDialog& DialogOf(Foreign format) {
    static const FormatDialog kDxf{"dxf", "*.dxf", "DXFﾌｧｲﾙ (*.dxf) | *.dxf ||", ".dxf"};
    static const FormatDialog kJwk{"jwk", "*.jwk", "JWKﾌｧｲﾙ (*.jwk) | *.jwk ||", ".jwk"};
    static const FormatDialog kJwc{"jwc", "*.jwc", "JWCﾌｧｲﾙ (*.jwc) | *.jwc ||", ".jwc"};
    static const FormatDialog kP21{nullptr, "*p21", "P21ﾌｧｲﾙ (*.p21) ||", ".p21"};
    static const FormatDialog kSfc{nullptr, "*.sfc", "SFCﾌｧｲﾙ (*.sfc) ||", ".sfc"};
    switch (format) {
    case Foreign::kDxf:
        return kDxf;
    case Foreign::kJwk:
        return kJwk;
    case Foreign::kJwc:
        return kJwc;
    case Foreign::kP21:
        return kP21;
    default:
        return kSfc;
    }
}

const DrawingConverters::Reader& ReaderOf(Foreign format) {
    const DrawingConverters& c = Converters();
    switch (format) {
    case Foreign::kDxf:
        return c.read_dxf;
    case Foreign::kJwk:
    case Foreign::kJwc:
        return c.read_jwc;
    case Foreign::kP21:
        return c.read_p21;
    default:
        return c.read_sfc;
    }
}

HWND MainWindow() { return CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->m_hWnd : kNoWindow; }

void Tell(const char* text) { MessageBox(MainWindow(), text, CMainFrame::kLimitCaption, MB_OK | MB_ICONINFORMATION); }

// The wait cursor over the main window while a converter works.
class WaitCursor {
public:
    WaitCursor() : window_(CPeerLink::Pwnd) {
        if (window_ != nullptr) window_->BeginWaitCursor();
    }
    ~WaitCursor() {
        if (window_ != nullptr) window_->EndWaitCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    CWnd* window_;
};

// The folder of `path`, with its final '/'; empty when it names none.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Why `source` cannot be read, as the user is told it; empty when it can
// be opened for reading (or the system gave no cause).
std::string UnreadableCause(const std::string& source) {
    CFile in;
    CFileException error;
    if (in.Open(source.c_str(), CFile::modeRead | CFile::shareDenyNone, &error) || error.m_lOsError == 0) return {};
    const int cause = static_cast<int>(error.m_lOsError);
    if (cause == ENOENT || cause == ENOTDIR) return ReadErrorCause(cause);
    return "ファイルを読めません。" + ReadErrorCause(cause);
}

// The SXF converters read a copy in the home folder's TEMP under the
// source's own name; a source lying there already is read in place and kept.
// The raster images the file names are taken from the source's own folder.
int ConvertThroughCopy(const DrawingConverters::Reader& read, Foreign format, const std::string& source,
                       const std::string& target) {
    const std::string copy = HomeDir() + "TEMP/" + PathFileTitle(source) + DialogOf(format).ending;
    const bool apart = strcasecmp(source.c_str(), copy.c_str()) != 0;
    DrawingConverters& c = Converters();
    c.sxf_notes = DrawingConverters::SxfNotes{};
    if (apart && CopyFile(source.c_str(), copy.c_str(), FALSE) != TRUE) {
        // A copy left from before would be converted in its place.
        DeleteFile(copy.c_str());
        // A source that is not there or may not be read is told as such:
        // the copy is no concern of the user's.
        const std::string unreadable = UnreadableCause(source);
        Tell(((unreadable.empty() ? std::string(kCopyFailed) : unreadable) + "\n" + source).c_str());
        c.sxf_notes.told = true;
        return 0;
    }
    c.sxf_source_folder = FolderOf(source);
    c.sxf_source_file = source;
    const int converted = read(copy.c_str(), target.c_str());
    Converters().sxf_source_folder.clear();
    Converters().sxf_source_file.clear();
    if (apart) DeleteFile(copy.c_str());
    return converted;
}

// An SXF conversion's notes told, as far as the converter left them to us.
void TellSxfNotes(int result, const std::string& path, bool writing) {
    const std::string text = SxfNotesMessage(Converters().sxf_notes, path, result, writing);
    if (!text.empty()) Tell(text.c_str());
}

// Converts `source` into its CHGFILE drawing and opens that. 1 when opened.
int ConvertAndOpen(Foreign format, const std::string& source) {
    const DrawingConverters::Reader& read = ReaderOf(format);
    if (!read) {
        MessageBeep(0xFFFFFFFF);
        return 0;
    }
    const ConvertedDrawing converted = ConvertedDrawingOf(source);
    CreateDirectories(converted.folder.c_str());
    const std::string target = converted.Path();
    // A converter pumps messages while it works: a drawing dropped or
    // handed over meanwhile waits its turn rather than asking for a second
    // conversion, which would be refused.
    BeginOpeningDrawing();
    Converters().jwc_refusal.clear();
    const int written = (format == Foreign::kP21 || format == Foreign::kSfc)
                            ? ConvertThroughCopy(read, format, source, target)
                            : read(source.c_str(), target.c_str());
    // The JWC reader tells nothing of a refusal: the user is told here, of
    // their own file.
    if (written != 1 && !Converters().jwc_refusal.empty()) {
        Tell((Converters().jwc_refusal + "\n" + source).c_str());
    }
    const int opened = written == 1 ? CMainFrame::OpenDrawing(converted.folder.c_str(), converted.name.c_str()) : 0;
    // What the conversion left out, once its drawing is in view.
    if (format == Foreign::kP21 || format == Foreign::kSfc) TellSxfNotes(written, source, false);
    EndOpeningDrawing();
    return opened;  // a converter that wrote nothing said why, or beeped at a cancel
}

// The import: every file chosen, in the dialog's order, until the window
// limit. 1; 0 when cancelled.
int Import(Foreign format) {
    const FormatDialog& d = DialogOf(format);
    CFileDialog dialog(TRUE, d.defExt, d.initialName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                       d.filter, CPeerLink::Pwnd);
    if (dialog.DoModal() != IDOK) return 0;
    for (POSITION at = dialog.GetStartPosition(); at != nullptr;) {
        const std::string source = dialog.GetNextPathName(at);
        if (CZemInfo::b_mdi.count >= CMainFrame::kMostWindows) {
            MessageBox(MainWindow(), CMainFrame::kWindowLimit, CMainFrame::kLimitCaption, 0x50);
            break;
        }
        if (!FileExists(source.c_str())) continue;
        ConvertAndOpen(format, source);
    }
    return 1;
}

// An export: with its converter there, the save dialog, then `write` with
// the chosen path. 1; 0 when cancelled or the converter is missing (beep).
int Export(Foreign format, bool converterThere, const std::function<void(const std::string& path)>& write) {
    if (!converterThere) {
        MessageBeep(0xFFFFFFFF);
        return 0;
    }
    const FormatDialog& d = DialogOf(format);
    CFileDialog dialog(FALSE, d.defExt, d.initialName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, d.filter,
                       CPeerLink::Pwnd);
    if (dialog.DoModal() != IDOK) return 0;
    write(dialog.GetPathName());
    return 1;
}

// The SXF writers get the path with the format's ending.
std::string WithEnding(std::string path, const char* ending) {
    const size_t n = std::strlen(ending);
    if (path.size() < n || strcasecmp(path.c_str() + path.size() - n, ending) != 0) path += ending;
    return path;
}

// A converter's result, told when it wrote nothing.
void Written(int result, const std::string& path) {
    if (result != 1) Tell((std::string(CZemFile::kSaveFailedMessage) + "\n" + path).c_str());
}

// A DXF write's result as the converter's notes tell it: a failure named
// with its file, a cancel (already beeped) not told.
void DxfWritten(int result, const std::string& path) {
    const DrawingConverters::DxfWriteNotes& notes = Converters().dxf_notes;
    if (result == 1) {
        const std::string left = DxfLeftOutMessage(notes.ellipses, notes.images);
        if (!left.empty()) Tell(left.c_str());
    } else if (!notes.cancelled) {
        Tell(DxfWriteFailedMessage(path, notes.reason).c_str());
    }
}

int ExportSxf(Foreign format, const DrawingConverters::Writer& write) {
    return Export(format, static_cast<bool>(write), [&write, format](const std::string& chosen) {
        const std::string path = WithEnding(chosen, DialogOf(format).ending);
        Converters().sxf_notes = DrawingConverters::SxfNotes{};
        TellSxfNotes(write(path.c_str()), path, true);
    });
}

bool IsImportExportId(int id) { return id >= 365 && id <= 375 && id != 370 && id != 371; }

int temp_drawing_written = 0;

}  // namespace

// ---------------------------------------------------------------------------
// The converters

namespace {

// Why the JWC reader refused a file, as the user is told it.
const char* JwcRefusal(CJwcPort::ReadError error) {
    switch (error) {
    case CJwcPort::kReadNotJwc:
        return "JWC・JWKのファイルではありません。";
    case CJwcPort::kReadBadCounts:
    case CJwcPort::kReadBadHeader:
    case CJwcPort::kReadBadRecord:
        return "ファイルが壊れているため読み込めません。";
    case CJwcPort::kReadTargetFailed:
        return CZemFile::kSaveFailedMessage;
    default:
        return "ファイルを読み込めません。";
    }
}

// The notes of a DXF write, taken from its converter.
int NotedDxfWrite(CDxfPort& port, int result) {
    DrawingConverters::DxfWriteNotes& notes = Converters().dxf_notes;
    notes.reason = result == 1 ? std::string() : port.Reason();
    // A writer that stopped without a reason was stopped by the user.
    notes.cancelled = result != 1 && notes.reason.empty();
    notes.ellipses = result == 1 ? port.LeftOutOfLastWrite().ellipses : 0;
    notes.images = result == 1 ? port.LeftOutOfLastWrite().images : 0;
    return result;
}

// The notes of an SXF conversion, taken from its converter. The converter
// tells its failures itself, each with its reason and file, except a
// refusal while another conversion runs, which answers before it begins,
// and a converter that cannot be loaded.
int NotedSxf(const SxfPortEntries& port, bool busy, int result) {
    DrawingConverters::SxfNotes& notes = Converters().sxf_notes;
    notes = DrawingConverters::SxfNotes{};
    if (result == 1) {
        notes.end_message = port.end_message();
        return 1;
    }
    notes.reason = busy ? std::string(kSxfBusy) : port.reason();
    notes.cancelled = notes.reason.empty();
    notes.told = !busy && !notes.cancelled;
    return result;
}

// The SXF converter of a form, its library loaded at the first
// conversion; null when it cannot be, with the notes telling why.
const SxfPortEntries* SxfPort(const korvo_loaded::LoadedLibrary& library) {
    std::string why;
    const SxfPortEntries* port = korvo_loaded::Entries<SxfPortEntries>(library, &why);
    if (port == nullptr) {
        DrawingConverters::SxfNotes& notes = Converters().sxf_notes;
        notes = DrawingConverters::SxfNotes{};
        notes.reason = std::string(kSxfNotLoaded) + "\n" + why;
    }
    return port;
}

// One conversion at a time: while one converts, a second request (from
// inside its message pump) is refused here, before it could touch the
// running converter's state.
int ReadSxf(const korvo_loaded::LoadedLibrary& library, const char* source, const char* target) {
    const SxfPortEntries* port = SxfPort(library);
    if (port == nullptr) return 0;
    if (port->converting()) return NotedSxf(*port, true, 0);
    const int result =
        port->read_file(source, target, Converters().sxf_source_folder, Converters().sxf_source_file);
    return NotedSxf(*port, false, result);
}

int WriteSxf(const korvo_loaded::LoadedLibrary& library, const char* target) {
    const SxfPortEntries* port = SxfPort(library);
    if (port == nullptr) return 0;
    if (port->converting()) return NotedSxf(*port, true, 0);
    return NotedSxf(*port, false, port->write_file(target));
}

DrawingConverters DefaultConverters() {
    DrawingConverters c;
    c.read_dxf = [](const char* source, const char* target) { return CDxfPort().ReadFile(source, target); };
    c.write_dxf = [](const char* target) {
        CDxfPort port;
        return NotedDxfWrite(port, port.WriteFile(target));
    };
    c.dxf_from_native = [](const char* source, const char* target) {
        CDxfPort port;
        return NotedDxfWrite(port, port.WriteFile(source, target));
    };
    c.read_jwc = [](const char* source, const char* target) {
        std::string why;
        const JwcPortEntries* port = korvo_loaded::Entries<JwcPortEntries>(kJwcPortLibrary, &why);
        if (port == nullptr) {
            Converters().jwc_refusal = std::string(kJwcNotLoaded) + "\n" + why;
            return 0;
        }
        int error = CJwcPort::kReadOk;
        const int result = port->read_file(source, target, &error);
        Converters().jwc_refusal =
            result == 1 ? std::string() : JwcRefusal(static_cast<CJwcPort::ReadError>(error));
        // A source that is not there or may not be read says so.
        if (result != 1 && error == CJwcPort::kReadNoSource) {
            const std::string unreadable = UnreadableCause(source);
            if (!unreadable.empty()) Converters().jwc_refusal = unreadable;
        }
        return result;
    };
    // A converter that cannot be loaded writes nothing: the write's
    // failure is told as any other, with its file.
    c.write_jwc = [](const char* target) {
        const JwcPortEntries* port = korvo_loaded::Entries<JwcPortEntries>(kJwcPortLibrary, nullptr);
        return port != nullptr ? port->write_file(target) : 0;
    };
    c.read_p21 = [](const char* source, const char* target) { return ReadSxf(kP21PortLibrary, source, target); };
    c.read_sfc = [](const char* source, const char* target) { return ReadSxf(kSfcPortLibrary, source, target); };
    c.write_p21 = [](const char* target) { return WriteSxf(kP21PortLibrary, target); };
    c.write_sfc = [](const char* target) { return WriteSxf(kSfcPortLibrary, target); };
    return c;
}

}  // namespace

DrawingConverters& Converters() {
    static DrawingConverters converters = DefaultConverters();
    return converters;
}

void ResetConverters() { Converters() = DefaultConverters(); }

std::string DxfWriteFailedMessage(const std::string& path, const std::string& reason) {
    std::string text = std::string(CZemFile::kSaveFailedMessage) + "\n" + path;
    if (!reason.empty()) text += "\n" + reason;
    return text;
}

std::string DxfLeftOutMessage(int ellipses, int images) {
    if (ellipses <= 0 && images <= 0) return std::string();
    std::string text;
    if (ellipses > 0) text = "楕円・楕円弧 " + std::to_string(ellipses) + " 個";
    if (ellipses > 0 && images > 0) text += "と";
    if (images > 0) text += "画像 " + std::to_string(images) + " 個";
    return text + "はDXFに書き出せないため省きました。";
}

std::string SxfNotesMessage(const DrawingConverters::SxfNotes& notes, const std::string& path, int result,
                            bool writing) {
    if (result == 1) return notes.end_message;
    if (notes.cancelled || notes.told) return std::string();
    // A reader that failed without a reason said why itself.
    if (!writing && notes.reason.empty()) return std::string();
    std::string text = writing ? std::string(CZemFile::kSaveFailedMessage) + "\n" + path : path;
    if (!notes.reason.empty()) text += "\n" + notes.reason;
    return text;
}

ConvertedDrawing ConvertedDrawingOf(const std::string& source) {
    // Not through HomePath: a '\' in a file name stays part of the name.
    return ConvertedDrawing{HomeDir() + "CHGFILE/", PathFileTitle(source)};
}

// ---------------------------------------------------------------------------
// The imports and exports

int CMainFrame::ImportDxf() { return Import(Foreign::kDxf); }
int CMainFrame::ImportJwk() { return Import(Foreign::kJwk); }
int CMainFrame::ImportJwc() { return Import(Foreign::kJwc); }
int CMainFrame::ImportP21() { return Import(Foreign::kP21); }
int CMainFrame::ImportSfc() { return Import(Foreign::kSfc); }

int CMainFrame::ExportDxf() {
    const DrawingConverters::Reader& write = Converters().dxf_from_native;
    return Export(Foreign::kDxf, static_cast<bool>(write), [&write](const std::string& path) {
        // The DXF writer reads a native file: the live drawing's own copy.
        const std::string native = HomeDir() + "TEMP/_dxf." + std::to_string(getpid()) + ".zem";
        WriteTempDrawing(native.c_str());
        if (TempDrawingWritten() == 1) {
            Converters().dxf_notes = DrawingConverters::DxfWriteNotes{};
            const int result = write(native.c_str(), path.c_str());
            DxfWritten(result, path);
        }
        DeleteFile(native.c_str());
    });
}

int CMainFrame::ExportJwc() {
    const DrawingConverters::Writer& write = Converters().write_jwc;
    return Export(Foreign::kJwc, static_cast<bool>(write), [&write](const std::string& path) {
        int result = 0;
        {
            WaitCursor wait;
            result = write(path.c_str());
        }
        Written(result, path);
    });
}

int CMainFrame::ExportP21() { return ExportSxf(Foreign::kP21, Converters().write_p21); }
int CMainFrame::ExportSfc() { return ExportSxf(Foreign::kSfc, Converters().write_sfc); }

int CMainFrame::WriteTempDrawing(const char* path) {
    WaitCursor wait;
    const int16_t backup = CZemInfo::b_mode.backup;
    CZemInfo::b_mode.backup = 0;
    GuardLiveDrawing();
    temp_drawing_written = CZemFile().WriteFile(path, kNativeTag, CZemInfo::_tbl) == 1 ? 1 : 0;
    CZemInfo::b_mode.backup = backup;
    return 1;
}

int CMainFrame::TempDrawingWritten() { return temp_drawing_written; }

// ---------------------------------------------------------------------------
// Opening by type

bool ConvertedByType(const std::string& ending) {
    for (const char* known : {"dxf", "jwc", "p21", "sfc"}) {
        if (strcasecmp(ending.c_str(), known) == 0) return true;
    }
    return false;
}

int CMainFrame::OpenFileByType(const char* path) {
    if (path == nullptr || path[0] == '\0') return 1;
    const std::string source = path;
    const std::string ext = PathFileExt(source);
    if (strcasecmp(ext.c_str(), "zem") == 0) {
        OpenDrawing(source.substr(0, source.size() - 4).c_str(), "");
    } else if (strcasecmp(ext.c_str(), "p21") == 0) {
        ConvertAndOpen(Foreign::kP21, source);
    } else if (strcasecmp(ext.c_str(), "sfc") == 0) {
        ConvertAndOpen(Foreign::kSfc, source);
    } else if (strcasecmp(ext.c_str(), "dxf") == 0) {
        ConvertAndOpen(Foreign::kDxf, source);
    } else if (strcasecmp(ext.c_str(), "jwc") == 0) {
        ConvertAndOpen(Foreign::kJwc, source);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Hand-overs, one after the other

namespace {

struct HandOver {
    std::string path;
    std::function<int(const char*)> open;
};

struct HandOvers {
    std::deque<HandOver> waiting;
    std::string current;  // the hand-over being opened, empty for none
    int opening = 0;      // brackets of openings under way
    bool draining = false;
};

HandOvers& Pending() {
    static HandOvers pending;
    return pending;
}

// Opens a hand-over; the caller's bracket or drain makes what arrives
// meanwhile wait.
void OpenNow(const HandOver& item) {
    HandOvers& p = Pending();
    p.current = item.path;
    item.open(item.path.c_str());
    p.current.clear();
}

}  // namespace

void OpenHandedOver(const std::string& path, std::function<int(const char*)> open) {
    HandOvers& p = Pending();
    if (p.opening > 0 || p.draining) {
        const bool known = path == p.current || std::any_of(p.waiting.begin(), p.waiting.end(),
                                                            [&path](const HandOver& h) { return h.path == path; });
        if (!known) p.waiting.push_back(HandOver{path, std::move(open)});
        return;
    }
    BeginOpeningDrawing();
    OpenNow(HandOver{path, std::move(open)});
    EndOpeningDrawing();
}

void BeginOpeningDrawing() { ++Pending().opening; }

void EndOpeningDrawing() {
    HandOvers& p = Pending();
    if (p.opening > 0) --p.opening;
    if (p.opening > 0 || p.draining) return;
    p.draining = true;
    while (!p.waiting.empty()) {
        const HandOver next = std::move(p.waiting.front());
        p.waiting.pop_front();
        OpenNow(next);
    }
    p.draining = false;
}

std::vector<std::string> HandOversWaiting() {
    std::vector<std::string> paths;
    for (const HandOver& h : Pending().waiting) paths.push_back(h.path);
    return paths;
}

void CMainFrame::OnDropFiles(HDROP drop) {
    early_open::Settle();
    char path[kDropPathBytes] = "";
    const UINT files = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    const UINT length = files > 0 ? DragQueryFile(drop, 0, path, sizeof(path)) : 0;
    DragFinish(drop);
    if (files == 0) return;
    // A path that does not fit is not cut: it would name another file.
    if (length == 0) {
        Tell(COpenFiledlg::kInvalidPathMessage);
        return;
    }
    OpenHandedOver(path, [](const char* file) { return OpenFileByType(file); });
}

std::string CMainFrame::ShellOpenPath(const char* text) {
    if (text == nullptr || std::strncmp(text, "[open", 5) != 0) return std::string();
    // The last "(" starts the path behind its quote, the last ")" ends it
    // before its quote.
    const std::string_view command(text);
    size_t start = 0;
    size_t end = 0;
    for (size_t i = 0; i < command.size(); ++i) {
        if (command[i] == '(') start = i + 2;
        if (command[i] == ')') end = i - 1;
    }
    if (start >= end || end > command.size()) return std::string();
    return std::string(command.substr(start, end - start));
}

int CMainFrame::RunShellCommand(const char* text, size_t size) {
    const size_t length = text != nullptr ? strnlen(text, size) : 0;
    if (length >= kShellCommandBytes) {
        // Cut, the text would lose its end and name another file.
        if (std::strncmp(text, "[open", 5) == 0) Tell(COpenFiledlg::kInvalidPathMessage);
        return 1;
    }
    const std::string command(text != nullptr ? text : "", length);
    const std::string path = ShellOpenPath(command.c_str());
    if (path.empty()) return 1;
    OpenHandedOver(path, [](const char* file) { return Hooks().open ? Hooks().open(file) : OpenFileByType(file); });
    return 1;
}

// ---------------------------------------------------------------------------
// The hooks

void CMainFrame::InstallImportExport() {
    const std::function<int(int, int)> previous = Hooks().command;
    Hooks().command = [previous](int id, int code) {
        if (!IsImportExportId(id)) {
            if (previous) return previous(id, code);
            MessageBeep(0xFFFFFFFF);
            return 1;
        }
        switch (id) {
        case 365:
            return ImportDxf();
        case 366:
            return ExportDxf();
        case 367:
            return ImportJwk();
        case 368:
            return ImportJwc();
        case 369:
            return ExportJwc();
        case 372:
            return ImportP21();
        case 373:
            return ExportP21();
        case 374:
            return ImportSfc();
        default:
            return ExportSfc();
        }
    };
    // The opener of native drawings alone gives way; one a test installed stays.
    using Opener = int (*)(const char*);
    const Opener* opener = Hooks().open.target<Opener>();
    if (!Hooks().open || (opener != nullptr && *opener == &CMainFrame::OpenFile)) Hooks().open = OpenFileByType;
    if (!Services().batch_export) Services().batch_export = CExchangeFiles::Run;
}
