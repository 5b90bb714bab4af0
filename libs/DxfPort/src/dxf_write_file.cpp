// The DXF writers: the loaded drawing and a saved native file, both written
// by one writer over a drawing source. HEADER, TABLES and BLOCKS first, then
// the ENTITIES section: the INSERTs of the blocks, and the single figures
// kind by kind (the store's, then the lines and circles of the elements
// written as plain figures, then the lines of the multi-line texts).
//
// The output goes to a temporary file beside the target and replaces it
// only once everything was written: a cancel, a failed write or a source
// that fails on the way leaves the previous file as it was.
#include "dxf_write_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "DxfPort/DxfPort.h"
#include "dxf_progress.h"
#include "mtextset/mtextset.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "math/pi.h"

namespace dxfport {

namespace {

// The texts that stand as blocks of their own (frame, circle, underline):
// their INSERT places them, so they are not written again as TEXT.
bool Decorated(const S_WORD& text) { return (text.header.flags & kTextDecorationMask) != 0; }

// The line and circle slots an element record holds, however many it claims.
int32_t Slots(int32_t count) { return std::clamp<int32_t>(count, 0, kElementFigures); }

// A count of figures held apart, through a pointer that may be null.
template <typename Figure>
int32_t Held(int32_t count, const Figure* figures) {
    return figures != nullptr ? std::max<int32_t>(count, 0) : 0;
}

std::string Fixed(double v) {
    char text[400];  // "%f" of the largest double is 316 characters
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}

std::string Precise(double v) {
    char text[400];
    std::snprintf(text, sizeof text, "%.12f", v);
    return text;
}

// The value of pi the entities' angles are written with.
constexpr double kDxfPi = korvo_math::kPi;

// Why a save of the DXF file failed, in the user's words.
std::string SaveFailureCause(const CFileException& failure) {
    if (failure.m_cause == CFileException::readOnly) return "ファイルが読み取り専用に設定されています。";
    if (failure.m_cause == CFileException::badPath && failure.m_lOsError != EINVAL)
        return "保存先のフォルダがありません。";
    if (failure.m_lOsError == 0 || failure.m_lOsError == EINVAL) return "DXFファイルを書き込めません。";
    return FileErrorCause(failure.m_lOsError);
}

// The figures the conversion pass writes, for the progress bar's range.
struct Counts {
    long points = 0;
    long lines = 0;
    long circles = 0;
    long ellipses = 0;
};

class Writer {
public:
    Writer(const DxfWriteRequest& request, DxfWriteResult* result)
        : request_(request),
          source_(*request.source),
          result_(*result),
          out_(request.buffer, request.capacity, [this](const char* data, size_t size) { return Put(data, size); }) {}

    int Run();

private:
    bool Put(const char* data, size_t size) {
        try {
            save_.File().Write(data, static_cast<UINT>(size));
            return true;
        } catch (const CFileException&) {
            return false;
        }
    }

    // Asked before every record: pumps the window (throttled) and answers
    // whether the writing goes on.
    bool GoOn() { return progress_->CheckMessage() != 0 && out_.ok(); }

    // Why a phase stopped: the write, the source, or the user.
    int Failed() {
        if (!out_.ok()) {
            result_.reason = SaveFailureCause(save_.LastError());
        } else if (!source_.Reason().empty()) {
            result_.reason = source_.Reason();
        } else if (progress_->goOn == 0) {
            result_.reason.clear();
            MessageBeep(static_cast<UINT>(-1));
        } else {
            result_.reason = "図面を読めません。";
        }
        save_.Discard();
        return 0;
    }

    bool Count(Counts* counts);
    bool Convert();

    // One figure of the conversion pass: converted, then the bar moves on.
    template <typename Fn>
    bool Step(Fn convert) {
        if (!GoOn()) return false;
        convert();
        progress_->SetPos(++position_);
        return out_.ok();
    }

