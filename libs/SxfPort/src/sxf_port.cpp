// The converter's drivers: ReadFile and WriteFile run the passes in their
// fixed order under the progress window, and own what a conversion holds
// from its start to its end: the drawing table, the work folder, the output
// and the one-conversion-at-a-time guard.
//
// A pass that fails calls Fail, which keeps the reason and clears goOn, so
// every later pass returns at once as after a cancel; the driver tells the
// two apart by the reason. Whatever ends a conversion, the library is
// closed (or, short of a success, its output abandoned), the work folder
// removed and the window destroyed; a native output goes to a temporary
// beside its target and replaces it only after a success.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "PeerLink/PeerLink.h"
#include "SxfPort/SxfPortBase.h"
#include "objset/objset.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "sxf_native_io.h"
#include "sxf_work_records.h"
#include "zeminfo/table_copy.h"
#include "zeminfo/zeminfo.h"

// True while a conversion of either edition runs in the process. Both
// converters' libraries carry this unit; an inline variable is one object
// however many libraries define it (the dynamic linker binds them all to
// the first), so a P21 conversion refuses an SFC one and the other way
// round. Single-threaded: a second request can only arrive from inside the
// first one's message pump.
inline bool g_sxfPortConverting = false;

namespace {

const char* const kReasonBusy = "別の変換を実行中です。";
const char* const kReasonWorkFolder = "作業フォルダーを作れません。";
const char* const kReasonWorkFile = "作業ファイルを作れません。";
const char* const kReasonFile = "ファイルを読み書きできません。";
const char* const kReasonOutput = "変換したファイルを書き込めません。";
const char* const kReasonLongPath = "ファイル名が長すぎます。";
const char* const kReasonMemory = "メモリが足りません。";
const char* const kReasonTable = "図面の表が大きすぎて変換できません。";
const char* const kReasonConversion = "変換を続けられませんでした。";
// The caption of the converters' messages.
const char* const kCaption = "注意";

// What the library's open asks for: three tolerances, level 2 and mode 1.
constexpr double kTolerance = 0.001;
constexpr int kLevel = 2;
constexpr int kMode = 1;
constexpr char kProduct[] = "KORVO Version5.0";
// The library's texts at open: at most 99 bytes and a NUL.
constexpr size_t kOpenText = 100;

// Reading: the first phase's range (table, sheet, curves, composites after
// the two steps of the driver); the second phase's, which its 27 section
// writers overrun so that the bar is full from the twentieth on.
constexpr int kReadRange = 6;
constexpr int kNativeRange = 20;
constexpr int kWriteRange = 10;

// Marks the one conversion of the process for its lifetime; a request made
// while another runs holds nothing.
class Conversion {
public:
    Conversion() {
        if (g_sxfPortConverting) return;
        g_sxfPortConverting = true;
        held_ = true;
    }
    ~Conversion() {
        if (held_) g_sxfPortConverting = false;
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;
    bool Held() const { return held_; }

private:
    bool held_ = false;
};

void Tell(const std::string& reason) {
    const HWND owner = CPeerLink::Fwnd ? CPeerLink::Fwnd->GetSafeHwnd() : kNoWindow;
    MessageBox(owner, reason.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
}

// The file's name without its folder and extension, as the window shows it.
std::string ShownName(const char* path) {
    const std::string_view p(path);
    const size_t slash = SjisFindLastPathSeparator(p);
    std::string name(slash == std::string_view::npos ? p : p.substr(slash + 1));
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string WithFile(const char* reason, const std::string& path, int osError = 0) {
    std::string text = std::string(reason) + "\n" + path;
    const std::string cause = FileErrorCause(osError);
    if (!cause.empty()) text += "\n" + cause;
    return text;
}

// A fixed text field's text, never read past its end.
std::string FieldText(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}


void AddLibraryCounts(const SxfEdition& edition, bool reading, SxfSkipCounts* skipped) {
    SxfReport report{};
    if (edition.get_report(&report) < 0) return;
    if (reading) {
        skipped->damagedRecords += report.damagedRecords;
        skipped->unknownFeatures += report.unknownFeatures;
        skipped->unsupportedFeatures += report.unsupportedFeatures;
        skipped->refusedFeatures += report.refusedFeatures;
        skipped->droppedEntries += report.droppedEntries;
        skipped->cutNames += report.cutStrings;
        skipped->droppedFigures += report.strayFeatures;
    } else {
        skipped->refusedFeatures += report.refusedWrites;
        skipped->cutNames += report.cutWrites;
        skipped->droppedEntries += report.droppedWrites;
    }
}

// The end message: one line per kind that was skipped, left out or cut.
std::string EndMessageOf(const SxfSkipCounts& s, const char* form) {
    const struct {
        int count;
        const char* what;
    } lines[] = {
        {s.damagedRecords, "壊れたレコード"},
        {s.unknownFeatures, "不明なフィーチャ"},
        {s.unsupportedFeatures, "対応していないフィーチャ"},
        {s.refusedFeatures, "値が正しくないフィーチャ"},
        {s.droppedEntries, "省いた表の項目"},
        {s.surplusEntries, "表の容量を超えた項目"},
        {s.refusedPlacements, "倍率が0または無効な配置・座標系"},
        {s.emptyTexts, "文字のない文字列"},
        {s.droppedFigures, "取り込めなかった図形"},
        {s.hatchesWithoutPattern, "模様を作れなかったハッチング"},
        {s.surplusMeasureItems, "寸法の要素の超過分"},
        {s.rasterLeftOut, "読み込めなかったラスター画像"},
        {s.cutNames, "途中で切った名前・文字列"},
        {s.writeLeftOut, "書き出せなかった図形"},
        {s.outsideGroups, "表にない座標系の図形（書き出していません）"},
        {s.flattenedElements, "線・円にした建築要素（通り芯・柱・壁・開口・鉄骨・オブジェクト・記号・階段・躯体）"},
        {s.flattenedCivil, "線・円・文字にした土木・配筋要素（測点・横断・図枠・鉄筋・クロソイド・路線）"},
        {s.flattenedHatchings, "模様の図形にしたハッチング"},
        {s.flattenedMtexts, "１行ずつの文字にした複数行文字"},
        {s.flattenedDimensions, "線・文字にした引出線・弧長寸法"},
    };
    std::string text;
    for (const auto& line : lines) {
        if (line.count <= 0) continue;
        text += "\n・";
        text += line.what;
        text += "：";
        text += std::to_string(line.count);
        text += " 件";
    }
    if (text.empty()) return text;
    return std::string(form) + "の変換で、次のものを省くか変えました。" + text;
}

// The work folders that conversions of processes now gone left in `temp`
// (a crash, a kill): a live process's are never touched.
void RemoveLeftWorkFolders(const std::string& temp) {
    std::error_code ec;
    std::filesystem::directory_iterator entry(temp, ec), end;
    for (; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.size() <= 4 || name.compare(0, 4, "sxf-") != 0) continue;
        const std::string digits = name.substr(4);
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removed;
        std::filesystem::remove_all(entry->path(), removed);
    }
}

// A work file of the first phase, made anew.
bool CreateWorkFile(CFile* file, const std::string& path, CFileException* error) {
    return file->Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone |
                                        CFile::typeBinary,
                      error) != FALSE;
}

}  // namespace

// The library's reason for its last failure, or ours naming the file.
std::string sxfwork::LibraryReason(const SxfEdition& edition, const char* fallback, const std::string& path) {
    SxfReport report{};
    if (edition.get_report(&report) >= 0) {
        const std::string reason = FieldText(report.reason, sizeof report.reason);
        // The library's reason ("「path」: why") is cut to its field: a long
        // path cuts it inside the name, and only the converter's own words
        // can name the file whole.
        const std::string open = "「";
        const bool cutInName = reason.compare(0, open.size(), open) == 0 && reason.find(path) == std::string::npos &&
                               path.compare(0, reason.size() - open.size(), reason, open.size()) == 0;
        if (!reason.empty() && !cutInName) return reason;
    }
    return WithFile(fallback, path);
}

CSxfPortBase::CSxfPortBase(const SxfEdition& edition) : edition_(edition) {}

CSxfPortBase::~CSxfPortBase() {
    ReleaseTable();
    DeleteWrkFile();
}

bool CSxfPortBase::Converting() { return g_sxfPortConverting; }

std::string CSxfPortBase::WorkPath(const char* name) const { return workDir_ + name; }

int CSxfPortBase::AdvanceStep() {
    if (dlg.goOn == 0) return 0;
    // A press of "中止" waiting behind the throttled pump stops the next
    // pass, not the one after.
    if (dlg.Settle() == 0) return 0;
    ++step;
    dlg.SetPos(step);
    return 1;
}

int CSxfPortBase::Fail(const std::string& reason) {
    // The first failure is the one the user is told of; later ones follow
    // from it.
    if (reason_.empty()) reason_ = NamingUserFile(reason.empty() ? std::string(kReasonFile) : reason);
    dlg.goOn = 0;
    return 0;
}

std::string CSxfPortBase::NamingUserFile(std::string reason) const {
    if (userFile_.empty() || readPath_.empty() || userFile_ == readPath_) return reason;
    for (size_t at = reason.find(readPath_); at != std::string::npos;
         at = reason.find(readPath_, at + userFile_.size())) {
        reason.replace(at, readPath_.size(), userFile_);
    }
    return reason;
}

int CSxfPortBase::AllocTable(bool forWriting) {
    ReleaseTable();
    store_ = std::make_unique<CTableCopy>();
    tbl = store_->Table();
    if (!forWriting) return 1;
    CZemInfo zem;  // makes the drawing table on a first use
    const _TABLE* live = CZemInfo::_tbl;
    if (live == nullptr) return 1;
    const int16_t groups = live->head.groups, layers = live->head.layers;
    const int16_t fonts = live->head.fonts, pens = live->head.pens;
    const auto fits = [](int16_t n) { return n >= 0 && n <= CTableCopy::kCapacity; };
    if (!fits(groups) || !fits(layers) || !fits(fonts) || !fits(pens)) {
        ReleaseTable();
        return 0;
    }
    tbl->head = live->head;
    if (groups > 0) std::memcpy(tbl->group, live->group, sizeof(GROUP_REC) * static_cast<size_t>(groups));
    if (layers > 0) std::memcpy(tbl->layer, live->layer, sizeof(LAYER_REC) * static_cast<size_t>(layers));
    std::memcpy(tbl->lkind, live->lkind, sizeof tbl->lkind);
    std::memcpy(tbl->line_width, live->line_width, sizeof tbl->line_width);
    if (fonts > 0) std::memcpy(tbl->font, live->font, sizeof(FONT_REC) * static_cast<size_t>(fonts));
    if (pens > 0) std::memcpy(tbl->pen, live->pen, sizeof(SXFPEN_REC) * static_cast<size_t>(pens));
    return 1;
}

void CSxfPortBase::ReleaseTable() {
    tbl = nullptr;
    store_.reset();
}

int CSxfPortBase::MakeWorkFolder() {
    DeleteWrkFile();
    std::string temp;
    if (!HomePath("TEMP\\", &temp)) return 0;
    if (!temp.empty() && temp.back() != '/') temp += '/';
    RemoveLeftWorkFolders(temp);
    const std::string folder = temp + "sxf-" + std::to_string(::getpid());
    if (::mkdir(folder.c_str(), 0700) != 0) {
        // One left by an earlier process of the same number: ours only when
        // it is a real folder of this user, and emptied before use.
        struct stat st {};
        if (errno != EEXIST || ::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::getuid())
            return 0;
    }
    workDir_ = folder + "/";
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder, ec), end;
    for (; !ec && entry != end; entry.increment(ec)) {
        std::error_code removed;
        std::filesystem::remove_all(entry->path(), removed);
    }
    return 1;
}

