// Test support for the commit, the renewal and the removals: the take
// cases' drawing (store and display list mapped) and element builders,
// with the drawing's lists the real ones (empty at the start of a case and
// emptied after it), and block 2 filled directly from records.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "take_rect_fixture.h"

class CommitWork : public TakeWork {
public:
    using CDisplayList::TopDisplayList;
    using CWorkList::GetFirstPt1;
    using CWorkList::GetFirstPt2;
    using CWorkList::RemoveDataFromList;
    using CWorkList::RemoveObjData;
    using CWorkList::RemoveObjData2;
    using CWorkList::RemoveSngData;
    using CWorkList::RemoveSngData2;
    using CWorkList::RenewSelectedData;
    using CWorkList::SaveDataToDspList;
    using CWorkList::SaveDataToList;
    using CWorkList::SetSaveNo;

    int StoreGet(int kind, int32_t i, void* out) {
        switch (kind) {
            case 0: return CSingleList::GetPoint(i, static_cast<PTDT*>(out));
            case 1: return CSingleList::GetLine(i, static_cast<LINE*>(out));
            case 2: return CSingleList::GetCircle(i, static_cast<CIRL*>(out));
            case 3: return CSingleList::GetEllipse(i, static_cast<DAEN*>(out));
            default: return CSingleList::GetWord(i, static_cast<S_WORD*>(out));
        }
    }
    int StoreSave(int kind, int n, void* records) {
        switch (kind) {
            case 0: return CSingleList::SavePoint(n, static_cast<PTDT*>(records));
            case 1: return CSingleList::SaveLine(n, static_cast<LINE*>(records));
            case 2: return CSingleList::SaveCircle(n, static_cast<CIRL*>(records));
            case 3: return CSingleList::SaveEllipse(n, static_cast<DAEN*>(records));
            default: return CSingleList::SaveWord(n, static_cast<S_WORD*>(records));
        }
    }
    int StoreEof(int kind) {
        switch (kind) {
            case 0: return CSingleList::EofPoint();
            case 1: return CSingleList::EofLine();
            case 2: return CSingleList::EofCircle();
            case 3: return CSingleList::EofEllipse();
            default: return CSingleList::EofWord();
        }
    }
};

// A figure of kind `kind` (0 point ... 4 text) of group 0 near (x, y), as
// bytes.
inline std::vector<char> FigureAt(int kind, double x, double y) {
    std::vector<char> out(kWorkRecordSize[kind]);
    switch (kind) {
        case 0: {
            const PTDT r = Pt(0, x, y);
            std::memcpy(out.data(), &r, sizeof r);
            break;
        }
        case 1: {
            const LINE r = Ln(0, x, y, x + 1, y);
            std::memcpy(out.data(), &r, sizeof r);
            break;
        }
        case 2: {
            const CIRL r = Ci(0, x, y, 1);
            std::memcpy(out.data(), &r, sizeof r);
            break;
        }
        case 3: {
            const DAEN r = El(0, x, y, 2, 1);
            std::memcpy(out.data(), &r, sizeof r);
            break;
        }
        default: {
            const S_WORD r = Tx(0, x, y, 2, 1);
            std::memcpy(out.data(), &r, sizeof r);
            break;
        }
    }
    return out;
}
inline int32_t IdOf(const char* record) {
    int32_t id;
    std::memcpy(&id, record, sizeof id);
    return id;
}

class CommitFixture : public TakeRectFixture {
protected:
    void SetUp() override {
        TakeRectFixture::SetUp();
        FreeLists();
    }
    void TearDown() override {
        ForgetBlockTwo();
        FreeLists();
        TakeRectFixture::TearDown();
    }

