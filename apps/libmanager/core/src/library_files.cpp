// The files of a parts library: types, listing, loading into a cell,
// conversion of foreign drawings, saving under a new name, the current
// folder.
#include "libmanager/library_files.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "DxfPort/DxfPort.h"
#include "JwcPort/JwcPort.h"
#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "ZemFile/ZemFile.h"
#include "homefiles/init_param_file.h"
#include "libmanager/library_fit.h"
#include "objset/objset.h"
#include "partexchange/library_records.h"
#include "partexchange/request_checks.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

const char* const kInvalidNameMessage = "指定したファイル名は無効です。再度入力してください";
const char* const kInvalidPathMessage = "指定したパス名は無効です。再度入力してください";
const char* const kOverwriteQuestion = "指定したファイル名が即在します。データを上書きしますか。";
const char* const kCaption = "注意";

namespace {

struct TypeRow {
    LibraryType type;
    const char* key;
    const char* extension;
};

constexpr TypeRow kTypes[] = {
    {LibraryType::kZem, "ZEM", ".zem"}, {LibraryType::kDxf, "DXF", ".dxf"}, {LibraryType::kJwc, "JWC", ".jwc"},
    {LibraryType::kJwk, "JWK", ".jwk"}, {LibraryType::kP21, "P21", ".p21"}, {LibraryType::kSfc, "SFC", ".sfc"},
};

bool EndsWithNoCase(const std::string& text, const char* ending) {
    const size_t n = std::strlen(ending);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, ending) == 0;
}

bool EndsWith(const std::string& text, const char* ending) {
    const size_t n = std::strlen(ending);
    return text.size() >= n && text.compare(text.size() - n, n, ending) == 0;
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The reader's reason for a library drawing it would not read.
const char* ReadRefusal(CZemFile::FileError error) {
    switch (error) {
    case CZemFile::kFileCannotOpen:
        return "ファイルを開けません。";
    case CZemFile::kFileUnknownVersion:
        return CZemFile::kVersionMessage;
    case CZemFile::kFileIo:
        return "ファイルを読み込めませんでした。";
    default:
        return "ファイルが壊れているため読み込めません。";
    }
}

LoadResult Refused(const std::string& file, const std::string& why) {
    CZemFile().EmptyDrawing();
    LoadResult result;
    result.reason = FileNameOf(file) + ": " + why;
    return result;
}

// The settings the library display relies on, and every snap on.
void UseLibraryDisplayModes() {
    B_MODE& mode = CZemInfo::b_mode;
    mode.scale_decimals = 1;
    mode.dim_decimals = 1;
    mode.zoom_factor = 1;
    mode.search_radius = 5;
    mode.line_width_recognition = 1;
    mode.navigation_hidden = '0';
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 1};
}