    const DxfWriteRequest& request_;
    DxfDrawingSource& source_;
    DxfWriteResult& result_;
    CAtomicFile save_;
    CDxfOut out_;
    std::unique_ptr<CDxfProgressDlg> progress_;
    std::vector<std::string> layerNames_;
    std::unique_ptr<DxfEntityOut> dxf_;
    int position_ = 0;
};

int Writer::Run() {
    CFileException openFailure;
    if (!save_.Open(request_.dxfPath, nullptr, &openFailure)) {
        result_.reason = SaveFailureCause(openFailure);
        return 0;
    }
    progress_ = std::make_unique<CDxfProgressDlg>();
    progress_->SetFileName(request_.shownPath != nullptr ? request_.shownPath : request_.dxfPath);
    progress_->SetRange(7);

    if (!source_.ReadTable(request_.table)) return Failed();
    const _TABLE& table = *request_.table;
    layerNames_ = DxfLayerNames(table);
    dxf_ = std::make_unique<DxfEntityOut>(DxfEntityOut{out_, table, layerNames_});
    const DxfPump pump = [this] { progress_->CheckMessage(); };

    // The first three sections are written whole: a cancel is seen once
    // they stand.
    progress_->SetMessage("HEADERを設定");
    if (DxfWriteHeader(out_, table, pump) != 1) return Failed();
    progress_->SetPos(1);
    progress_->SetMessage("TABLESを設定");
    // Every line type an entity can name gets its entry.
    const uint32_t everyLineType =
        kDxfContinuous | kDxfDot | kDxfDashDot | kDxfDivide | kDxfHidden | kDxfPhantom;
    if (DxfWriteTables(out_, everyLineType, layerNames_, pump) != 1) return Failed();
    progress_->SetPos(2);
    progress_->SetMessage("BLOCKSを設定");
    std::vector<DxfWrittenBlock> blocks;
    if (request_.blocks(*dxf_, source_, [this] { return GoOn(); }, &blocks) != 1) return Failed();
    progress_->SetPos(3);
    progress_->SetMessage("ENTITIESを設定");
    out_.Group(" 0", "SECTION");
    out_.Group(" 2", "ENTITIES");
    if (!out_.ok()) return Failed();
    progress_->SetPos(4);

    progress_->SetMessage("複合図形を設定");
    if (!DxfWriteInserts(*dxf_, blocks, [this] { return GoOn(); })) return Failed();
    progress_->SetPos(5);

    progress_->SetMessage("シングルデータを設定");
    Counts counts;
    if (!Count(&counts)) return Failed();

    const long total = counts.points + counts.lines + counts.circles + counts.ellipses;
    progress_->SetRange(static_cast<int>(std::min<long>(total, 0x7FFFFFFF)));
    progress_->SetMessage("データを変換中");
    if (!Convert()) return Failed();
    out_.Group(" 0", "ENDSEC");
    out_.Group(" 0", "EOF");
    if (!out_.Flush()) return Failed();

    int images = 0;
    if (!source_.CountImages(&images)) return Failed();
    result_.images = images;
    result_.ellipses = dxf_->ellipses;
    result_.unwritable = dxf_->skipped;

    // A cancel pressed while the last figures went out is still honoured:
    // the pump is passed on once more, unthrottled, before the file is put
    // in place.
    ::CheckMessage();
    if (progress_->goOn == 0) return Failed();
    if (!save_.Commit()) {
        result_.reason = SaveFailureCause(save_.LastError());
        return 0;
    }
    progress_->SetMessage("変換終了");
    return 1;
}

bool Writer::Count(Counts* counts) {
    auto tally = [this](long* n) {
        return [this, n](const auto&) {
            ++*n;
            return GoOn();
        };
    };
    if (!source_.Points(tally(&counts->points)) || !source_.Lines(tally(&counts->lines)) ||
        !source_.Circles(tally(&counts->circles)) || !source_.Ellipses(tally(&counts->ellipses)))
        return false;
    progress_->SetPos(6);

    auto figures = [this, counts](int32_t lines, int32_t circles) {
        counts->lines += lines;
        counts->circles += circles;
        return GoOn();
    };
    if (!source_.Pillars([&](const PILLAR& r) { return figures(Slots(r.line_count), Slots(r.circle_count)); }) ||
        !source_.Walls([&](const WALL& r) { return figures(Slots(r.line_count), Slots(r.circle_count)); }) ||
        !source_.Openings([&](const OPEN& r) {
            return r.param.sill != 0 ? figures(Slots(r.line_count), Slots(r.circle_count)) : GoOn();
        }) ||
        !source_.Stairs([&](const STAIR& r) {
            return figures(Held(r.line_count, r.lines), Held(r.circle_count, r.circles));
        }) ||
        !source_.Bodies([&](const KUTAI& r) { return figures(Slots(r.line_count), Slots(r.circle_count)); }) ||
        !source_.MultiTexts([this](const MTEXT&) { return GoOn(); }))
        return false;
    progress_->SetPos(7);
    return true;
}

bool Writer::Convert() {
    // The bar starts again from the first figure converted.
    position_ = 0;
    DxfEntityOut& dxf = *dxf_;

    if (!source_.Points([&](const PTDT& r) { return Step([&] { Ptdt_ZemdtToDxfdt(dxf, &r); }); })) return false;

    // Lines and circles of the elements written as plain figures, after the
    // store's own; an opening without its sill shows none.
    auto lines = [&](const LINE* figures, int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            if (!Step([&] { Line_ZemdtToDxfdt(dxf, &figures[i]); })) return false;
        }
        return true;
    };
    if (!source_.Lines([&](const LINE& r) { return Step([&] { Line_ZemdtToDxfdt(dxf, &r); }); }) ||
        !source_.Pillars([&](const PILLAR& r) { return lines(r.lines, Slots(r.line_count)); }) ||
        !source_.Walls([&](const WALL& r) { return lines(r.lines, Slots(r.line_count)); }) ||
        !source_.Openings([&](const OPEN& r) { return r.param.sill == 0 || lines(r.lines, Slots(r.line_count)); }) ||
        !source_.Stairs([&](const STAIR& r) { return lines(r.lines, Held(r.line_count, r.lines)); }) ||
        !source_.Bodies([&](const KUTAI& r) { return lines(r.lines, Slots(r.line_count)); }))
        return false;

