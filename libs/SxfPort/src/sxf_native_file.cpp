// The reader's second phase: the native 5.0 drawing file from the drawing
// table and the work files, section by section in the order of the
// section chain. Records are copied from the work files byte for byte; the
// sections of the element kinds SXF does not carry are written empty.
//
// A work file that cannot be opened or read whole, and an output that
// cannot be written, end the conversion with a reason naming the file.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "sxf_native_io.h"
#include "sxf_work_records.h"
#include "zeminfo/native_header.h"

using sxfwork::Kind;
using sxfwork::OutBuf;
using sxfwork::WorkIn;

namespace {

// Composites whose records reach the sections of the drawing: the partial
// drawings and the drawing groups.
bool InDrawing(int32_t kind) { return kind >= 1 && kind <= 3; }

int K(Kind kind) { return static_cast<int>(kind); }

}  // namespace

int CSxfPortBase::WriteTable(CFile* out) {
    if (!AdvanceStep()) return 0;
    const std::string failure = sxfwork::Guard(out, [&]() {
        OutBuf o(out);
        char tag[kTagAreaBytes] = {};
        std::memcpy(tag, kTag50, sizeof kTag50);
        std::memcpy(tag + sizeof kTag50, kServicePackMark, sizeof kServicePackMark);
        o.Put(tag, sizeof tag);
        TABLE_HEAD head = tbl->head;
        head.drawing = DrawHeaderForFile(head.drawing);
        o.Put(&head, sizeof head);
        const auto records = [&](const void* p, size_t size, int count) {
            if (p && count > 0) o.Put(p, size * static_cast<size_t>(count));
        };
        records(tbl->group, sizeof(GROUP_REC), head.groups);
        records(tbl->layer, sizeof(LAYER_REC), head.layers);
        o.Put(tbl->lkind, kLineKindAreaBytes);
        o.Put(tbl->line_width, kLineWidthBytes);
        records(tbl->font, sizeof(FONT_REC), head.fonts);
        records(tbl->pen, sizeof(SXFPEN_REC), head.pens);
        // No layer pages: the count and the empty head of the block.
        const LAYSET_HEAD pages{};
        o.Put(&pages, sizeof pages);
        o.Flush();
    });
    return failure.empty() ? 1 : Fail(failure);
}

namespace {

// Reads the opened work file whole into `index` and files its records by
// kind. A file that cannot be read or holds a record it cannot throws, as
// the walks do.
void LoadWorkIndex(CFile& file, const std::string& path, bool composites, sxfwork::WorkIndex* index) {
    index->Reset();
    index->path = path;
    index->bytes.Load(file);
    sxfwork::MemIn in(index->bytes.data(), index->bytes.size(), index->path);
    const auto fileRecord = [&](Kind k) {
        const uint64_t at = in.Position();
        sxfwork::TakePayload(in, k, nullptr);
        if (k != Kind::kNone) index->byKind[static_cast<int>(k)].push_back({at, in.Position() - at});
        return true;
    };
    if (composites) {
        sxfwork::WalkComposites(in, [&](const Sfigorg_StructDF& org, const char*, Kind k) {
            return InDrawing(org.flag) && fileRecord(k);
        });
    } else {
        sxfwork::WalkSheet(in, [&](const char*, Kind k) { return fileRecord(k); });
    }
    index->loaded = true;
}

// Every record of `kind` the index holds, copied to `o`; the number copied.
template <typename Pump>
int32_t CopyRecords(const sxfwork::WorkIndex& index, Kind kind, OutBuf& o, Pump pump) {
    int32_t copied = 0;
    for (const sxfwork::WorkIndex::Span& span : index.byKind[static_cast<int>(kind)]) {
        o.Put(index.bytes.data() + span.at, static_cast<size_t>(span.bytes));
        ++copied;
        pump();
    }
    return copied;
}

}  // namespace

