// The reader driver: a DXF file into a native 5.0 drawing file.
//
// The file is read forward through a window of bounded size, once for each
// pass and walked by offsets: its sections, the HEADER variables and the
// rate, the LAYER table, the block index, the count of what the insertions
// make and the ENTITIES loop, in which each simple entity becomes one
// single figure and each POLYLINE, LWPOLYLINE, DIMENSION and INSERT one
// object. Only the BLOCKS section is held whole, for the insertions that
// place its blocks anywhere in the file; so what the reader holds of the
// file does not grow with its entities. The reader never touches the live
// drawing: it keeps its own counts, and its single figures and its objects
// in private spool files (their number is bounded by the disk, not by
// memory), so repaints, the auto save and peer requests that arrive through
// the message pump see the drawing the user had. The native file is
// written beside its target and put in place only at the end: a cancel, a
// refusal or a failed write leaves no file and the previous one as it was.
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DxfPort/DxfPort.h"
#include "PeerLink/PeerLink.h"
#include "dxf_dimensions.h"
#include "dxf_inserts.h"
#include "dxf_layers.h"
#include "dxf_lines.h"
#include "dxf_polylines.h"
#include "dxf_progress.h"
#include "dxf_read_entities.h"
#include "dxf_header_tables.h"
#include "objset/objset.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ids.h"
#include "platform/os_path.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "records/blocks.h"
#include "zeminfo/defaults.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using dxflines::Entity;
using dxflines::SameName;
using dxflines::Section;
using dxfport::CDxfOut;

// What the user is told, besides the reasons of the line reader and the
// expansion cap.
const char* const kReasonNoFile = "DXFファイルが見つかりません。";
const char* const kReasonCannotRead = "DXFファイルを読み込めません。";
const char* const kReasonSpool = "作業ファイルを作れません。";
const char* const kReasonSpoolWrite = "作業ファイルに書き込めません。";
const char* const kReasonWrite = "変換したファイルを書き込めません。";
const char* const kReasonBusy = "別の変換を実行中です。";
// What the user is told of a file whose ENTITIES section has no ENDSEC:
// what was read is kept, and said.
const char* const kNoticeEndedEarly = "DXFファイルが途中で終わっています（ENTITIESにENDSECがありません）。";
const char* const kNoticeCutLeft = "途中で切れた最後の図形は読み込んでいません。";
// The caption of the converters' messages.
const char* const kCaption = "注意";

// The title of the one layer page of a converted drawing.
constexpr char kLayerPageTitle[] = "変換データ";
// The kind byte an object's figures carry in the file.
constexpr uint8_t kObjectFigureKind = 0x30;
// Positions of the progress bar over the ENTITIES section.
constexpr int kProgressSteps = 1000;
// Single figures read back from a spool at a time.
constexpr size_t kCopyBytes = 1 << 20;

// One private work file in the home's TEMP folder: made with a name no
// other process or converter can have and unlinked at once, so it is gone
// on every path, a crash included. Appends are buffered.
class Spool {
public:
    Spool() = default;
    ~Spool() {
        if (fd_ >= 0) ::close(fd_);
    }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    bool Open(const char* kind) {
        std::string folder;
        if (!HomePath("TEMP\\", &folder)) return false;
        std::string name = OsPath(folder).str();
        if (!name.empty() && name.back() != '/') name += '/';
        name += "_dxf_" + std::string(kind) + "." + std::to_string(::getpid()) + ".XXXXXX";
        std::vector<char> path(name.begin(), name.end());
        path.push_back('\0');
        fd_ = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd_ < 0) return false;
        ::unlink(path.data());
        buffer_.reserve(kCopyBytes);
        return true;
    }

    template <class T>
    bool Put(const T& record) {
        ++count_;
        return Append(std::string_view(reinterpret_cast<const char*>(&record), sizeof record));
    }

    // Bytes that are part of a record Put counts (an object's figures).
    bool Append(std::string_view bytes) {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
        return buffer_.size() < kCopyBytes || Flush();
    }
    void Counted() { ++count_; }

    bool Flush() {
        size_t done = 0;
        while (done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        written_ += buffer_.size();
        buffer_.clear();
        return true;
    }

    // The bytes from `offset` on, at most `count`; 0 at the end or on a
    // failed read (then *failed is set).
    size_t ReadAt(uint64_t offset, char* into, size_t count, bool* failed) const {
        if (offset >= written_) return 0;
        count = static_cast<size_t>(std::min<uint64_t>(count, written_ - offset));
        size_t done = 0;
        while (done < count) {
            const ssize_t n = ::pread(fd_, into + done, count - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                *failed = true;
                return done;
            }
            done += static_cast<size_t>(n);
        }
        return done;
    }

    int32_t Count() const { return count_; }
    uint64_t Bytes() const { return written_; }
    bool Full() const { return count_ == std::numeric_limits<int32_t>::max(); }

private:
    int fd_ = -1;
    std::vector<char> buffer_;
    int32_t count_ = 0;
    uint64_t written_ = 0;
};