    auto circles = [&](const CIRL* figures, int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            if (!Step([&] { Cirl_ZemdtToDxfdt(dxf, &figures[i]); })) return false;
        }
        return true;
    };
    if (!source_.Circles([&](const CIRL& r) { return Step([&] { Cirl_ZemdtToDxfdt(dxf, &r); }); }) ||
        !source_.Pillars([&](const PILLAR& r) { return circles(r.circles, Slots(r.circle_count)); }) ||
        !source_.Walls([&](const WALL& r) { return circles(r.circles, Slots(r.circle_count)); }) ||
        !source_.Openings(
            [&](const OPEN& r) { return r.param.sill == 0 || circles(r.circles, Slots(r.circle_count)); }) ||
        !source_.Stairs([&](const STAIR& r) { return circles(r.circles, Held(r.circle_count, r.circles)); }) ||
        !source_.Bodies([&](const KUTAI& r) { return circles(r.circles, Slots(r.circle_count)); }))
        return false;

    // Ellipses move the bar but write nothing: DXF gets none of them.
    if (!source_.Ellipses([&](const DAEN& r) { return Step([&] { Daen_ZemdtToDxfdt(dxf, &r); }); })) return false;

    // Texts are not in the bar's range.
    if (!source_.Texts([&](const S_WORD& r) {
            if (!GoOn()) return false;
            if (!Decorated(r)) Word_ZemdtToDxfdt(dxf, &r);
            return out_.ok();
        }))
        return false;
    // Every line of a multi-line text, as a text of its own: these get no
    // block, whatever their decoration.
    const CMtextList mtexts;
    return source_.MultiTexts([&](const MTEXT& r) {
        const int n = mtexts.GetLineno(&r);
        for (int j = 0; j < n; ++j) {
            if (!GoOn()) return false;
            S_WORD line{};
            if (mtexts.GetStext(&r, j, &line) == 1) Word_ZemdtToDxfdt(dxf, &line);
            if (!out_.ok()) return false;
        }
        return true;
    });
}

}  // namespace

int DxfInsertRank(DxfBlockKind kind) {
    static const DxfBlockKind kOrder[] = {
        DxfBlockKind::kWord,    DxfBlockKind::kStreet,     DxfBlockKind::kArcObj,    DxfBlockKind::kSteel,
        DxfBlockKind::kSign,    DxfBlockKind::kHatch,      DxfBlockKind::kObject,    DxfBlockKind::kMeasure,
        DxfBlockKind::kSpline,  DxfBlockKind::kPoly,       DxfBlockKind::kLabel,     DxfBlockKind::kBalloon,
        DxfBlockKind::kContour, DxfBlockKind::kSurvey,     DxfBlockKind::kSection,   DxfBlockKind::kPaperFrame,
        DxfBlockKind::kRebar,   DxfBlockKind::kRebarDim,   DxfBlockKind::kRebarMark, DxfBlockKind::kClothoid,
        DxfBlockKind::kRoad,
    };
    const auto at = std::find(std::begin(kOrder), std::end(kOrder), kind);
    return static_cast<int>(at - std::begin(kOrder));
}