int CSxfPortBase::DeleteWrkFile() {
    if (workDir_.empty()) return 1;
    // Every file the passes made there ("sheet.dat", "object.dat",
    // "frm_hatch.dat", "reg_no.dat", the hatch files, ...) goes with it.
    std::error_code ec;
    std::filesystem::remove_all(workDir_, ec);
    workDir_.clear();
    return ec ? 0 : 1;
}

void CSxfPortBase::BeginConversion() {
    readPath_.clear();
    reason_.clear();
    endMessage_.clear();
    skipped_ = SxfSkipCounts();
    rasterNote_.clear();
    step = 0;
    dlg.goOn = 1;
}

int CSxfPortBase::EndConversion(int done) {
    ReleaseTable();
    DeleteWrkFile();
    dlg.Destroy();
    if (!reason_.empty()) {
        Tell(reason_);
        return 0;
    }
    if (!done) return 0;
    endMessage_ = EndMessageOf(skipped_, edition_.formName);
    // The raster images left out, each by its name.
    if (!rasterNote_.empty()) {
        if (endMessage_.empty()) endMessage_ = std::string(edition_.formName) + "の変換で、次のものを省きました。";
        endMessage_ += "\n" + rasterNote_;
    }
    return 1;
}

template <class Pass>
void CSxfPortBase::RunPass(Pass pass) {
    if (dlg.goOn == 0) return;
    try {
        pass();
    } catch (const CFileException& e) {
        Fail(WithFile(kReasonFile, e.m_strFileName, e.m_lOsError));
    } catch (const std::bad_alloc&) {
        Fail(kReasonMemory);
    } catch (const std::exception&) {
        Fail(WithFile(kReasonConversion, srcPath));
    }
}

