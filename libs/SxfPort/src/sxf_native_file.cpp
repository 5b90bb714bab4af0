// The reader's second phase: the native 5.0 drawing file from the drawing
// table and the work files, section by section in the order of the
// section chain. Records are copied from the work files byte for byte; the
// sections of the element kinds SXF does not carry are written empty.
//
// A work file that cannot be opened or read whole, and an output that
// cannot be written, end the conversion with a reason naming the file.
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

int CSxfPortBase::SeekObject(const char* name, CFile* file) {
    sxfwork::FileIn in(file);
    try {
        sxfwork::TakePayload(in, sxfwork::KindOf(name), nullptr);
    } catch (const sxfwork::BadWorkFile&) {
        return Fail(std::string(sxfwork::kReasonWorkRead) + "\n" + file->GetFilePath());
    } catch (const CFileException&) {
        return Fail(std::string(sxfwork::kReasonWorkRead) + "\n" + file->GetFilePath());
    }
    return 1;
}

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

// One pass over the composite work file (composites of kinds 1 to 3) and,
// with `sheet`, the sheet work file: every record of `kind` copied to `o`.
// The number copied.
template <typename Pump>
int32_t CopyRecords(WorkIn& objects, WorkIn* sheet, Kind kind, OutBuf& o, Pump pump) {
    int32_t copied = 0;
    std::vector<char> payload;
    const auto each = [&](WorkIn& in, Kind k) {
        if (k != kind) return false;
        payload.clear();
        sxfwork::TakePayload(in, k, &payload);
        o.Put(payload.data(), payload.size());
        ++copied;
        pump();
        return true;
    };
    sxfwork::WalkComposites(objects, [&](const Sfigorg_StructDF& org, const char*, Kind k) {
        return InDrawing(org.flag) && each(objects, k);
    });
    if (sheet) sxfwork::WalkSheet(*sheet, [&](const char*, Kind k) { return each(*sheet, k); });
    return copied;
}

}  // namespace

int CSxfPortBase::WriteCounted(CFile* out, const std::vector<int>& kinds, bool withSheet) {
    sxfwork::WorkFile objects, sheet;
    const std::string objectsPath = WorkPath("object.dat"), sheetPath = WorkPath("sheet.dat");
    if (!objects.Open(objectsPath)) return Fail(std::string(sxfwork::kReasonWorkOpen) + "\n" + objectsPath);
    if (withSheet && !sheet.Open(sheetPath)) return Fail(std::string(sxfwork::kReasonWorkOpen) + "\n" + sheetPath);
    const std::string failure = sxfwork::Guard(out, [&]() {
        WorkIn objectsIn(objects.File());
        WorkIn sheetIn(withSheet ? sheet.File() : objects.File());
        OutBuf o(out);
        const ULONGLONG at = out->GetPosition();
        std::vector<int32_t> counts(kinds.size(), 0);
        o.Put(counts.data(), sizeof(int32_t) * counts.size());
        for (size_t i = 0; i < kinds.size(); ++i)
            counts[i] = CopyRecords(objectsIn, withSheet ? &sheetIn : nullptr, static_cast<Kind>(kinds[i]), o,
                                    [this]() { CheckMessage(); });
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