// The layer table read from the file as the entity converters see it. The
// converters give names as the file writes them; the table holds them
// decoded. Each name is looked up once and kept, as written: a search of
// the table for every entity would cost an eighth of the read.
class LayerAttributes : public dxfport::DxfEntityAttributes {
public:
    LayerAttributes(const char* layAttr, const dxflines::TextDecoder& decoder)
        : layAttr_(layAttr), decoder_(decoder) {}
    H_FIG LayerTemplate(std::string_view layer) const override {
        const dxfport::LAY_ATTR* found = Find(layer);
        if (found == nullptr) return H_FIG{};
        return found->fig;
    }
    uint8_t LineKind(std::string_view lineType, std::string_view layer) const override {
        return dxfport::DxfEntityLineKind(lineType, Find(layer), nullptr);
    }
    int32_t Colour(int number, std::string_view layer) const override {
        return dxfport::DxfEntityColour(number, Find(layer), nullptr);
    }

private:
    // Names beyond this many are looked up each time: a file of ever new
    // names must not grow the memory without bound.
    static constexpr size_t kKeptNames = 4096;

    const dxfport::LAY_ATTR* Find(std::string_view layer) const {
        const auto kept = found_.find(layer);
        if (kept != found_.end()) return kept->second;
        const dxfport::LAY_ATTR* found = dxfport::DxfFindLayer(layAttr_, decoder_.Decode(layer));
        if (found_.size() < kKeptNames) {
            names_.emplace_back(layer);
            found_.emplace(names_.back(), found);
        }
        return found;
    }

    const char* layAttr_;
    const dxflines::TextDecoder& decoder_;
    mutable std::deque<std::string> names_;  // the keys' storage, never moved
    mutable std::unordered_map<std::string_view, const dxfport::LAY_ATTR*> found_;
};

// One object of the output: its head and its figures.
struct ReadObject {
    OBJ_PARAM head{};
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    std::vector<S_WORD> texts;

    size_t Bytes() const {
        return lines.size() * sizeof(LINE) + arcs.size() * sizeof(CIRL) + texts.size() * sizeof(S_WORD);
    }
};

// The head point at the centre of the object's extent.
void CentreHead(ReadObject* o) {
    OBJECT record{};
    record.head = o->head;
    record.counts.line_count = static_cast<int32_t>(o->lines.size());
    record.counts.circle_count = static_cast<int32_t>(o->arcs.size());
    record.counts.text_count = static_cast<int32_t>(o->texts.size());
    record.lines = o->lines.data();
    record.circles = o->arcs.data();
    record.texts = o->texts.data();
    CObjectList().GetCenter(&record);
    o->head.point = record.head.point;
}

// The name shown in the progress window: no folder, no extension.
std::string ShownName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// A table part of DATA\init_param.dat of `count` records, of which the
// table takes at most its capacity; the rest is passed over.
bool ReadTablePart(CFile& file, void* into, size_t recordBytes, int count) {
    const int taken = std::min(count, CDxfPort::kTableCapacity);
    const size_t bytes = recordBytes * static_cast<size_t>(taken);
    if (bytes > 0 && file.Read(into, static_cast<UINT>(bytes)) != bytes) return false;
    if (count > taken) file.Seek(static_cast<LONGLONG>(recordBytes * static_cast<size_t>(count - taken)), CFile::current);
    return true;
}