int CSxfPortBase::ReadFile(const char* src, const char* out) {
    Conversion conversion;
    if (!conversion.Held()) {
        reason_ = kReasonBusy;
        return 0;
    }
    BeginConversion();
    const std::string source = src != nullptr ? src : "";
    const std::string target = out != nullptr ? out : "";
    readPath_ = source;
    if (source.size() >= sizeof srcPath) {
        Fail(WithFile(kReasonLongPath, source));
        return EndConversion(0);
    }

    // 1. The work files and the output, before anything else happens.
    if (!MakeWorkFolder()) {
        Fail(WithFile(kReasonWorkFolder, HomeDir() + "TEMP/"));
        return EndConversion(0);
    }
    CFile sheetFile, objectFile, curveFile;
    const char* const names[] = {"sheet.dat", "object.dat", "frm_hatch.dat"};
    CFile* const files[] = {&sheetFile, &objectFile, &curveFile};
    for (int i = 0; i < 3; ++i) {
        CFileException error;
        if (!CreateWorkFile(files[i], WorkPath(names[i]), &error)) {
            Fail(WithFile(kReasonWorkFile, WorkPath(names[i]), error.m_lOsError));
            return EndConversion(0);
        }
    }
    CAtomicFile save;
    CFileException saveError;
    if (target.empty() || !save.Open(target.c_str(), nullptr, &saveError)) {
        Fail(WithFile(kReasonOutput, target, saveError.m_lOsError));
        return EndConversion(0);
    }

    // 2.-4. The source, the table and the window.
    std::memset(srcPath, 0, sizeof srcPath);
    std::memcpy(srcPath, source.data(), source.size());
    RunPass([this] {
        if (!AllocTable(false)) Fail(kReasonMemory);
    });
    if (dlg.goOn == 0) return EndConversion(0);
    step = 0;
    dlg.Create(edition_);
    dlg.SetRange(kReadRange);
    dlg.SetPos(++step);
    dlg.SetFileName(ShownName(source.c_str()).c_str());
    dlg.SetMessage(edition_.readingMessage);

    // 5. The groups from the composite figures, before the main reading.
    RunPass([this] { GetGroupName(srcPath); });

    // 6. The library opens the file.
    if (dlg.goOn != 0 && dlg.Settle() != 0) {
        dlg.SetPos(++step);
        char author[kOpenText] = {}, organisation[kOpenText] = {}, system[kOpenText] = {}, version[kOpenText] = {};
        if (edition_.open(srcPath, 0, kTolerance, kTolerance, kTolerance, kLevel, kMode, author, organisation,
                          system, version) < 0) {
            Fail(sxfwork::LibraryReason(edition_, "SXFファイルを開けません。", source));
            return EndConversion(0);
        }

        // 7. The reading passes, each work file closed after its pass.
        RunPass([this] { ReadTable(); });
        const auto closeAfter = [this](CFile* file, const char* name) {
            try {
                file->Close();
            } catch (const CFileException& e) {
                Fail(WithFile(kReasonFile, WorkPath(name), e.m_lOsError));
            }
        };
        RunPass([this, &sheetFile] { ReadSheet(&sheetFile); });
        closeAfter(&sheetFile, names[0]);
        RunPass([this, &curveFile] { ReadFrame(&curveFile); });
        closeAfter(&curveFile, names[2]);
        RunPass([this, &objectFile] { ReadObject(&objectFile); });
        closeAfter(&objectFile, names[1]);

        // 8. The library is done with the file.
        edition_.close();
        AddLibraryCounts(edition_, true, &skipped_);
    }

    // 9.-10. The native file from the table and the work files.
    if (dlg.goOn != 0) {
        step = 0;
        dlg.SetPos(step);
        dlg.SetRange(kNativeRange);
        dlg.SetMessage("ＺＥＭファイルを作成中 ．．．．．");
        CFile* const file = &save.File();
        // The work files are read once for all the counted sections.
        sxfwork::WorkSources sources;
        struct Lend {
            sxfwork::WorkSources*& to;
            ~Lend() { to = nullptr; }
        } lend{workSources_};
        workSources_ = &sources;
        RunPass([this, file] { WriteTable(file); });
        RunPass([this, file] { WriteSingleList(file); });
        RunPass([this, file] { WriteStreetList(file); });
        RunPass([this, file] { WritePillarList(file); });
        RunPass([this, file] { WriteWallList(file); });
        RunPass([this, file] { WriteOpenwallList(file); });
        RunPass([this, file] { WriteSteelList(file); });
        RunPass([this, file] { WriteArcObjList(file); });
        RunPass([this, file] { WriteSignList(file); });
        RunPass([this, file] { WriteHatchingList(file); });
        RunPass([this, file] { WriteObjectList(file); });
        RunPass([this, file] { WriteStairList(file); });
        RunPass([this, file] { WriteKutaiList(file); });
        RunPass([this, file] { WriteMtextList(file); });
        RunPass([this, file] { WriteMeasureList(file); });
        RunPass([this, file] { WriteBitmapList(file); });
        RunPass([this, file] { WriteSplineList(file); });
        RunPass([this, file] { WritePolyList(file); });
        RunPass([this, file] { WriteLabelList(file); });
        RunPass([this, file] { WriteBalloonList(file); });
        RunPass([this, file] { WriteIsoLineList(file); });
        RunPass([this, file] { WriteSurveyPtList(file); });
        RunPass([this, file] { WriteCrossList(file); });
        RunPass([this, file] { WriteSheetFrameList(file); });
        RunPass([this, file] { WriteRcbList(file); });
        RunPass([this, file] { WriteRebarDimList(file); });
        RunPass([this, file] { WriteRebarMarkList(file); });
    }
    // A press of "中止" still waiting behind the pump counts too.
    if (dlg.goOn != 0 && dlg.Settle() != 0) {
        if (!save.Commit()) {
            const CFileException e = save.LastError();
            Fail(WithFile(kReasonOutput, target, e.m_lOsError));
        }
    } else {
        save.Discard();
    }
    return EndConversion(dlg.goOn != 0 ? 1 : 0);
}