    // The store's kind filled from empty with the given records.
    void FillStore(int kind, const std::vector<std::vector<char>>& records) {
        CSingleList::data.pos.count[kind] = 0;
        CSingleList::data.pos.page[kind] = CSingleList::data.pos.window[kind] = 0;
        for (size_t from = 0; from < records.size(); from += 100) {
            const size_t n = std::min<size_t>(100, records.size() - from);
            std::vector<char> batch;
            for (size_t k = 0; k < n; ++k)
                batch.insert(batch.end(), records[from + k].begin(), records[from + k].end());
            commit.StoreSave(kind, static_cast<int>(n), batch.data());
            CSingleList::data.pos.page[kind] = static_cast<int16_t>(CSingleList::data.pos.page[kind] + 1);
        }
        CSingleList::data.pos.count[kind] = static_cast<int32_t>(records.size());
        commit.StoreEof(kind);
    }
    // Both blocks of a buffer kind built from empty: block 1 `one[j]`,
    // block 2 `two[j]`.
    void FillBuffer(int kind, const std::vector<std::vector<char>>& one, const std::vector<std::vector<char>>& two) {
        CWorkList::data.pos.count[kind] = 0;
        CWorkList::data.pos.page[kind] = CWorkList::data.pos.window[kind] = 0;
        const size_t size = kWorkRecordSize[kind];
        int i = 0;
        for (size_t j = 0; j < one.size(); ++j) {
            if (i == 100) {
                ASSERT_EQ(commit.SaveOf(kind), 0);
                CWorkList::data.pos.count[kind] += 100;
                CWorkList::data.pos.page[kind] += 1;
                i = 0;
            }
            std::memcpy(Entry(kind, i), one[j].data(), size);
            std::memcpy(Entry(kind, i + 100), two[j].data(), size);
            ++i;
        }
        if (i > 0) {
            ASSERT_EQ(commit.SaveOf(kind), 0);
            CWorkList::data.pos.count[kind] += i;
        }
        ASSERT_NE(commit.EofOf(kind), TestWork::kPagingFailed);
    }

    static void FreeLists() {
        CStreetList().FreeMemory();
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        CArcObjList().FreeMemory();
        COpenwallList().FreeMemory();
        CSteelList().FreeMemory();
        CSignList().FreeMemory();
        CHatchingList().FreeMemory();
        CObjectList().FreeMemory();
        CStairList().FreeMemory();
        CKutaiList().FreeMemory();
        CMtextList().FreeMemory();
        CMeasureList().FreeMemory();
        CBitmapList().FreeMemory();
        CSplineList().FreeMemory();
        CPolyList().FreeMemory();
        CLabelList().FreeMemory();
        CBalloonList().FreeMemory();
        CIsoLineList().FreeMemory();
        CSurveyPtList().FreeMemory();
        CCrossList().FreeMemory();
        CSheetFrameList().FreeMemory();
        CRebarList().FreeMemory();
        CRebarDimList().FreeMemory();
        CRebarMarkList().FreeMemory();
        CClosoidList().FreeMemory();
        CRouteList().FreeMemory();
    }

