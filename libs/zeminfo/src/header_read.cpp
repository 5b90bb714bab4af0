// Reading the native file header into a drawing table, in every version.
//
// A read fills a staged copy of the table (TableImage) and the contents of
// the hand-over files first. Only when the whole header has been read and
// checked, the tables have grown and the hand-over files are written does
// the table change; a refused header leaves the table, the display rates,
// `version` and the TEMP files as they were.
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "header_internal.h"
#include "platform/sjis.h"

namespace zeminfo_header {

namespace {

constexpr char kOldLayerSetName[] = "KORVO DATA";
constexpr size_t kOldPenFileBytes = 113;  // 2.0: a pen count of 0 and zeros

std::string_view FieldText(const char* field, size_t size) {
    return std::string_view(field, strnlen(field, size));
}

// A text field of a file, which may lack its zero, into a field of the table.
void CopyFileText(char* dst, size_t dstSize, const char* src, size_t srcSize) {
    std::string text(FieldText(src, srcSize));
    CopyTextField(dst, dstSize, text.c_str());
}

void TakePaper(TableImage* image, const char (&paper)[5], int orientation) {
    DRAW_HEADER& drawing = image->head.drawing;
    CopyFileText(drawing.paper, sizeof(drawing.paper), paper, sizeof(paper));
    drawing.orientation = static_cast<uint8_t>(orientation);
    int width = drawing.paper_width;
    int height = drawing.paper_height;
    StandardPaperSize(drawing.paper, orientation, &width, &height);
    drawing.paper_width = width;
    drawing.paper_height = height;
}

// What 2.0 to 3.56 headers do not hold comes from the defaults file; then
// 10 groups and 256 layers, all shown and editable. A full read keeps the
// table's background.
bool TakeOldDefaults(HeaderFile* file, TableImage* image, bool keepBackground) {
    uint8_t background = image->head.drawing.background;
    LoadInitParam(image);
    if (!image->SetGroupCount(kOldGroupCount) || !image->SetLayerCount(kOldLayerCount))
        return file->Fail(CZemInfo::kHeaderTooLarge);
    for (int g = 0; g < kOldGroupCount; ++g) image->group[g].flags = kStateEditable;
    for (int l = 0; l < kOldLayerCount; ++l) image->layer[l].state = kStateEditable;
    if (keepBackground) image->head.drawing.background = background;
    return true;
}

template <typename Record>
bool ReadRecords(HeaderFile* file, Record* records, int count) {
    return count <= 0 || file->Read(records, sizeof(Record) * static_cast<uint64_t>(count));
}

// Room for `count` records of `bytes` each behind the file's position.
bool HasRecords(HeaderFile* file, int64_t count, uint64_t bytes) {
    if (static_cast<uint64_t>(count) > file->Remaining() / bytes)
        return file->Fail(CZemInfo::kHeaderTruncated);
    return true;
}

// ---------------------------------------------------------------- notes areas

bool Read_20_NotesArea(HeaderFile* file, TableImage* image) {
    PAPER_BLOCK20 paper{};
    NOTES_BLOCK notes{};
    double scale[kOldGroupCount] = {};
    if (!SeekBehindOldFigures(file, ZemVersion::k20) || !file->ReadRecord(&paper) ||
        !file->ReadRecord(&notes) || !file->Read(scale, sizeof(scale)))
        return false;
    image->TakeOldGroupScales(scale);
    image->head.drawing.grid_x = paper.grid_x;
    image->head.drawing.grid_y = paper.grid_y;
    TakePaper(image, paper.paper, kLandscape);
    return true;
}

bool Read_30_NotesArea(HeaderFile* file, TableImage* image) {
    PAPER_BLOCK30 paper{};
    NOTES_BLOCK notes{};
    if (!file->ReadRecord(&paper) || !file->ReadRecord(&notes)) return false;
    DRAW_HEADER& drawing = image->head.drawing;
    int orientation = paper.orientation;
    if (orientation != kLandscape && orientation != kPortrait) {
        drawing.grid_x = drawing.grid_y = 0;
        orientation = kLandscape;
    } else {
        drawing.grid_x = paper.grid_x;
        drawing.grid_y = paper.grid_y;
    }
    TakePaper(image, paper.paper, orientation);
    return true;
}

bool Read_35_NotesArea(HeaderFile* file, TableImage* image) {
    return file->SeekTo(kPaperBlock35Offset) && Read_30_NotesArea(file, image);
}

// ---------------------------------------------------------------- layer areas

// The layer areas of 2.0 to 4.0 files have room for a fixed number of
// layers, and their writers fill what the saved drawing did not have with
// zeros. Such a record, hidden and without a name, stands for no layer of
// the drawing: it keeps the default (shown), so that a drawing opened again
// does not bring back a row of hidden layers nobody made.
bool HoldsNoLayer(uint8_t state, const char* name) { return state == 0 && name[0] == '\0'; }

LAYSET_HEAD LayerSetHead(int count, const char* current, size_t currentSize) {
    LAYSET_HEAD head{};
    head.count = count;
    CopyFileText(head.current, sizeof(head.current), current, currentSize);
    return head;
}

bool Read_20_LayerArea(HeaderFile* file, TableImage* image, HandOver* handOver) {
    auto area = std::make_unique<LAYER_AREA20>();
    if (!file->ReadRecord(area.get())) return false;
    std::vector<LAYSET_REC> sets(1);
    CopyTextField(sets[0].name, sizeof(sets[0].name), kOldLayerSetName);
    for (int l = 0; l < kOldLayerCount; ++l) {
        const LAYER20& layer = area->layer[0][l];
        if (!HoldsNoLayer(layer.state, layer.name)) {
            image->layer[l].state = layer.state;
            CopyFileText(image->layer[l].name, sizeof(image->layer[l].name), layer.name,
                         sizeof(layer.name));
        }
        sets[0].state[l] = image->layer[l].state;
    }
    handOver->SetLayerSets(LayerSetHead(1, kOldLayerSetName, sizeof(kOldLayerSetName)), sets);
    return true;
}

bool Read_30_LayerArea(HeaderFile* file, TableImage* image, HandOver* handOver) {
    auto area = std::make_unique<LAYER_AREA30>();
    if (!file->ReadRecord(area.get())) return false;
    for (int l = 0; l < kOldLayerCount; ++l) {
        const LAYER30& layer = area->layer[0][l];
        if (HoldsNoLayer(layer.state, layer.name)) continue;
        image->layer[l].state = layer.state;
        CopyFileText(image->layer[l].name, sizeof(image->layer[l].name), layer.name,
                     sizeof(layer.name));
    }
    double scale[kOldGroupCount];  // the packed area holds them unaligned
    std::memcpy(scale, area->scale, sizeof(scale));
    image->TakeOldGroupScales(scale);

    // The layer sets keep the states of group 0's layers.
    LAYSET_HEAD head{};
    if (!file->ReadRecord(&head)) return false;
    int count = head.count > 0 ? head.count : 0;
    if (!HasRecords(file, count, sizeof(LAYSET_REC30))) return false;
    std::vector<LAYSET_REC> sets(static_cast<size_t>(count));
    for (LAYSET_REC& set : sets) {
        LAYSET_REC30 old{};
        if (!file->ReadRecord(&old)) return false;
        CopyFileText(set.name, sizeof(set.name), old.name, sizeof(old.name));
        std::memcpy(set.state, old.state[0], sizeof(set.state));
    }
    handOver->SetLayerSets(LayerSetHead(count, head.current, sizeof(head.current)), sets);
    return true;
}

bool Read_35_LayerArea(HeaderFile* file, TableImage* image, HandOver* handOver) {
    return file->SeekTo(kLayerArea35Offset) && Read_30_LayerArea(file, image, handOver);
}

// A layer-set block of 1124-byte records, handed over as it stands.
bool ReadLayerSets(HeaderFile* file, HandOver* handOver) {
    LAYSET_HEAD head{};
    if (!file->ReadRecord(&head)) return false;
    head.count = head.count > 0 ? head.count : 0;
    if (!HasRecords(file, head.count, sizeof(LAYSET_REC))) return false;
    std::vector<LAYSET_REC> sets(static_cast<size_t>(head.count));
    if (!ReadRecords(file, sets.data(), head.count)) return false;
    handOver->SetLayerSets(head, sets);
    return true;
}

// ---------------------------------------------------------------- pens

// The compact pens of 3.x and 4.0 headers; the other bytes of each pen
// record keep what they held.
bool Read_30_AttributeArea(HeaderFile* file, TableImage* image, HandOver* handOver) {
    int32_t count = 0;
    if (!file->ReadCount(&count) || !HasRecords(file, count, sizeof(OLD_PEN))) return false;
    if (count > std::numeric_limits<int16_t>::max() || !image->SetPenCount(count))
        return file->Fail(CZemInfo::kHeaderTooLarge);
    for (int i = 0; i < count; ++i) {
        OLD_PEN old{};
        if (!file->ReadRecord(&old)) return false;
        SXFPEN_REC& pen = image->pen[i];
        CopyFileText(pen.name, sizeof(pen.name), old.name, sizeof(old.name));
        pen.value = old.value;
        pen.layer_index = old.layer_index;
        pen.line_width = old.line_width;
        pen.line_kind = old.line_kind;
        pen.colour = old.colour;
    }
    handOver->SetPens(image->pen, count);
    return true;
}

bool Read_20_AttributeArea(HandOver* handOver) {
    handOver->has_pens = true;
    handOver->pens.assign(kOldPenFileBytes, 0);
    return true;
}

bool Read_35_AttributeArea(HeaderFile* file, TableImage* image, HandOver* handOver) {
    int32_t sets = 0;
    return file->SeekTo(kLayerSets35Offset) && file->ReadCount(&sets) &&
           file->Skip(sizeof(LAYSET_HEAD::current) + sizeof(LAYSET_REC30) * uint64_t(sets)) &&
           Read_30_AttributeArea(file, image, handOver);
}

bool Read_40_AttributeArea(HeaderFile* file, TableImage* image, HandOver* handOver) {
    return file->SeekTo(kLayerSets40Offset) && ReadLayerSets(file, handOver) &&
           Read_30_AttributeArea(file, image, handOver);
}

// A pen's layer is the first layer of the same name; a pen whose layer is
// not found keeps its index when that names a layer, else takes layer 0.
void MatchPenLayer(const TableImage& image, SXFPEN_REC* pen) {
    std::string_view name = FieldText(pen->layer_name, sizeof(pen->layer_name));
    for (int j = 0; j < image.head.layers; ++j) {
        const LAYER_REC& layer = image.layer[j];
        if (FieldText(layer.name, sizeof(layer.name)) == name) {
            pen->layer_index = j;
            return;
        }
    }
    if (pen->layer_index < 0 || pen->layer_index >= image.head.layers) pen->layer_index = 0;
}

bool Read_50_AttributeArea(HeaderFile* file, TableImage* image, HandOver* handOver) {
    const TABLE_HEAD& head = image->head;
    uint64_t behindTable =
        kTagAreaBytes + TableArea50Bytes(head.groups, head.layers, head.fonts, head.pens);
    if (!file->SeekTo(behindTable) || !ReadLayerSets(file, handOver)) return false;
    for (int i = 0; i < head.pens; ++i) MatchPenLayer(*image, &image->pen[i]);
    handOver->SetPens(image->pen, head.pens);
    return true;
}

// ---------------------------------------------------------------- table areas

bool Read_40_TableArea(HeaderFile* file, TableImage* image) {
    auto area = std::make_unique<TABLE_AREA40>();
    if (!file->SeekTo(kTagAreaBytes) || !file->ReadRecord(area.get())) return false;
    if (!image->SetGroupCount(kTableArea40Groups) || !image->SetLayerCount(kTableArea40Layers) ||
        !image->SetFontCount(kTableArea40Fonts) || !image->SetPenCount(1))
        return file->Fail(CZemInfo::kHeaderTooLarge);
    image->head.drawing = area->drawing;
    std::memcpy(image->group.data(), area->group, sizeof(area->group));
    std::memcpy(image->layer.data(), area->layer, sizeof(area->layer));
    // The layers the drawing did not have are those of the defaults file,
    // shown, as in the older versions.
    TableImage defaults = *image;
    defaults.head.layers = 0;
    LoadInitParam(&defaults);
    for (int l = 0; l < kTableArea40Layers; ++l) {
        LAYER_REC& layer = image->layer[l];
        if (!HoldsNoLayer(layer.state, layer.name)) continue;
        if (l < defaults.head.layers) layer = defaults.layer[l];
        layer.state = kStateEditable;
    }
    std::memcpy(image->lkind, area->lkind, sizeof(area->lkind));
    std::memcpy(image->line_width, area->line_width, sizeof(area->line_width));
    std::memcpy(image->font.data(), area->font, sizeof(area->font));
    return true;
}

bool Read_50_TableArea(HeaderFile* file, TableImage* image) {
    TABLE_HEAD head{};
    if (!file->SeekTo(kTagAreaBytes) || !file->ReadRecord(&head)) return false;
    if (TableArea50Bytes(head.groups, head.layers, head.fonts, head.pens) - sizeof(head) >
        file->Remaining())
        return file->Fail(CZemInfo::kHeaderTruncated);
    if (!image->SetGroupCount(head.groups) || !image->SetLayerCount(head.layers) ||
        !image->SetFontCount(head.fonts) || !image->SetPenCount(head.pens))
        return file->Fail(CZemInfo::kHeaderTooLarge);
    image->head.drawing = head.drawing;
    const TABLE_HEAD& counts = image->head;
    return ReadRecords(file, image->group.data(), counts.groups) &&
           ReadRecords(file, image->layer.data(), counts.layers) &&
           file->Read(image->lkind, sizeof(image->lkind)) &&
           file->Read(image->line_width, sizeof(image->line_width)) &&
           ReadRecords(file, image->font.data(), counts.fonts) &&
           ReadRecords(file, image->pen.data(), counts.pens);
}

// ---------------------------------------------------------------- whole header

bool ReadHeaderAreas(HeaderFile* file, ZemVersion version, TableImage* image,
                     HandOver* handOver) {
    if (IsOldHeaderVersion(version) && !TakeOldDefaults(file, image, true)) return false;
    switch (version) {
    case ZemVersion::k20:
        return Read_20_NotesArea(file, image) && Read_20_LayerArea(file, image, handOver) &&
               Read_20_AttributeArea(handOver);
    case ZemVersion::k30:
    case ZemVersion::k35:
    case ZemVersion::k351:
    case ZemVersion::k352:
        return SeekBehindOldFigures(file, version) && Read_30_NotesArea(file, image) &&
               Read_30_LayerArea(file, image, handOver) &&
               Read_30_AttributeArea(file, image, handOver);
    case ZemVersion::k353:
    case ZemVersion::k354:
    case ZemVersion::k355:
    case ZemVersion::k356:
        return Read_35_NotesArea(file, image) && Read_35_LayerArea(file, image, handOver) &&
               Read_35_AttributeArea(file, image, handOver);
    case ZemVersion::k40:
        return Read_40_TableArea(file, image) && Read_40_AttributeArea(file, image, handOver);
    case ZemVersion::k50:
        return Read_50_TableArea(file, image) && Read_50_AttributeArea(file, image, handOver);
    case ZemVersion::kUnknown:
        break;
    }
    return file->Fail(CZemInfo::kHeaderUnknownTag);
}

// A 4.0 table area places a group's origin from the sheet's lower-left
// corner; the current origin is the sheet's centre. Headers before 4.0 hold
// no origins at all: theirs come from the defaults file, which holds them in
// the current form already, and moving them too would put every figure of
// such a drawing half a sheet to the left of and below the paper.
bool HoldsLowerLeftOrigins(ZemVersion version) { return version == ZemVersion::k40; }

void MoveOriginsToPaperCentre(TableImage* image) {
    double halfWidth = image->head.drawing.paper_width / 2.0;
    double halfHeight = image->head.drawing.paper_height / 2.0;
    for (int g = 0; g < image->head.groups; ++g) {
        image->group[g].origin_x -= halfWidth;
        image->group[g].origin_y -= halfHeight;
    }
}

// Moves the file of a part past its header, taking what the part-file read
// keeps from it.
bool SkipPartHeader(HeaderFile* file, ZemVersion version, TableImage* image) {
    int32_t sets = 0;
    int32_t pens = 0;
    switch (version) {
    case ZemVersion::k20:
    case ZemVersion::k30:
    case ZemVersion::k35:
    case ZemVersion::k351:
    case ZemVersion::k352:
        return file->SeekTo(0);
    case ZemVersion::k353:
    case ZemVersion::k354:
    case ZemVersion::k355:
    case ZemVersion::k356:
        return file->SeekTo(kLayerSets35Offset) && file->ReadCount(&sets) &&
               file->Skip(sizeof(LAYSET_HEAD::current) + sizeof(LAYSET_REC30) * uint64_t(sets)) &&
               file->ReadCount(&pens) && file->Skip(sizeof(OLD_PEN) * uint64_t(pens));
    case ZemVersion::k40:
        if (!file->SeekTo(kLayerSets40Offset) || !file->ReadCount(&sets)) return false;
        if (!image->SetGroupCount(kTableArea40Groups) ||
            !image->SetLayerCount(kTableArea40Layers) || !image->SetFontCount(kTableArea40Fonts) ||
            !image->SetPenCount(1))
            return file->Fail(CZemInfo::kHeaderTooLarge);
        return file->Skip(sizeof(LAYSET_HEAD::current) + sizeof(LAYSET_REC) * uint64_t(sets)) &&
               file->ReadCount(&pens) && file->Skip(sizeof(OLD_PEN) * uint64_t(pens));
    case ZemVersion::k50: {
        TABLE_HEAD head{};
        if (!file->SeekTo(kTagAreaBytes) || !file->ReadRecord(&head)) return false;
        if (!image->SetGroupCount(kTableArea40Groups) ||
            !image->SetLayerCount(kTableArea40Layers) || !image->SetFontCount(kTableArea40Fonts) ||
            !image->SetPenCount(head.pens))
            return file->Fail(CZemInfo::kHeaderTooLarge);
        image->head.drawing = head.drawing;
        uint64_t records = TableArea50Bytes(head.groups, head.layers, head.fonts, head.pens) -
                           sizeof(TABLE_HEAD);
        return file->Skip(records) && file->ReadCount(&sets) &&
               file->Skip(sizeof(LAYSET_HEAD::current) + sizeof(LAYSET_REC) * uint64_t(sets));
    }
    case ZemVersion::kUnknown:
        break;
    }
    return file->Fail(CZemInfo::kHeaderUnknownTag);
}

// A part is drawn at full size on no paper: every group plain and shown,
// every layer shown.
void ResetPartDrawing(TableImage* image) {
    DRAW_HEADER& drawing = image->head.drawing;
    drawing.paper[0] = 0;
    drawing.orientation = 0;
    drawing.grid_shown = 0;
    for (int l = 0; l < image->head.layers; ++l) image->layer[l].state = kStateEditable;
    for (int g = 0; g < image->head.groups; ++g) {
        GROUP_REC& group = image->group[g];
        image->x_rate[g] = image->y_rate[g] = 1.0;
        group.scale_x = group.scale_y = 1.0;
        group.angle = 0;
        group.origin_x = group.origin_y = 0;
        group.flags = kStateEditable;
    }
}

int Refuse(CFile* file, HeaderError error) {
    SetLastError(error);
    try {
        if (file && file->IsOpen()) file->Seek(0, CFile::begin);
    } catch (const CFileException&) {
    }
    return 0;
}

}  // namespace

}  // namespace zeminfo_header