int CSxfPortBase::WriteFile(const char* dst) {
    Conversion conversion;
    if (!conversion.Held()) {
        reason_ = kReasonBusy;
        return 0;
    }
    BeginConversion();
    const std::string target = dst != nullptr ? dst : "";
    if (target.size() >= sizeof srcPath) {
        Fail(WithFile(kReasonLongPath, target));
        return EndConversion(0);
    }
    if (!MakeWorkFolder()) {
        Fail(WithFile(kReasonWorkFolder, HomeDir() + "TEMP/"));
        return EndConversion(0);
    }

    // 1. The window.
    step = 0;
    dlg.Create(edition_);
    dlg.SetRange(kWriteRange);
    dlg.SetPos(++step);
    dlg.SetFileName(target.c_str());
    dlg.SetMessage(edition_.writingMessage);

    // 2. The library opens the file (a temporary beside it until close).
    char author[1] = {}, organisation[1] = {}, version[1] = {};
    char product[sizeof kProduct];
    std::memcpy(product, kProduct, sizeof kProduct);
    if (edition_.open(target.c_str(), 1, kTolerance, kTolerance, kTolerance, kLevel, kMode, author, organisation,
                      product, version) < 0) {
        Fail(sxfwork::LibraryReason(edition_, "SXFファイルを作れません。", target));
        return EndConversion(0);
    }

    // 3.-6. The destination, the table copy, its name and its groups.
    std::memset(srcPath, 0, sizeof srcPath);
    std::memcpy(srcPath, target.data(), target.size());
    RunPass([this] {
        if (!AllocTable(true)) Fail(kReasonTable);
    });
    if (tbl != nullptr) {
        char* const name = reinterpret_cast<char*>(tbl->head.drawing.reserved);
        if (name[0] == '\0') {
            CopyTextField(name, sizeof tbl->head.drawing.reserved, ShownName(target.c_str()).c_str());
        }
        DistinctGroupNames();
    }

    // 7. The writing passes.
    RunPass([this] { WriteLayer(); });
    RunPass([this] { WriteColor(); });
    RunPass([this] { WriteLineType(); });
    RunPass([this] { WriteWide(); });
    RunPass([this] { WriteFont(); });
    RunPass([this] { WriteFrame(); });
    RunPass([this] { WriteObject(); });
    RunPass([this] { WriteElement(); });
    RunPass([this] { WriteSheet(); });

    // 8.-9. The table goes; the file is put in place or dropped.
    ReleaseTable();
    if (dlg.goOn != 0 && dlg.Settle() != 0) {
        if (edition_.close() < 0) Fail(sxfwork::LibraryReason(edition_, "SXFファイルを書き込めません。", target));
    } else {
        edition_.abandon();
    }
    // The raster image's TIFF follows the SXF file: in place with it, or gone.
    PlaceRaster(dlg.goOn != 0);
    AddLibraryCounts(edition_, false, &skipped_);
    return EndConversion(dlg.goOn != 0 ? 1 : 0);
}