    // Block 2 (and block 1, the same records) of every kind set to the
    // records of `d`: slots without arrays of their own, pointing at the
    // case's arrays, forgotten again before the buffer is released.
    void FillBlocks(Lists& d) {
        OBJ_NO want{};
        const auto count = [&](int kind) -> long {
            switch (kind) {
                case kObjStreet: return static_cast<long>(d.grids.size());
                case kObjWall: return static_cast<long>(d.walls.size());
                case kObjPillar: return static_cast<long>(d.pillars.size());
                case kObjArcObj: return static_cast<long>(d.arcs.size());
                case kObjOpen: return static_cast<long>(d.openings.size());
                case kObjSteel: return static_cast<long>(d.steels.size());
                case kObjSign: return static_cast<long>(d.signs.size());
                case kObjHatch: return static_cast<long>(d.hatchings.size());
                case kObjObject: return static_cast<long>(d.blocks.size());
                case kObjLink: return static_cast<long>(d.links.size());
                case kObjStair: return static_cast<long>(d.stairs.size());
                case kObjKutai: return static_cast<long>(d.bodies.size());
                case kObjMeasure: return static_cast<long>(d.measures.size());
                case kObjPoly: return static_cast<long>(d.polylines.size());
                case kObjSpline: return static_cast<long>(d.splines.size());
                case kObjLabel: return static_cast<long>(d.labels.size());
                case kObjBalloon: return static_cast<long>(d.balloons.size());
                case kObjContour: return static_cast<long>(d.contours.size());
                case kObjSurvey: return static_cast<long>(d.surveys.size());
                case kObjSection: return static_cast<long>(d.sections.size());
                case kObjFrame: return static_cast<long>(d.frames.size());
                case kObjRebar: return static_cast<long>(d.bars.size());
                case kObjRebarDim: return static_cast<long>(d.barDims.size());
                case kObjRebarMark: return static_cast<long>(d.barMarks.size());
                case kObjClosoid: return static_cast<long>(d.clothoids.size());
                case kObjRoad: return static_cast<long>(d.roads.size());
                default: return 0;
            }
        };
        for (int k = 0; k < kObjKinds; ++k) want.no[k] = static_cast<int32_t>(count(k));
        ASSERT_EQ(take.AllocateObjMemory(&want), 1);
        Put(kObjStreet, d.grids);
        Put(kObjWall, d.walls);
        Put(kObjPillar, d.pillars);
        Put(kObjArcObj, d.arcs);
        Put(kObjOpen, d.openings);
        Put(kObjSteel, d.steels);
        Put(kObjSign, d.signs);
        Put(kObjHatch, d.hatchings);
        Put(kObjObject, d.blocks);
        Put(kObjLink, d.links);
        Put(kObjStair, d.stairs);
        Put(kObjKutai, d.bodies);
        Put(kObjMeasure, d.measures);
        Put(kObjPoly, d.polylines);
        Put(kObjSpline, d.splines);
        Put(kObjLabel, d.labels);
        Put(kObjBalloon, d.balloons);
        Put(kObjContour, d.contours);
        Put(kObjSurvey, d.surveys);
        Put(kObjSection, d.sections);
        Put(kObjFrame, d.frames);
        Put(kObjRebar, d.bars);
        Put(kObjRebarDim, d.barDims);
        Put(kObjRebarMark, d.barMarks);
        Put(kObjClosoid, d.clothoids);
        Put(kObjRoad, d.roads);
        borrowed_ = true;
    }

    // The slots filled by FillBlocks point at the case's arrays: they are
    // cleared so that the release frees nothing of the case's.
    void ForgetBlockTwo() {
        if (!borrowed_) return;
        for (int k = 0; k < kObjKinds; ++k) {
            for (void* block : {CWorkList::obj.blk1[k], CWorkList::obj.blk2[k]}) {
                if (block != nullptr) std::memset(block, 0, WorkObjRecordSize(k) * TestWork::SlotsOf(k, 1));
            }
            CWorkList::obj.num[k] = 0;
        }
        borrowed_ = false;
    }

    // Block 1 and block 2 holding copies of the drawing's elements of each
    // kind at the indices given (their arrays the drawing's own, forgotten
    // again like FillBlocks' slots).
    void HoldDrawing(const std::vector<std::pair<int, std::vector<long>>>& held) {
        OBJ_NO want{};
        for (const auto& [kind, indices] : held) want.no[kind] = static_cast<int32_t>(indices.size());
        ASSERT_EQ(take.AllocateObjMemory(&want), 1);
        for (const auto& [kind, indices] : held) {
            const workset_internal::DrawingList list = workset_internal::ListOf(kind);
            const size_t size = WorkObjRecordSize(kind);
            for (size_t k = 0; k < indices.size(); ++k) {
                ASSERT_LT(indices[k], list.count);
                for (void* block : {CWorkList::obj.blk1[kind], CWorkList::obj.blk2[kind]})
                    std::memcpy(static_cast<char*>(block) + k * size, list.data + indices[k] * size, size);
            }
            CWorkList::obj.num[kind] = static_cast<int32_t>(indices.size());
        }
        borrowed_ = true;
    }
    void HoldDrawing(int kind, const std::vector<long>& indices) { HoldDrawing({{kind, indices}}); }
    // The record id, or the first figure id, or the placement number, of
    // the drawing's element i: what tells two elements of a kind apart.
    static int32_t IdentityOf(int kind, long i) {
        const workset_internal::DrawingList list = workset_internal::ListOf(kind);
        const char* r = list.data + i * WorkObjRecordSize(kind);
        switch (kind) {
            case kObjStreet: return reinterpret_cast<const STREET*>(r)->lines[0].header.id;
            case kObjWall: return reinterpret_cast<const WALL*>(r)->lines[0].header.id;
            case kObjPillar: return reinterpret_cast<const PILLAR*>(r)->lines[0].header.id;
            case kObjArcObj: return reinterpret_cast<const ARCOBJ*>(r)->lines[0].header.id;
            case kObjOpen: return reinterpret_cast<const OPEN*>(r)->lines[0].header.id;
            case kObjSteel: return reinterpret_cast<const STEEL*>(r)->lines[0].header.id;
            case kObjSign: return reinterpret_cast<const SIGN*>(r)->lines[0].header.id;
            case kObjHatch: return reinterpret_cast<const HATCH*>(r)->lines[0].header.id;
            case kObjObject: return reinterpret_cast<const OBJECT*>(r)->head.obj_no;
            case kObjStair: return reinterpret_cast<const STAIR*>(r)->lines[0].header.id;
            case kObjKutai: return reinterpret_cast<const KUTAI*>(r)->lines[0].header.id;
            case kObjMeasure: return reinterpret_cast<const MEASURE*>(r)->lines[0].header.id;
            default: return IdOf(r);
        }
    }