int CZemInfo::ReadZemformat(CFile* file, _TABLE* table) {
    using namespace zeminfo_header;
    char tag[sizeof(version)] = {};
    if (!table || !GetVersion(tag, file)) return Refuse(file, kHeaderFileError);
    ZemVersion fileVersion = ZemVersionOfTag(tag);
    if (fileVersion == ZemVersion::kUnknown) return Refuse(file, kHeaderUnknownTag);

    TableImage image(table, table == _tbl);
    HandOver handOver;
    HeaderFile in(file);
    if (!ReadHeaderAreas(&in, fileVersion, &image, &handOver)) return Refuse(file, in.Error());
    if (HoldsLowerLeftOrigins(fileVersion)) MoveOriginsToPaperCentre(&image);

    if (!image.Reserve(table)) return Refuse(file, kHeaderNoMemory);
    if (!WriteHandOver(handOver)) return Refuse(file, kHeaderTempFile);
    image.Store(table);
    std::memcpy(version, tag, sizeof(version));
    SetLastError(kHeaderOk);
    return 1;
}

int CZemInfo::ReadZemformat(CFile* file) {
    using namespace zeminfo_header;
    char tag[sizeof(version)] = {};
    if (!_tbl || !GetVersion(tag, file)) return Refuse(file, kHeaderFileError);
    ZemVersion fileVersion = ZemVersionOfTag(tag);
    if (fileVersion == ZemVersion::kUnknown) return Refuse(file, kHeaderUnknownTag);

    TableImage image(_tbl, true);
    HeaderFile in(file);
    if (IsOldHeaderVersion(fileVersion) && !TakeOldDefaults(&in, &image, false))
        return Refuse(file, in.Error());
    if (!SkipPartHeader(&in, fileVersion, &image)) return Refuse(file, in.Error());
    ResetPartDrawing(&image);

    if (!image.Reserve(_tbl)) return Refuse(file, kHeaderNoMemory);
    image.Store(_tbl);
    std::memcpy(version, tag, sizeof(version));
    SetLastError(kHeaderOk);
    return 1;
}