void CSxfPortBase::DistinctGroupNames() {
    if (tbl == nullptr) return;
    const int groups = std::clamp<int>(tbl->head.groups, 0, CTableCopy::kCapacity);
    const int placed = CObjectList::insert != nullptr ? std::max(CObjectList::No, 0) : 0;
    for (int g = 0; g < groups; ++g) {
        GROUP_REC& group = tbl->group[g];
        std::string name = FieldText(group.name, sizeof group.name);
        const std::string suffix = "_" + std::to_string(g);
        bool changed = false;
        const auto mark = [&](const char* blockName) {
            if (name != FieldText(blockName, sizeof(OBJ_PARAM::name))) return;
            name += suffix;
            changed = true;
        };
        for (int j = 0; j < placed; ++j) {
            const LINK& link = CObjectList::insert[j];
            if (name == FieldText(link.head.name, sizeof link.head.name)) {
                name += suffix;
                changed = true;
                continue;
            }
            if (link.levels == nullptr) continue;
            for (int k = 0; k < link.level_count; ++k) {
                const NEST_LEVEL& level = link.levels[k];
                if (level.heads == nullptr) continue;
                for (int m = 0; m < level.head_count; ++m) mark(level.heads[m].name);
            }
        }
        // A block name holds at most 49 bytes, so a name that met one stays
        // well within the group's field.
        if (changed) CopyTextField(group.name, sizeof group.name, name.c_str());
    }
}