    // Grids given parameters their list accepts (origin (3, 3)), pillars a
    // material drawn by its outline.
    static void Committable(Lists& d) {
        for (STREET& g : d.grids) {
            g.param.origin = DPT{3, 3};
            g.param.x_pitch_count = g.param.y_pitch_count = 1;
            g.param.x_side = g.param.y_side = 956;
            g.param.x_pitches[0] = g.param.y_pitches[0] = 1;
        }
        for (PILLAR& p : d.pillars) std::strcpy(p.param.material, "木造化粧材");
    }

    // Two elements of `kind` alike in every figure, committed into the
    // emptied lists (so they differ only in their ids); the buffer is
    // forgotten afterwards. Grids get parameters their list accepts,
    // pillars a material drawn by its outline, placed blocks a master of
    // the drawing.
    void CommitTwins(int kind) {
        ForgetBlockTwo();
        FreeLists();
        Lists d;
        Add(d, kind, Line(0, 2, 2, 8, 8));
        Add(d, kind, Line(0, 2, 2, 8, 8));
        Committable(d);
        if (kind == kObjObject) {
            OBJECT m = d.blocks[0];
            ASSERT_EQ(CObjectList().AddMaster(&m), 1);
            for (LINK& l : d.links) {
                l.head.reg_no = m.head.reg_no;
                l.head.obj_no = 0;  // new placements: the block list numbers them
                l.head.x_scale = l.head.y_scale = 1;
            }
        }
        FillBlocks(d);
        ASSERT_EQ(commit.SaveDataToList(), 1);
        ForgetBlockTwo();
        ASSERT_EQ(workset_internal::ListOf(kind).count, 2) << kind;
    }

    // Two hatchings of one circle, each with its own pattern line across
    // the rectangle, committed into the emptied lists; their boundaries then
    // carry the same circle id, as a copied hatching keeps its original's.
    void CommitHatchingsOfOneCircle() {
        ForgetBlockTwo();
        FreeLists();
        Lists d;
        Add(d, kObjHatch, Line(0, 2, 2, 8, 8));
        Add(d, kObjHatch, Line(0, 3, 2, 9, 8));
        for (HATCH& h : d.hatchings) {
            h.boundary_circle_count = 1;
            h.boundary_circles = Keep(std::vector<CIRL>{Circle(0, 5, 5, 4)});
        }
        FillBlocks(d);
        ASSERT_EQ(commit.SaveDataToList(), 1);
        ForgetBlockTwo();
        ASSERT_EQ(+CHatchingList::No, 2);
        for (long i = 0; i < 2; ++i) CHatchingList::data[i].boundary_circles[0].header.id = 4242;
    }

    CommitWork commit;

private:
    template <typename T>
    void Put(int kind, const std::vector<T>& records) {
        if (records.empty()) return;
        std::memcpy(CWorkList::obj.blk1[kind], records.data(), records.size() * sizeof(T));
        std::memcpy(CWorkList::obj.blk2[kind], records.data(), records.size() * sizeof(T));
        CWorkList::obj.num[kind] = static_cast<int32_t>(records.size());
    }

    bool borrowed_ = false;
};