void CopyField(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The drawing as the one open drawing window: its record and that of the
// current window get the path, the paper and the group values.
void RecordAsTheOpenWindow(const std::string& path) {
    BMDI& mdi = CZemInfo::b_mdi;
    mdi.count = 1;
    const _TABLE& table = *CZemInfo::_tbl;
    const int groups = std::min<int>(table.head.groups, CZemInfo::GroupCapacity());
    for (BMDI_WND* record : {&mdi.wnd[1], &mdi.wnd[0]}) {
        CopyField(record->path, sizeof record->path, path);
        record->paper_width = table.head.drawing.paper_width;
        record->paper_height = table.head.drawing.paper_height;
        record->groups = table.head.groups;
        for (int g = 0; g < groups; ++g) {
            if (record->scale_x != nullptr) record->scale_x[g] = table.group[g].scale_x;
            if (record->scale_y != nullptr) record->scale_y[g] = table.group[g].scale_y;
            if (record->x_rate != nullptr) record->x_rate[g] = CZemInfo::xRate[g];
            if (record->y_rate != nullptr) record->y_rate[g] = CZemInfo::yRate[g];
        }
    }
}

// ------------------------------------------------------------ conversions

// The scratch files of this process not removed yet.
std::set<std::string>& ScratchFiles() {
    static std::set<std::string> files;
    return files;
}

// A private name in TEMP of the home folder for one conversion, made
// empty and readable by this user only, removed with the object.
class ScratchFile {
public:
    ScratchFile() {
        std::string temp;
        if (!HomePath("TEMP\\", &temp)) return;
        const std::string name = "libconv." + std::to_string(getpid()) + ".XXXXXX.zem";
        std::string os = OsPath(temp).str() + name;
        const int fd = mkstemps(os.data(), 4);
        if (fd < 0) return;
        close(fd);
        os_ = os;
        // The name made is ASCII: the same in the system's form.
        path_ = temp + os.substr(os.size() - name.size());
        ScratchFiles().insert(path_);
    }
    ~ScratchFile() {
        if (path_.empty()) return;
        unlink(os_.c_str());
        ScratchFiles().erase(path_);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string os_;
};

struct Converted {
    int result = 0;
    std::string reason;  // empty when converted, or when the converter stopped at the user's word
    bool told = false;   // the converter told the user itself
};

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

// An SXF converter of each form for the process: it outlives the store it
// reads into. One conversion at a time; another asked for from inside its
// message pump is refused before it touches the running one.
template <typename Port>
Converted ConvertSxf(const std::string& source, const std::string& target) {
    static Port& port = *new Port;
    Converted c;
    if (CSxfPortBase::Converting()) {
        c.reason = "別の変換を実行中です。";
        return c;
    }
    port.SetUserFile(source);
    c.result = port.ReadFile(source.c_str(), target.c_str());
    port.SetUserFile(std::string());
    if (c.result != 1) {
        c.reason = port.Reason();
        c.told = !c.reason.empty();
    }
    return c;
}

Converted Convert(LibraryType type, const std::string& source, const std::string& target) {
    Converted c;
    switch (type) {
    case LibraryType::kDxf: {
        CDxfPort port;
        c.result = port.ReadFile(source.c_str(), target.c_str());
        if (c.result != 1) {
            c.reason = port.Reason();
            c.told = !c.reason.empty();
        }
        return c;
    }
    case LibraryType::kJwc:
    case LibraryType::kJwk: {
        CJwcPort port;
        c.result = port.ReadFile(source.c_str(), target.c_str());
        if (c.result != 1) c.reason = JwcRefusal(port.LastReadError());
        return c;
    }
    case LibraryType::kP21:
        return ConvertSxf<CP21Port>(source, target);
    case LibraryType::kSfc:
        return ConvertSxf<CSfcPort>(source, target);
    case LibraryType::kZem:
        break;
    }
    return c;
}

}  // namespace

// ------------------------------------------------------------------ types

bool TypeOfListItem(const std::string& item, LibraryType* type) {
    for (const TypeRow& row : kTypes) {
        if (item.compare(0, 3, row.key) == 0) {
            *type = row.type;
            return true;
        }
    }
    return false;
}

bool TypeOfFileName(const std::string& name, LibraryType* type) {
    for (const TypeRow& row : kTypes) {
        if (EndsWithNoCase(name, row.extension)) {
            *type = row.type;
            return true;
        }
    }
    return false;
}

const char* ExtensionOf(LibraryType type) {
    for (const TypeRow& row : kTypes) {
        if (row.type == type) return row.extension;
    }
    return ".zem";
}

std::string WithTrailingSlash(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

std::vector<std::string> ListLibraryFiles(const std::string& folder, LibraryType type) {
    std::vector<std::string> names;
    const std::string dir = WithTrailingSlash(folder);
    if (dir.empty()) return names;
    std::vector<DirectoryEntry> entries;
    const std::string pattern = std::string("*") + ExtensionOf(type);
    if (!ListDirectory(dir.c_str(), pattern.c_str(), &entries)) return names;
    for (const DirectoryEntry& entry : entries) {
        // Regular files only: no folders, nothing a link leads out to.
        if (entry.isDirectory || !EndsWithNoCase(entry.name, ExtensionOf(type))) continue;
        if (!FileExists((dir + entry.name).c_str())) continue;
        names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// The group and layer counts a drawing file's header gives (the four counts
// follow the 100-byte tag); false when the file is shorter.
bool FiledCounts(const std::string& path, int16_t* groups, int16_t* layers) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return false;
    char head[104] = {};
    try {
        if (file.Read(head, sizeof head) != sizeof head) return false;
    } catch (const CFileException&) {
        return false;
    }
    std::memcpy(groups, head + 100, sizeof *groups);
    std::memcpy(layers, head + 102, sizeof *layers);
    return true;
}

// The main program hands its figures over under a header without groups
// or layers: the figures keep their group and layer numbers, so the tables
// they need are those of the drawing they came from, which the main program
// handed over beside them. Only what the file lacks is taken.
void TakeTheMainDrawingsTables(bool groups, bool layers) {
    if (!groups && !layers) return;
    library_records::TableFile table;
    if (library_records::ReadDrawingTable(library_records::HandOverPath(kTableHandOverFile), &table) !=
        library_records::Check::kSound) {
        return;
    }
    _TABLE* tbl = CZemInfo::_tbl;
    CZemInfo zem;
    if (groups && !table.groups.empty()) {
        const int16_t had = tbl->head.groups;
        tbl->head.groups = static_cast<int16_t>(table.groups.size());
        if (zem.AllocLocalMemory1() == 1 && tbl->group != nullptr) {
            std::copy(table.groups.begin(), table.groups.end(), tbl->group);
        } else {
            tbl->head.groups = had;
        }
    }
    if (layers && !table.layers.empty()) {
        const int16_t had = tbl->head.layers;
        tbl->head.layers = static_cast<int16_t>(table.layers.size());
        if (zem.AllocLocalMemory2() == 1 && tbl->layer != nullptr) {
            std::copy(table.layers.begin(), table.layers.end(), tbl->layer);
        } else {
            tbl->head.layers = had;
        }
    }
}

// A part filed without layers (as parts are filed) keeps its figures'
// layer numbers: every layer it can name is given, shown, so that none of
// its figures is hidden for want of a layer record.
void ShowEveryLayerOfAPart() {
    _TABLE* tbl = CZemInfo::_tbl;
    CZemInfo zem;
    const int16_t had = tbl->head.layers;
    tbl->head.layers = static_cast<int16_t>(std::max(1, CZemInfo::TableCapacity(1)));
    if (zem.AllocLocalMemory2() != 1 || tbl->layer == nullptr) {
        tbl->head.layers = had;
        return;
    }
    for (int i = 0; i < tbl->head.layers; ++i) {
        std::memset(&tbl->layer[i], 0, sizeof tbl->layer[i]);
        tbl->layer[i].state = 1;
    }
}

}  // namespace

// ---------------------------------------------------------------- loading

LoadResult LoadLibraryDrawing(const std::string& path, const std::string& shownAs) {
    const std::string& named = shownAs.empty() ? path : shownAs;
    if (path.find('/') == std::string::npos || path.size() < 8) return Refused(named, "ファイル名が正しくありません。");
    if (!FileExists(path.c_str())) return Refused(named, ReadRefusal(CZemFile::kFileCannotOpen));
    if (!EndsWithNoCase(path, ".zem")) return Refused(named, "図面ファイルではありません。");
    CZemFile file;
    if (file.KnowsVersion(path.c_str()) != 1) return Refused(named, ReadRefusal(CZemFile::LastFileError()));
    int16_t groups = 0;
    int16_t layers = 0;
    const bool counted = FiledCounts(path, &groups, &layers);
    if (file.ReadFile(path.c_str(), CZemInfo::_tbl) != 1) return Refused(named, ReadRefusal(CZemFile::LastFileError()));
    if (counted && layers == 0) ShowEveryLayerOfAPart();

    UseLibraryDisplayModes();
    FitDrawing();
    std::memset(CZemInfo::_tbl->head.drawing.paper, 0, 5);
    RecordAsTheOpenWindow(shownAs.empty() ? path : shownAs);
    CDisplayList view;
    std::memset(&CDisplayList::data, 0, 64);
    // The view fitted and the display list collected without painting: the
    // window paints it when it next paints, and a cell among the nine takes
    // its picture at once (painting here too drew every cell twice).
    view.ReMagnification(328, false);
    view.GetDataFromList();
    const HWND shown = CZemInfo::_tbl->head.drawing.window;
    if (shown != kNoWindow) InvalidateRect(shown, nullptr, FALSE);
    LoadResult result;
    result.loaded = true;
    return result;
}

LoadResult LoadLibraryFile(const std::string& folder, const std::string& name, HWND owner) {
    const std::string source = WithTrailingSlash(folder) + name;
    LibraryType type = LibraryType::kZem;
    if (!TypeOfFileName(name, &type)) return Refused(source, "図面ファイルではありません。");
    if (type == LibraryType::kZem) return LoadLibraryDrawing(source, source);

    ScratchFile scratch;
    if (scratch.Path().empty()) return Refused(source, "作業ファイルを作れません。");
    const Converted converted = Convert(type, source, scratch.Path());
    if (converted.result != 1) {
        const std::string why = converted.reason.empty() ? std::string("変換を中止しました。") : converted.reason;
        if (!converted.told && !converted.reason.empty()) {
            const std::string text = "ファイルを変換できません。\n" + source + "\n" + converted.reason;
            MessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        }
        return Refused(source, why);
    }
    return LoadLibraryDrawing(scratch.Path(), source);
}

std::vector<CellLoad> LoadCells(const std::string& folder, const std::vector<std::string>& items, int first,
                                const std::vector<HWND>& cells, bool single,
                                const std::function<void(int, const CellLoad&)>& shown, HWND owner) {
    std::vector<CellLoad> loads;
    const size_t count = single ? std::min<size_t>(cells.size(), 1) : cells.size();
    for (size_t i = 0; i < count; ++i) {
        CellLoad cell;
        const long item = static_cast<long>(first) + static_cast<long>(i);
        if (first >= 0 && item < static_cast<long>(items.size())) cell.name = items[static_cast<size_t>(item)];
        CZemInfo::_tbl->head.drawing.window = cells[i];
        RECT client{};
        GetClientRect(cells[i], &client);
        CZemInfo::WndRect = client;
        if (cell.name.empty()) {
            CZemFile().EmptyDrawing();
        } else {
            cell.result = LoadLibraryFile(folder, cell.name, owner);
        }
        if (shown) shown(static_cast<int>(i), cell);
        loads.push_back(cell);
    }
    return loads;
}

LoadResult LoadHandedOverPart() {
    const std::string path = library_records::HandOverPath(kLibraryPartFile);
    LoadResult result;
    if (path.empty()) return Refused(kLibraryPartFile, ReadRefusal(CZemFile::kFileCannotOpen));
    int16_t groups = 0;
    int16_t layers = 0;
    const bool counted = FiledCounts(path, &groups, &layers);
    CZemFile file;
    const bool read = file.ReadFile(path.c_str(), CZemInfo::_tbl) == 1;
    const CZemFile::FileError error = CZemFile::LastFileError();
    DeleteFile(path.c_str());
    if (!read) return Refused(path, ReadRefusal(error));
    if (counted) TakeTheMainDrawingsTables(groups == 0, layers == 0);
    if (counted && layers == 0 && CZemInfo::_tbl->head.layers <= 1) ShowEveryLayerOfAPart();
    FitDrawing();
    result.loaded = true;
    return result;
}

bool WriteCalledPart(std::string* reason) {
    const std::string drawing = library_records::HandOverPath(kLibraryPartFile);
    const std::string masters = library_records::HandOverPath(kMasterHandOverFile);
    if (drawing.empty() || masters.empty()) {
        *reason = "作業フォルダがありません。";
        return false;
    }
    if (CZemFile().WriteFile(drawing.c_str()) != 1) {
        *reason = CZemFile::SaveFailureText(drawing.c_str());
        return false;
    }
    if (CObjectList().MakeMasterFile(masters.c_str()) != 1) {
        *reason = std::string(CZemFile::kSaveFailedMessage) + "\n" + masters;
        return false;
    }
    reason->clear();
    return true;
}

std::vector<std::string> ScratchFilesLeft() {
    return std::vector<std::string>(ScratchFiles().begin(), ScratchFiles().end());
}

// ----------------------------------------------------------------- saving

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/') return false;
    }
    // A backslash is a separator of the system's names; inside a Shift-JIS
    // character the byte 0x5C is a second byte and stays.
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(name[i]);
        const bool lead = (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC);
        if (lead) {
            ++i;
            continue;
        }
        if (u == '\\') return false;
    }
    return true;
}