bool DxfWriteInserts(DxfEntityOut& dxf, const std::vector<DxfWrittenBlock>& blocks,
                     const std::function<bool()>& goOn) {
    std::vector<const DxfWrittenBlock*> placed;
    placed.reserve(blocks.size());
    for (const DxfWrittenBlock& block : blocks) {
        if (block.inserted) placed.push_back(&block);
    }
    // Within a kind the blocks keep the order they were written in, which
    // is their lists' order.
    std::stable_sort(placed.begin(), placed.end(), [](const DxfWrittenBlock* a, const DxfWrittenBlock* b) {
        return DxfInsertRank(a->kind) < DxfInsertRank(b->kind);
    });
    std::string entity;
    for (const DxfWrittenBlock* block : placed) {
        if (goOn && !goOn()) return false;
        const DxfInsertPlacement at = block->placement.value_or(DxfInsertPlacement{block->base});
        const DPT point = at.point;
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            ++dxf.skipped;
            continue;
        }
        entity.assign(" 0\r\nINSERT\r\n 8\r\n0\r\n 2\r\n");
        entity.append(block->name).append("\r\n 10\r\n").append(Fixed(point.x));
        entity.append("\r\n 20\r\n").append(Fixed(point.y)).append("\r\n");
        // A placed object's INSERT has always been written without its z.
        if (block->kind != DxfBlockKind::kObject) entity.append(" 30\r\n0.0\r\n");
        // Scales and turn, where they are not 1 and 0, to more places than
        // a coordinate: an error in them grows with the distance from the
        // base point.
        if (at.x_scale != 1) entity.append(" 41\r\n").append(Precise(at.x_scale)).append("\r\n");
        if (at.y_scale != 1) entity.append(" 42\r\n").append(Precise(at.y_scale)).append("\r\n");
        if (at.angle != 0) entity.append(" 50\r\n").append(Precise(at.angle * 180 / kDxfPi)).append("\r\n");
        if (!dxf.out.Put(entity)) return false;
    }
    return dxf.out.ok();
}

int DxfWriteDrawing(const DxfWriteRequest& request, DxfWriteResult* result) {
    DxfWriteResult ignored;
    if (result == nullptr) result = &ignored;
    *result = DxfWriteResult{};
    if (request.source == nullptr || request.table == nullptr || !request.blocks) {
        result->reason = "DXFファイルを書き込めません。";
        return 0;
    }
    if (request.dxfPath == nullptr || request.dxfPath[0] == '\0') {
        result->reason = "DXFファイルの名前がありません。";
        return 0;
    }
    Writer writer(request, result);
    return writer.Run();
}

}  // namespace dxfport

namespace {

const char kConverting[] = "別の変換を実行中です。";

// Both forms are the one writer over their source: the loaded drawing's
// lists, or a saved 5.0 file read through its checked sections.
int Write(dxfport::DxfDrawingSource& source, const char* dxfPath, const char* shownPath, _TABLE* table,
          std::string* reason, CDxfPort::LeftOut* leftOut) {
    dxfport::DxfWriteRequest request;
    request.source = &source;
    request.dxfPath = dxfPath;
    request.shownPath = shownPath;
    request.table = table;
    request.buffer = CDxfPort::b_dxf;
    request.capacity = sizeof CDxfPort::b_dxf;
    request.blocks = dxfport::DxfWriteBlocks;
    dxfport::DxfWriteResult result;
    const int written = dxfport::DxfWriteDrawing(request, &result);
    *reason = result.reason;
    *leftOut = CDxfPort::LeftOut{result.ellipses, result.images, result.unwritable};
    return written;
}

}  // namespace

int CDxfPort::WriteFile(const char* dxfPath) {
    Conversion conversion;
    if (!conversion.Held()) {
        reason_ = kConverting;
        return 0;
    }
    const std::unique_ptr<dxfport::DxfDrawingSource> source = dxfport::DxfLoadedDrawing();
    return Write(*source, dxfPath, dxfPath, b_tbl, &reason_, &left_out_);
}

int CDxfPort::WriteFile(const char* zemPath, const char* dxfPath) {
    Conversion conversion;
    if (!conversion.Held()) {
        reason_ = kConverting;
        return 0;
    }
    const std::unique_ptr<dxfport::DxfDrawingSource> source =
        dxfport::DxfSavedDrawing(zemPath != nullptr ? zemPath : "");
    // The window shows the drawing being converted.
    return Write(*source, dxfPath, zemPath, b_tbl, &reason_, &left_out_);
}