int CSxfPortBase::WriteCounted(CFile* out, const std::vector<int>& kinds, bool withSheet) {
    // Without the sources of a whole native write, the files are read for
    // this section alone.
    sxfwork::WorkSources own;
    sxfwork::WorkSources& sources = workSources_ != nullptr ? *workSources_ : own;
    const bool needObjects = !sources.objects.loaded, needSheet = withSheet && !sources.sheet.loaded;
    sxfwork::WorkFile objects, sheet;
    const std::string objectsPath = WorkPath("object.dat"), sheetPath = WorkPath("sheet.dat");
    if (needObjects && !objects.Open(objectsPath)) return Fail(std::string(sxfwork::kReasonWorkOpen) + "\n" + objectsPath);
    if (needSheet && !sheet.Open(sheetPath)) return Fail(std::string(sxfwork::kReasonWorkOpen) + "\n" + sheetPath);
    std::string failure = sxfwork::Guard(out, [&]() {
        if (needObjects) LoadWorkIndex(*objects.File(), objectsPath, true, &sources.objects);
        if (needSheet) LoadWorkIndex(*sheet.File(), sheetPath, false, &sources.sheet);
    });
    if (!failure.empty()) {
        // Read again, and fail again, by a later section.
        sources.objects.Reset();
        sources.sheet.Reset();
        return Fail(failure);
    }
    failure = sxfwork::Guard(out, [&]() {
        OutBuf o(out);
        const ULONGLONG at = out->GetPosition();
        std::vector<int32_t> counts(kinds.size(), 0);
        o.Put(counts.data(), sizeof(int32_t) * counts.size());
        // A copy takes next to no time: the window is asked at every 32nd.
        unsigned copies = 0;
        const auto pump = [this, &copies]() {
            if ((copies++ & 31u) == 0) CheckMessage();
        };
        for (size_t i = 0; i < kinds.size(); ++i) {
            const Kind kind = static_cast<Kind>(kinds[i]);
            counts[i] = CopyRecords(sources.objects, kind, o, pump);
            if (withSheet) counts[i] += CopyRecords(sources.sheet, kind, o, pump);
        }
        o.Flush();
        out->Seek(static_cast<LONGLONG>(at), CFile::begin);
        out->Write(counts.data(), static_cast<UINT>(sizeof(int32_t) * counts.size()));
        out->SeekToEnd();
    });
    return failure.empty() ? 1 : Fail(failure);
}

int CSxfPortBase::WriteSingleList(CFile* out) {
    if (!AdvanceStep()) return 0;
    return WriteCounted(out, {K(Kind::kPoint), K(Kind::kLine), K(Kind::kCircle), K(Kind::kEllipse), K(Kind::kText)},
                        true);
}

int CSxfPortBase::WriteHatchingList(CFile* out) {
    if (!AdvanceStep()) return 0;
    return WriteCounted(out, {K(Kind::kHatch)}, false);
}

int CSxfPortBase::WriteMeasureList(CFile* out) {
    if (!AdvanceStep()) return 0;
    return WriteCounted(out, {K(Kind::kMeasure)}, false);
}

int CSxfPortBase::WriteSplineList(CFile* out) {
    if (!AdvanceStep()) return 0;
    return WriteCounted(out, {K(Kind::kSpline)}, true);
}

int CSxfPortBase::WritePolyList(CFile* out) {
    if (!AdvanceStep()) return 0;
    return WriteCounted(out, {K(Kind::kPolyline)}, true);
}

int CSxfPortBase::WriteLabelList(CFile* out) {
    if (!AdvanceStep()) return 0;
    return WriteCounted(out, {K(Kind::kLabel)}, true);
}

int CSxfPortBase::WriteBalloonList(CFile* out) {
    if (!AdvanceStep()) return 0;
    return WriteCounted(out, {K(Kind::kBalloon)}, true);
}

int CSxfPortBase::WriteBitmapList(CFile* out) {
    if (!AdvanceStep()) return 0;
    const std::string failure = sxfwork::Guard(out, [&]() {
        OutBuf o(out);
        const int32_t count = rasterRead == 1 && bmp.pixels ? 1 : 0;
        o.Put(&count, sizeof count);
        if (count) {
            const BITMAPINFOHEADER info = bmp.info_header;
            const sxfwork::BitmapBlocks blocks = sxfwork::BlocksOf(info);
            o.Put(&bmp, offsetof(BMPDATA, palette));
            if (blocks.palette) o.Put(bmp.palette, blocks.palette);
            o.Put(bmp.pixels, blocks.pixels);
        }
        o.Flush();
    });
    bmpPixels_.clear();
    bmpPixels_.shrink_to_fit();
    bmpPalette_.clear();
    bmpPalette_.shrink_to_fit();
    bmp.palette = nullptr;
    bmp.pixels = nullptr;
    return failure.empty() ? 1 : Fail(failure);
}

// ---- The sections SXF does not carry: a count of 0 ----

int CSxfPortBase::WriteEmpty(CFile* out, int ints) {
    if (!AdvanceStep()) return 0;
    const std::string failure = sxfwork::Guard(out, [&]() {
        const std::vector<int32_t> zeros(static_cast<size_t>(ints), 0);
        out->Write(zeros.data(), static_cast<UINT>(sizeof(int32_t) * zeros.size()));
    });
    return failure.empty() ? 1 : Fail(failure);
}

int CSxfPortBase::WriteStreetList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WritePillarList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteWallList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteOpenwallList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteSteelList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteArcObjList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteSignList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteStairList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteKutaiList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteMtextList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteIsoLineList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteSurveyPtList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteCrossList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteRcbList(CFile* out) { return WriteEmpty(out, 1); }
int CSxfPortBase::WriteRebarDimList(CFile* out) { return WriteEmpty(out, 1); }
// The bar marks' count, then the clothoids', the roads' and room for what a
// reader following the chain may look for behind them.
int CSxfPortBase::WriteRebarMarkList(CFile* out) { return WriteEmpty(out, 11); }