bool SaveTargetOf(const std::string& folder, const std::string& name, std::string* path) {
    if (!IsPlainFileName(name) || folder.empty()) return false;
    const std::string dir = WithTrailingSlash(folder);
    if (dir.size() >= kFolderField || name.size() >= kNameField) return false;
    const std::string target = dir + name + (EndsWith(name, ".zem") ? "" : ".zem");
    if (target.size() >= kPathField) return false;
    *path = target;
    return true;
}

SaveResult SaveLibraryDrawing(const std::string& folder, const std::string& name, HWND owner, std::string* saved) {
    std::string target;
    if (!SaveTargetOf(folder, name, &target)) {
        MessageBox(owner, kInvalidNameMessage, kCaption, MB_OK | MB_ICONEXCLAMATION);
        return SaveResult::kInvalidName;
    }
    // The folder's last level is made when missing; one above it is not.
    std::string dir = WithTrailingSlash(folder);
    dir.pop_back();
    if (!dir.empty() && !DirectoryExists(dir.c_str()) && !CreateDirectory(dir.c_str())) {
        MessageBox(owner, kInvalidPathMessage, kCaption, MB_OK | MB_ICONEXCLAMATION);
        return SaveResult::kInvalidPath;
    }
    FileStatus status;
    if (GetFileStatus(target.c_str(), &status)) {
        if (MessageBox(owner, kOverwriteQuestion, kCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            return SaveResult::kDeclined;
        }
    }
    if (CZemFile().WriteFile(target.c_str()) != 1) return SaveResult::kFailed;
    if (saved != nullptr) *saved = target;
    return SaveResult::kSaved;
}

// -------------------------------------------------------- current folder

bool StoreLibraryFolder(const std::string& folder) {
    const std::string dir = WithTrailingSlash(folder);
    if (dir.size() >= sizeof CZemInfo::b_lpath.current) return false;
    CopyField(CZemInfo::b_lpath.current, sizeof CZemInfo::b_lpath.current, dir);
    const std::string path = init_param::HomePath();
    init_param::Image image;
    if (init_param::Read(path, &image) != init_param::ReadResult::kRead) return false;
    CopyField(image.lpath.current, sizeof image.lpath.current, dir);
    return init_param::Write(path, image);
}

}  // namespace libmanager