// The defaults of a converted drawing from DATA\init_param.dat. Counts are
// taken up to the table's 1,024 records each; a short file is not taken.
bool ReadInitParam(_TABLE* table) {
    std::string path;
    CFile file;
    if (!HomePath(kInitParamFile, &path) ||
        !file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    // Staged in a table of its own, so a damaged file leaves the one given.
    std::vector<GROUP_REC> groups(CDxfPort::kTableCapacity);
    std::vector<LAYER_REC> layers(CDxfPort::kTableCapacity);
    std::vector<FONT_REC> fonts(CDxfPort::kTableCapacity);
    std::vector<SXFPEN_REC> pens(CDxfPort::kTableCapacity);
    std::vector<char> areas(kLineKindAreaBytes + kLineWidthBytes);
    TABLE_HEAD head{};
    try {
        if (file.Read(&head, sizeof head) != sizeof head) return false;
        if (head.groups < 0 || head.layers < 0 || head.fonts < 0 || head.pens < 0) return false;
        if (!ReadTablePart(file, groups.data(), sizeof(GROUP_REC), head.groups) ||
            !ReadTablePart(file, layers.data(), sizeof(LAYER_REC), head.layers))
            return false;
        if (file.Read(areas.data(), static_cast<UINT>(areas.size())) != areas.size()) return false;
        if (!ReadTablePart(file, fonts.data(), sizeof(FONT_REC), head.fonts) ||
            !ReadTablePart(file, pens.data(), sizeof(SXFPEN_REC), head.pens))
            return false;
    } catch (const CFileException&) {
        return false;
    }
    const auto cut = [](int16_t n) { return static_cast<int16_t>(std::min<int>(n, CDxfPort::kTableCapacity)); };
    table->head = head;
    table->head.groups = cut(head.groups);
    table->head.layers = cut(head.layers);
    table->head.fonts = cut(head.fonts);
    table->head.pens = cut(head.pens);
    std::copy(groups.begin(), groups.end(), table->group);
    std::copy(layers.begin(), layers.end(), table->layer);
    std::copy(fonts.begin(), fonts.end(), table->font);
    std::copy(pens.begin(), pens.end(), table->pen);
    std::memcpy(table->lkind, areas.data(), kLineKindAreaBytes);
    std::memcpy(table->line_width, areas.data() + kLineKindAreaBytes, kLineWidthBytes);
    return true;
}

// The table of a new drawing without its defaults file: one group, no
// layers, the default line kinds, widths and fonts.
void DefaultTableInto(_TABLE* table) {
    const DefaultTableParts parts = DefaultTable();
    table->head = parts.head;
    std::memcpy(table->lkind, parts.lkind, sizeof parts.lkind);
    std::memcpy(table->line_width, parts.line_width, sizeof parts.line_width);
    table->head.groups = 1;
    table->group[0] = DefaultGroup(0);
    table->head.layers = 0;
    const std::vector<FONT_REC> fonts = DefaultFonts();
    const size_t n = std::min<size_t>(fonts.size(), CDxfPort::kTableCapacity);
    std::copy(fonts.begin(), fonts.begin() + static_cast<std::ptrdiff_t>(n), table->font);
    table->head.fonts = static_cast<int16_t>(n);
    table->head.pens = 0;
}

template <class T>
std::string_view Bytes(const T& record) {
    return std::string_view(reinterpret_cast<const char*>(&record), sizeof record);
}

template <class T>
bool PutAll(Spool& out, const std::vector<T>& records, size_t kindOffset) {
    for (T r : records) {
        reinterpret_cast<uint8_t*>(&r)[kindOffset] = kObjectFigureKind;
        if (!out.Append(Bytes(r))) return false;
    }
    return true;
}

// The spool's bytes copied to the output a block at a time; false on a
// failed read or write, or when `going` says stop.
template <class Going>
bool CopySpool(Spool& s, CDxfOut& out, std::vector<char>& block, Going going) {
    if (!s.Flush()) return false;
    bool failed = false;
    for (uint64_t at = 0; at < s.Bytes();) {
        const size_t n = s.ReadAt(at, block.data(), block.size(), &failed);
        if (failed || n == 0 || !out.Put(std::string_view(block.data(), n))) return false;
        at += n;
        if (!going()) return false;
    }
    return true;
}

// The user is told why `file`, named as they chose it, was not read.
void Tell(const std::string& reason, const char* file) {
    const HWND owner = CPeerLink::Fwnd ? CPeerLink::Fwnd->GetSafeHwnd() : kNoWindow;
    const std::string text = file != nullptr && *file != '\0' ? reason + "\n" + file : reason;
    MessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
}

// Whether the user goes on with a conversion of `file` (`bytes` long)
// whose insertions make `figures` figures, far more than such a file can
// be meant to hold.
bool GoOnWithExpansion(const char* file, size_t bytes, size_t figures) {
    const HWND owner = CPeerLink::Fwnd ? CPeerLink::Fwnd->GetSafeHwnd() : kNoWindow;
    const std::string text = "このDXFファイルは " + std::to_string(bytes) + " バイトですが、ブロックを展開すると図形が " +
                             std::to_string(figures) + " 個になります。\n" + (file != nullptr ? file : "") +
                             "\n変換を続けますか？";
    return MessageBox(owner, text.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// One conversion: the file's text, what the passes found and what the
// entity loop made.
class DxfReader {
public:
    DxfReader(_TABLE* table, CDxfProgressDlg* progress, size_t windowBytes)
        : table_(table), progress_(progress), window_(windowBytes) {}

    enum class Result { kDone, kRefused, kCancelled };

    Result Run(const char* dxfPath, const char* zemPath);
    const std::string& Reason() const { return reason_; }
    // What the user is told of a file that was read all the same; empty
    // when there is nothing to tell.
    std::string Notice() const;

    // What the passes set, handed back to the converter's members.
    dxflines::HeaderVars vars;
    dxflines::HeaderPlacement place;
    int links = 0;  // one per POLYLINE, LWPOLYLINE, DIMENSION and INSERT

private:
    bool Going() { return progress_->CheckMessage() != 0 && progress_->goOn != 0; }
    // Every waiting message handled, whenever the last pump was.
    bool Settled() {
        ::CheckMessage();
        return progress_->goOn != 0;
    }
    Result Refuse(const char* reason) {
        reason_ = reason;
        return Result::kRefused;
    }
    Result Stop() { return progress_->goOn ? Result::kRefused : Result::kCancelled; }
    bool Entities(const Section& section);
    // Reads on past the POLYLINE `polyline` (just given by `reader`) over
    // its VERTEX entities and SEQEND, held in the window; returns where
    // they end, with *toEnd set when the section's end ended them.
    size_t Vertices(dxflines::EntityReader& reader, const Entity& polyline, bool* toEnd);
    // A file the system failed to read, or that another program cut, in
    // any pass: refused, what was read of it being no longer the file.
    bool Unread() {
        if (!window_.Failed()) return false;
        reason_ = std::string(kReasonCannotRead) + window_.Cause();
        return true;
    }
    // A new object of these figures, headed by `head`, or without one at
    // the centre of their extent; false when the objects grow too large.
    bool AddObject(std::vector<LINE>&& lines, std::vector<CIRL>&& arcs, std::vector<S_WORD>&& texts,
                   const OBJ_PARAM* head);
    bool Write(const char* zemPath);
    bool WriteBody(CDxfOut& out);

    _TABLE* table_;
    CDxfProgressDlg* progress_;
    std::string reason_;
    const char* path_ = nullptr;  // the file read, as the user chose it
    dxflines::FileWindow window_;
    std::string blockCopy_;  // the BLOCKS section from its name line
    std::vector<char> layAttr_;
    std::string_view blockText_;
    std::vector<dxflines::BlockEntry> blocks_;
    Spool lines_, circles_, ellipses_, words_;
    // The objects as the native file lays them out, and their heads again
    // for the links written after them.
    Spool objects_, heads_;
    size_t objectBytes_ = 0;
    int32_t firstId_ = 0;
    // Entities that became a figure or an object; whether the file ended
    // inside ENTITIES, and inside its last entity.
    int converted_ = 0;
    bool endedEarly_ = false;
    bool cutLeft_ = false;
};

std::string DxfReader::Notice() const {
    if (!endedEarly_) return std::string();
    std::string text = std::string(kNoticeEndedEarly) + "\n読み込んだ図形は " + std::to_string(converted_) + " 個です。";
    if (cutLeft_) text += std::string("\n") + kNoticeCutLeft;
    return text;
}

DxfReader::Result DxfReader::Run(const char* dxfPath, const char* zemPath) {
    path_ = dxfPath;
    std::string why;
    if (!window_.Open(dxfPath, &why)) {
        reason_ = std::string(kReasonCannotRead) + why;
        return Result::kRefused;
    }
    const dxflines::SectionIndex index = dxflines::IndexSections(window_);
    if (Unread()) return Result::kRefused;
    if (index.reason != nullptr) return Refuse(index.reason);
    const Section* const header = index.Find("HEADER");
    const Section* const tables = index.Find("TABLES");
    const Section* const blocks = index.Find("BLOCKS");
    const Section* const entities = index.Find("ENTITIES");
    // A file that ends before its ENTITIES section, inside HEADER, TABLES
    // or BLOCKS or between them, holds none of its figures: it is refused
    // rather than opened empty. A whole file without ENTITIES has its EOF.
    if (entities == nullptr && !index.sawEof) return Refuse(dxflines::kReasonTruncated);

    progress_->SetRange(4);
    if (!progress_->goOn) return Stop();
    progress_->SetMessage("HEADERを読み込み中");
    if (header != nullptr) vars = dxflines::ReadHeaderVars(window_, *header);
    if (Unread()) return Result::kRefused;
    place = dxflines::PlaceHeader(vars);
    progress_->SetPos(1);

    if (!Going()) return Stop();
    progress_->SetMessage("TABLESを読み込み中");
    const dxflines::TextDecoder decoder(vars);
    const int keptLayers = std::min<int>(std::max<int>(table_->head.layers, 0), CDxfPort::kTableCapacity);
    table_->head.layers = 0;
    table_->head.pens = 0;
    const dxfport::DxfLayerRead layers = dxfport::DxfReadLayers(window_, tables, decoder, table_, keptLayers);
    if (Unread()) return Result::kRefused;
    layAttr_ = dxfport::DxfLayAttrBlock(layers.attrs);
    progress_->SetPos(2);

    if (!Going()) return Stop();
    progress_->SetMessage("BLOCKSを読み込み中");
    if (blocks != nullptr) {
        // The block index addresses the section from its name line, so it
        // is taken from the copy as it was from the whole text.
        if (!window_.CopyOut(blocks->nameLine, blocks->end, &blockCopy_)) {
            Unread();
            return Result::kRefused;
        }
        Section within = *blocks;
        within.nameLine -= blocks->nameLine;
        within.body -= blocks->nameLine;
        within.bodyEnd -= blocks->nameLine;
        within.end -= blocks->nameLine;
        blockText_ = blockCopy_;
        blocks_ = dxflines::IndexBlocks(blockText_, within);
    }
    progress_->SetPos(3);

    if (!Going()) return Stop();
    progress_->SetMessage("ENTITIESを読み込み中 ");
    // The bar runs over the section's bytes: counting the entities first
    // would cost a sixth of the read, and a count over 65,535 would not fit
    // the bar's range.
    progress_->SetPos(4);
    progress_->SetRange(kProgressSteps);

    if (!lines_.Open("line") || !circles_.Open("cirl") || !ellipses_.Open("daen") || !words_.Open("word") ||
        !objects_.Open("objs") || !heads_.Open("head"))
        return Refuse(kReasonSpool);
    if (!Going()) return Stop();
    progress_->SetMessage("データを変換中");
    progress_->SetPos(0);
    if (entities != nullptr && !Entities(*entities)) {
        if (Unread()) return Result::kRefused;
        return reason_.empty() ? Stop() : Result::kRefused;
    }
    if (Unread()) return Result::kRefused;
    if (!Going()) return Stop();

    progress_->SetMessage("データを登録中");
    if (!Write(zemPath)) return reason_.empty() ? Stop() : Result::kRefused;
    progress_->SetMessage("変換終了");
    return Result::kDone;
}

size_t DxfReader::Vertices(dxflines::EntityReader& reader, const Entity& polyline, bool* toEnd) {
    // The polyline and what follows it stay in the window until it is read.
    reader.Keep(polyline.begin);
    Entity v;
    while (reader.Next(&v)) {
        if (SameName(v.name, "VERTEX")) continue;
        if (SameName(v.name, "SEQEND")) return v.end;
        // Another entity ends the vertices; it is the loop's next.
        reader.Again(v);
        return v.begin;
    }
    // The section's end, or the file's inside the last vertex or SEQEND:
    // every pair read so far belongs to the polyline.
    *toEnd = true;
    return reader.Position();
}

bool DxfReader::AddObject(std::vector<LINE>&& lines, std::vector<CIRL>&& arcs, std::vector<S_WORD>&& texts,
                          const OBJ_PARAM* head) {
    ReadObject o;
    o.lines = std::move(lines);
    o.arcs = std::move(arcs);
    o.texts = std::move(texts);
    if (head != nullptr)
        o.head = *head;
    else
        CentreHead(&o);
    // The objects of polylines and dimensions count with the inserts'.
    objectBytes_ += o.Bytes();
    if (objectBytes_ > dxfport::kDxfExpansionBytes) {
        reason_ = dxfport::kReasonExpansionTooLarge;
        return false;
    }
    o.head.reg_no = NextId(static_cast<int32_t>(GetTickCount() + objects_.Count()));
    OBJ_COUNT counts{};
    counts.line_count = static_cast<int32_t>(o.lines.size());
    counts.circle_count = static_cast<int32_t>(o.arcs.size());
    counts.text_count = static_cast<int32_t>(o.texts.size());
    if (objects_.Full() || heads_.Full()) {
        reason_ = kReasonSpoolWrite;
        return false;
    }
    objects_.Counted();
    if (!objects_.Append(Bytes(o.head)) || !objects_.Append(Bytes(counts)) ||
        !PutAll(objects_, o.lines, offsetof(H_FIG, flag)) || !PutAll(objects_, o.arcs, offsetof(H_FIG, flag)) ||
        !PutAll(objects_, o.texts, offsetof(H_WRD, kind)) || !heads_.Put(o.head)) {
        reason_ = kReasonSpoolWrite;
        return false;
    }
    ++converted_;
    return true;
}

bool DxfReader::Entities(const Section& section) {
    const dxflines::TextDecoder decoder(vars);
    const LayerAttributes attributes(layAttr_.data(), decoder);
    dxfport::DxfReadContext context;
    context.xcen = place.xcen;
    context.ycen = place.ycen;
    context.attributes = &attributes;
    context.decoder = &decoder;
    const dxfpoly::LayerTemplate layerFn = [&attributes](std::string_view name) {
        return attributes.LayerTemplate(name);
    };
    const dxfport::DxfDimensionInsertFn dimensionInsert =
        dxfport::DxfDimensionInsertHook(blockText_, blocks_, context);
    dxfport::DxfInsertExpander expander(blockText_, blocks_, context,
                                        [this] { return !Going(); });
    // Before any block is expanded: insertions that make more figures than
    // the cap refuse the file at once, and more than a file of this size
    // can be meant to hold are put to the user with their count; a stop
    // leaves nothing made.
    const size_t expected = expander.Expected(window_, section);
    if (window_.Failed()) return false;
    if (expected > dxfport::kDxfExpansionCap) {
        reason_ = dxfport::kReasonExpansionTooLarge;
        return false;
    }
    if (expected > dxfport::DxfPlausibleExpansion(window_.Size()) &&
        !GoOnWithExpansion(path_, window_.Size(), expected)) {
        progress_->goOn = 0;
        return false;
    }

    dxflines::EntityReader reader(window_, section);
    Entity found;
    const size_t bytes = std::max<size_t>(section.bodyEnd - section.body, 1);
    int shown = 0;
    dxfport::DxfSimpleFigure figure;
    while (reader.Next(&found)) {
        if (!Going()) return false;
        const int at = static_cast<int>((found.begin - section.body) * kProgressSteps / bytes);
        if (at != shown) progress_->SetPos(shown = at);
        // The entity as the converters address it: within its own bytes.
        const dxflines::EntityReader::Bytes held = reader.BytesOf(found.begin, found.end);
        const std::string_view text = held.text;
        const Entity e = dxflines::EntityReader::Within(found, held);
        const std::string_view name = e.name;
        bool written = true;
        const dxfport::DxfSimpleKind kind = dxfport::ReadDxfSimpleEntity(text, e, context, &figure);
        switch (kind) {
        case dxfport::DxfSimpleKind::kLine: written = !lines_.Full() && lines_.Put(figure.line); break;
        case dxfport::DxfSimpleKind::kCircle: written = !circles_.Full() && circles_.Put(figure.circle); break;
        case dxfport::DxfSimpleKind::kEllipse: written = !ellipses_.Full() && ellipses_.Put(figure.ellipse); break;
        case dxfport::DxfSimpleKind::kText: written = !words_.Full() && words_.Put(figure.word); break;
        case dxfport::DxfSimpleKind::kTexts:
            for (const S_WORD& w : figure.words) written = written && !words_.Full() && words_.Put(w);
            break;
        case dxfport::DxfSimpleKind::kConsumed: break;
        case dxfport::DxfSimpleKind::kNone:
            // Each of these is an object with its link, made or not; an
            // LWPOLYLINE becomes one as a POLYLINE does.
            if (SameName(name, "POLYLINE") || SameName(name, "LWPOLYLINE")) {
                ++links;
                dxfpoly::PolylineFigures poly;
                const bool lw = SameName(name, "LWPOLYLINE");
                int ok = 0;
                bool toEnd = false;
                if (lw) {
                    ok = dxfpoly::ReadLwPolyline(text, e.body, e.end, place, layerFn, &poly);
                } else {
                    const size_t end = Vertices(reader, found, &toEnd);
                    const dxflines::EntityReader::Bytes all = reader.BytesOf(found.begin, end);
                    ok = dxfpoly::ReadPolyline(all.text, found.body - all.offset, end - all.offset, place, layerFn,
                                               &poly);
                    reader.Unkeep();
                }
                // Vertices that run into the end of a cut file: the
                // polyline is the entity the file ends in.
                if (!lw && section.cut && !poly.sawSeqend && toEnd) {
                    cutLeft_ = true;
                    continue;
                }
                if (ok) dxfport::DxfPolylineAttributes(&attributes, &poly);
                if (ok && !AddObject(std::move(poly.lines), std::move(poly.arcs), {}, nullptr)) return false;
            } else if (SameName(name, "DIMENSION")) {
                ++links;
                dxfport::DxfDimensionFigures figures;
                const char* why = nullptr;
                if (dxfport::DxfConvertDimension(text, e, blockText_, blocks_, context, vars.dimtvp,
                                                 vars.dimtxt, dimensionInsert, &figures, &why) &&
                    !AddObject(std::move(figures.lines), std::move(figures.arcs), std::move(figures.texts), nullptr))
                    return false;
            } else if (SameName(name, "INSERT")) {
                ++links;
                dxfport::DxfInsertObject inserted;
                switch (expander.Expand(text, e, &inserted)) {
                case dxfport::DxfInsertStatus::kDone: {
                    OBJ_PARAM head{};
                    // An anonymous block's name means nothing to the user.
                    if (inserted.name.empty() || inserted.name[0] != '*')
                        std::memcpy(head.name, inserted.name.data(),
                                    std::min(inserted.name.size(), sizeof head.name - 1));
                    head.point = inserted.point;
                    if (!AddObject(std::move(inserted.lines), std::move(inserted.arcs), std::move(inserted.texts),
                                   &head))
                        return false;
                    break;
                }
                case dxfport::DxfInsertStatus::kRefused: break;
                case dxfport::DxfInsertStatus::kTooLarge:
                    reason_ = dxfport::kReasonExpansionTooLarge;
                    return false;
                case dxfport::DxfInsertStatus::kCancelled: return false;
                }
            }
            break;
        }
        if (!written) {
            reason_ = kReasonSpoolWrite;
            return false;
        }
        if (kind != dxfport::DxfSimpleKind::kNone && kind != dxfport::DxfSimpleKind::kConsumed) ++converted_;
    }
    endedEarly_ = !section.closed;
    cutLeft_ = cutLeft_ || reader.LeftCut();
    progress_->SetPos(kProgressSteps);
    return true;
}

bool DxfReader::Write(const char* zemPath) {
    CZemInfo info;
    DRAW_HEADER& drawing = table_->head.drawing;
    std::memset(drawing.paper, 0, sizeof drawing.paper);
    std::memcpy(drawing.paper, "A1", 2);
    drawing.orientation = kLandscape;
    drawing.maximised = 1;
    int width = drawing.paper_width, height = drawing.paper_height;
    info.GetPaperSize("A1", kLandscape, &width, &height);
    drawing.paper_width = width;
    drawing.paper_height = height;
    const int groups = std::clamp<int>(table_->head.groups, 0, CDxfPort::kTableCapacity);
    for (int g = 0; g < groups; ++g) {
        GROUP_REC& group = table_->group[g];
        group.scale_x = 1.0;
        group.scale_y = 1.0;
        group.flags = kStateEditable;
        group.origin_x = 0;
        group.origin_y = 0;
    }
    if (groups > 0) {
        table_->group[0].scale_x = place.rate;
        table_->group[0].scale_y = place.rate;
    }
    firstId_ = ReserveIds(static_cast<int32_t>(GetTickCount()), std::max(links, 1));

    CAtomicFile save;
    if (!save.Open(zemPath)) {
        reason_ = std::string(kReasonWrite) + "\n" + zemPath;
        return false;
    }
    CFile& file = save.File();
    CDxfOut out(CDxfPort::b_dxf, CDxfPort::kTextBufferBytes, [&file](const char* data, size_t size) {
        try {
            file.Write(data, static_cast<UINT>(size));
            return true;
        } catch (const CFileException&) {
            return false;
        }
    });
    const bool body = WriteBody(out) && out.Flush();
    if (!body || !progress_->goOn) {
        save.Discard();
        if (!body && progress_->goOn) reason_ = std::string(kReasonWrite) + "\n" + zemPath;
        return false;
    }
    // A press of "中止" still waiting behind the throttled pump counts too.
    if (!Settled()) {
        save.Discard();
        return false;
    }
    if (!save.Commit()) {
        reason_ = std::string(kReasonWrite) + "\n" + zemPath;
        return false;
    }
    return true;
}

bool DxfReader::WriteBody(CDxfOut& out) {
    char tag[kTagAreaBytes] = {};
    std::memcpy(tag, kTag50, sizeof kTag50);
    out.Put(std::string_view(tag, sizeof tag));
    TABLE_HEAD head = table_->head;
    head.drawing = DrawHeaderForFile(head.drawing);
    out.Put(Bytes(head));
    const auto records = [](const void* p, size_t size, int count) {
        return std::string_view(static_cast<const char*>(p), size * static_cast<size_t>(std::max(count, 0)));
    };
    out.Put(records(table_->group, sizeof(GROUP_REC), head.groups));
    out.Put(records(table_->layer, sizeof(LAYER_REC), head.layers));
    out.Put(std::string_view(reinterpret_cast<const char*>(table_->lkind), kLineKindAreaBytes));
    out.Put(std::string_view(reinterpret_cast<const char*>(table_->line_width), kLineWidthBytes));
    out.Put(records(table_->font, sizeof(FONT_REC), head.fonts));
    out.Put(records(table_->pen, sizeof(SXFPEN_REC), head.pens));

    LAYSET_HEAD sets{};
    sets.count = 1;
    std::memcpy(sets.current, kLayerPageTitle, sizeof kLayerPageTitle);
    out.Put(Bytes(sets));
    LAYSET_REC page{};
    std::memcpy(page.name, kLayerPageTitle, sizeof kLayerPageTitle);
    // The state of every layer, one byte each, over the page's 1,024 bytes.
    uint8_t states[CDxfPort::kTableCapacity] = {};
    for (int k = 0; k < head.layers && k < CDxfPort::kTableCapacity; ++k) states[k] = table_->layer[k].state;
    static_assert(sizeof page - offsetof(LAYSET_REC, state) == sizeof states, "a page holds every layer");
    std::memcpy(reinterpret_cast<char*>(&page) + offsetof(LAYSET_REC, state), states, sizeof states);
    out.Put(Bytes(page));

    const int32_t noPoints = 0;
    out.Put(Bytes(noPoints));
    for (const Spool* s : {&lines_, &circles_, &ellipses_, &words_}) out.Put(Bytes(s->Count()));
    std::vector<char> block(kCopyBytes);
    const auto going = [this] { return Going(); };
    for (Spool* s : {&lines_, &circles_, &ellipses_, &words_})
        if (!CopySpool(*s, out, block, going)) return false;

    const int32_t zeros[8] = {};
    out.Put(std::string_view(reinterpret_cast<const char*>(zeros), sizeof zeros));
    out.Put(Bytes(objects_.Count()));
    if (!CopySpool(objects_, out, block, going)) return false;
    // One link per counted object; the slots of objects not made keep a
    // zeroed head. The heads come back from their spool a block at a time.
    if (!heads_.Flush()) return false;
    out.Put(Bytes(static_cast<int32_t>(links)));
    uint64_t headAt = 0;
    size_t inBlock = 0, usedInBlock = 0;
    for (int i = 0; i < links; ++i) {
        OBJ_PARAM head{};
        if (i < heads_.Count()) {
            if (usedInBlock == inBlock) {
                bool failed = false;
                inBlock = heads_.ReadAt(headAt, block.data(), block.size() / sizeof head * sizeof head, &failed);
                if (failed || inBlock < sizeof head) return false;
                headAt += inBlock;
                usedInBlock = 0;
            }
            std::memcpy(&head, block.data() + usedInBlock, sizeof head);
            usedInBlock += sizeof head;
        }
        head.obj_no = firstId_ + i;
        head.group = head.layer = head.line_kind = head.line_width = -1;
        head.colour = -1;
        head.angle = 0.0;
        head.x_scale = 1.0;
        head.y_scale = 1.0;
        const int32_t noLevels = 0;
        out.Put(Bytes(noLevels));
        out.Put(Bytes(head));
    }
    const int32_t tail[100] = {};
    out.Put(std::string_view(reinterpret_cast<const char*>(tail), sizeof tail));
    return out.ok();
}

}  // namespace

int CDxfPort::ReadFile(const char* dxfPath, const char* zemPath) {
    Conversion conversion;
    if (!conversion.Held()) {
        reason_ = kReasonBusy;
        return 0;
    }
    reason_.clear();
    if (dxfPath == nullptr || !FileExists(dxfPath)) {
        reason_ = kReasonNoFile;
        Tell(reason_, dxfPath);
        return 0;
    }
    // Nothing to convert into: the one-path form's call.
    if (zemPath == nullptr || zemPath[0] == '\0') return 0;

    if (!ReadInitParam(b_tbl)) DefaultTableInto(b_tbl);
    int result = 0;
    {
        CDxfProgressDlg progress;
        progress.SetFileName(ShownName(dxfPath).c_str());
        DxfReader reader(b_tbl, &progress, readWindowBytes);
        DxfReader::Result done = DxfReader::Result::kRefused;
        try {
            done = reader.Run(dxfPath, zemPath);
        } catch (const std::bad_alloc&) {
            done = DxfReader::Result::kRefused;
        }
        // The members keep single precision for their readers; the
        // conversion itself used the doubles.
        const auto single = [](double v) {
            const double most = std::numeric_limits<float>::max();
            return std::isfinite(v) ? static_cast<float>(std::clamp(v, -most, most)) : 0.0f;
        };
        xmin = single(reader.vars.xmin);
        ymin = single(reader.vars.ymin);
        xmax = single(reader.vars.xmax);
        ymax = single(reader.vars.ymax);
        xcen = single(reader.place.xcen);
        ycen = single(reader.place.ycen);
        pt_size = single(reader.place.ptSize);
        dim_tvp = single(reader.vars.dimtvp);
        dim_txt = single(reader.vars.dimtxt);
        if (done == DxfReader::Result::kDone) {
            result = 1;
            const std::string notice = reader.Notice();
            if (!notice.empty()) Tell(notice, dxfPath);
        } else if (done == DxfReader::Result::kCancelled || progress.goOn == 0) {
            MessageBeep(0xFFFFFFFF);
        } else {
            reason_ = reader.Reason().empty() ? std::string(kReasonCannotRead) : reader.Reason();
        }
    }
    if (!reason_.empty()) Tell(reason_, dxfPath);
    obj_no = lnk_no = 0;
    return result;
}

int CDxfPort::ReadFile(const char* dxfPath) {
    ReadFile(dxfPath, "");
    return 1;
}
