// The transformed copy of the work buffer's single figures: block 2 of every
// page rebuilt from block 1, page by page through the spill file, with the
// ids block 2 had.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "copy_fixture.h"
#include "singleset/paged_section.h"

namespace copy_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One single-figure kind with its page buffer and paging family.
struct Kind {
    const char* name;
    int index;
    size_t size;
    char* (*page)();
    int (Copier::*top)();
    int (Copier::*next)();
    int (Copier::*save)();
    int (Copier::*eof)();
};

const Kind kKinds[kWorkKinds] = {
    {"points", 0, sizeof(PTDT), [] { return reinterpret_cast<char*>(CWorkList::data.ptdt); }, &Copier::TopPoint,
     &Copier::NextPoint, &Copier::SavePoint, &Copier::EofPoint},
    {"lines", 1, sizeof(LINE), [] { return reinterpret_cast<char*>(CWorkList::data.line); }, &Copier::TopLine,
     &Copier::NextLine, &Copier::SaveLine, &Copier::EofLine},
    {"circles", 2, sizeof(CIRL), [] { return reinterpret_cast<char*>(CWorkList::data.cirl); }, &Copier::TopCircle,
     &Copier::NextCircle, &Copier::SaveCircle, &Copier::EofCircle},
    {"ellipses", 3, sizeof(DAEN), [] { return reinterpret_cast<char*>(CWorkList::data.daen); }, &Copier::TopEllipse,
     &Copier::NextEllipse, &Copier::SaveEllipse, &Copier::EofEllipse},
    {"texts", 4, sizeof(S_WORD), [] { return reinterpret_cast<char*>(CWorkList::data.word); }, &Copier::TopWord,
     &Copier::NextWord, &Copier::SaveWord, &Copier::EofWord},
};

// Block-1 record j of a kind: distinct bytes, the header's group and layer
// valid, positions and angles plain numbers.
std::vector<char> Original(const Kind& k, long j) {
    std::vector<char> bytes(k.size);
    for (size_t b = 0; b < k.size; ++b) bytes[b] = static_cast<char>((j * 7 + b * 13 + k.index) & 0x7F);
    const int32_t id = 1000 + static_cast<int32_t>(j);
    std::memcpy(bytes.data(), &id, sizeof id);
    const int16_t group = 1;
    const int16_t layer = 1;
    const size_t g = k.index == 4 ? offsetof(H_WRD, group) : offsetof(H_FIG, group);
    const size_t l = k.index == 4 ? offsetof(H_WRD, layer) : offsetof(H_FIG, layer);
    std::memcpy(bytes.data() + g, &group, sizeof group);
    std::memcpy(bytes.data() + l, &layer, sizeof layer);
    const size_t first = k.index == 4 ? offsetof(S_WORD, c1) : sizeof(H_FIG);
    const size_t doubles = k.index == 4 ? 9 : (k.size - sizeof(H_FIG)) / sizeof(double);
    for (size_t d = 0; d < doubles; ++d) {
        const double v = 1.0 + static_cast<double>(j) + 0.5 * static_cast<double>(d);
        std::memcpy(bytes.data() + first + d * sizeof(double), &v, sizeof v);
    }
    if (k.index == 4) bytes[offsetof(S_WORD, text)] = 0;
    return bytes;
}

int32_t IdOf(const char* record) {
    int32_t id;
    std::memcpy(&id, record, sizeof id);
    return id;
}

class SingleCopyTest : public CopyTest {
protected:
    // n block-1 records of a kind, block-2 ids 500000 + j, the rest of
    // block 2 rubbish; built page by page as the commands build them.
    void Build(const Kind& k, long n) {
        char* page = k.page();
        int i = 0;
        for (long j = 0; j < n; ++j) {
            if (i == kWorkHalfPage) {
                ASSERT_EQ((work.*k.save)(), 0);
                CWorkList::data.pos.count[k.index] += kWorkHalfPage;
                CWorkList::data.pos.page[k.index] += 1;
                i = 0;
            }
            const std::vector<char> one = Original(k, j);
            std::memcpy(page + i * k.size, one.data(), k.size);
            char* two = page + (i + kWorkHalfPage) * k.size;
            std::memset(two, 0x77, k.size);
            const int32_t id = 500000 + static_cast<int32_t>(j);
            std::memcpy(two, &id, sizeof id);
            ++i;
        }
        if (i > 0) {
            ASSERT_EQ((work.*k.save)(), 0);
            CWorkList::data.pos.count[k.index] += i;
        }
        ASSERT_NE((work.*k.eof)(), CWorkList::kPagingFailed);
    }

    // Every record pair of a kind, read from the start.
    void Walk(const Kind& k, const std::function<void(long, const char*, const char*)>& visit) {
        const long n = CWorkList::data.pos.count[k.index];
        if (n == 0) return;
        ASSERT_EQ((work.*k.top)(), 1);
        char* page = k.page();
        int i = 0;
        for (long j = 0; j < n; ++j) {
            if (i == kWorkHalfPage) i = (work.*k.next)();
            visit(j, page + i * k.size, page + (i + kWorkHalfPage) * k.size);
            ++i;
        }
    }
};

// Block 1 moved as the plain drag moves it, by this test's own reading of
// the record: every position double shifted.
std::vector<char> Moved(const Kind& k, std::vector<char> r, double dx, double dy) {
    auto shift = [&](size_t at) {
        DPT p;
        std::memcpy(&p, r.data() + at, sizeof p);
        p.x += dx;
        p.y += dy;
        std::memcpy(r.data() + at, &p, sizeof p);
    };
    switch (k.index) {
        case 1:
            shift(offsetof(LINE, x1));
            shift(offsetof(LINE, x2));
            break;
        case 4:
            for (size_t c : {offsetof(S_WORD, c1), offsetof(S_WORD, c2), offsetof(S_WORD, c3), offsetof(S_WORD, c4)})
                shift(c);
            break;
        default:
            shift(sizeof(H_FIG));  // x, y of a point, circle or ellipse
            break;
    }
    return r;
}

// Pages exchanged at 100 records, a spilled kind (more than half of its
// 400-record area) walked through its file pages; an empty kind untouched.
TEST_F(SingleCopyTest, APlainMoveRebuildsEveryPageOfBlockTwoWithItsIds) {
    const long counts[kWorkKinds] = {0, 100, 101, 450, 3};
    for (const Kind& k : kKinds) Build(k, counts[k.index]);
    // Two steps: the first one's offsets do not stay.
    ASSERT_EQ(DrawDataAccess::RenewWrkList(work, 7.0, 7.0), 1);
    ASSERT_EQ(DrawDataAccess::RenewWrkList(work, 2.5, -1.5), 1);
    for (const Kind& k : kKinds) {
        long seen = 0;
        Walk(k, [&](long j, const char* one, const char* two) {
            ++seen;
            const std::vector<char> original = Original(k, j);
            ASSERT_EQ(std::memcmp(one, original.data(), k.size), 0) << k.name << " " << j;
            std::vector<char> want = Moved(k, original, 2.5, -1.5);
            const int32_t id = 500000 + static_cast<int32_t>(j);
            std::memcpy(want.data(), &id, sizeof id);
            ASSERT_EQ(std::memcmp(two, want.data(), k.size), 0) << k.name << " " << j;
        });
        EXPECT_EQ(seen, counts[k.index]) << k.name;
    }
}

TEST_F(SingleCopyTest, TheFullTransformOfASpilledKindReachesEveryFilePage) {
    Build(kKinds[1], 450);
    DPT base{0, 0};
    ASSERT_EQ(DrawDataAccess::RenewWrkList(work, &base, 2, 3, 2.0, 2.0, 0.0, 1.0, 0.0), 1);
    Walk(kKinds[1], [&](long j, const char* one, const char* two) {
        const LINE& a = *reinterpret_cast<const LINE*>(one);
        const LINE& b = *reinterpret_cast<const LINE*>(two);
        ASSERT_EQ(IdOf(two), 500000 + j);
        ASSERT_DOUBLE_EQ(b.x1, (a.x1 + 1.0) * 2.0) << j;
        ASSERT_DOUBLE_EQ(b.y2, a.y2 * 2.0) << j;
        ASSERT_EQ(+b.header.group, 2);
        ASSERT_EQ(+b.header.layer, 3);
    });
}

// Hand-computed turns about the base point (5, 0).
TEST_F(SingleCopyTest, TurnedFiguresTakeTheirAnglesFromTheTurnedFigure) {
    LINE right{};
    right.x1 = 5;
    right.x2 = 15;
    LINE left = right;
    left.x1 = 15;
    left.x2 = 5;
    CIRL arc{};
    arc.x = 5;
    arc.radius = 2;
    arc.start = kPi / 2;
    arc.end = kPi;
    DAEN ellipse{};
    ellipse.x = 7;
    ellipse.axis_x = 4;
    ellipse.axis_y = 2;
    ellipse.tilt = 0.25;
    S_WORD text{};
    text.c1 = DPT{5, 1};
    text.c2 = DPT{6, 1};
    text.c4 = DPT{5, 0};
    text.angle = 0.5;
    auto lay = [&](const Kind& k, const void* record, int n) {
        for (int i = 0; i < n; ++i) std::memcpy(k.page() + i * k.size, record, k.size);
        CWorkList::data.pos.count[k.index] = n;
        ASSERT_EQ((work.*k.save)(), 0);
    };
    lay(kKinds[1], &right, 1);
    std::memcpy(kKinds[1].page() + kKinds[1].size, &left, sizeof left);  // a second line
    CWorkList::data.pos.count[1] = 2;
    ASSERT_EQ(work.SaveLine(), 0);
    lay(kKinds[2], &arc, 1);
    lay(kKinds[3], &ellipse, 1);
    lay(kKinds[4], &text, 1);

    struct Turn {
        double angle;
        bool turned;
    };
    for (const Turn t : {Turn{kPi / 2, true}, Turn{0.0, false}, Turn{2 * kPi, false}}) {
        DPT base{5, 0};
        ASSERT_EQ(DrawDataAccess::RenewWrkList(work, &base, -1, -1, 1.0, 1.0, t.angle, 0.0, 0.0), 1);
        ASSERT_EQ(work.TopWorkList(), 1);
        const LINE& l0 = CWorkList::data.line[kWorkHalfPage];
        const LINE& l1 = CWorkList::data.line[kWorkHalfPage + 1];
        const CIRL& c = CWorkList::data.cirl[kWorkHalfPage];
        const DAEN& e = CWorkList::data.daen[kWorkHalfPage];
        const S_WORD& w = CWorkList::data.word[kWorkHalfPage];
        // The ellipse's tilt takes the angle even when nothing is turned.
        EXPECT_DOUBLE_EQ(e.tilt, 0.25 + t.angle) << t.angle;
        if (!t.turned) {
            EXPECT_EQ(+l0.x1, 5.0) << t.angle;
            EXPECT_EQ(+l0.y2, 0.0) << t.angle;
            EXPECT_EQ(+l0.angle, 0.0) << t.angle;
            EXPECT_EQ(+l1.angle, 0.0) << t.angle;
            EXPECT_EQ(+c.start, kPi / 2) << t.angle;
            EXPECT_EQ(+w.angle, 0.5) << t.angle;
            EXPECT_EQ(+e.x, 7.0) << t.angle;
            continue;
        }
        EXPECT_NEAR(l0.x2, 5.0, 1e-12);
        EXPECT_NEAR(l0.y2, 10.0, 1e-12);
        EXPECT_NEAR(l0.angle, kPi / 2, 1e-12);
        // A line and its reverse point opposite ways after the turn.
        EXPECT_NEAR(l1.angle, -kPi / 2, 1e-12);
        EXPECT_NEAR(c.start, kPi, 1e-12);
        EXPECT_NEAR(c.end, -kPi / 2, 1e-12);
        EXPECT_NEAR(e.x, 5.0, 1e-12);
        EXPECT_NEAR(e.y, 2.0, 1e-12);
        EXPECT_DOUBLE_EQ(w.angle, 0.5 + kPi / 2);
        EXPECT_NEAR(w.c2.x, 4.0, 1e-12);
        EXPECT_NEAR(w.c2.y, 1.0, 1e-12);
    }

    // A half turn about an arc's own centre: the angles atan2 gives.
    DPT centre{5, 0};
    ASSERT_EQ(DrawDataAccess::RenewWrkList(work, &centre, -1, -1, 1.0, 1.0, kPi, 0.0, 0.0), 1);
    ASSERT_EQ(work.TopWorkList(), 1);
    EXPECT_NEAR(CWorkList::data.cirl[kWorkHalfPage].start, -kPi / 2, 1e-12);
    EXPECT_NEAR(CWorkList::data.cirl[kWorkHalfPage].end, 0.0, 1e-12);
}

TEST_F(SingleCopyTest, OnlyAValidGroupOrLayerIsGiven) {
    Build(kKinds[0], 2);
    Build(kKinds[4], 2);
    DPT base{0, 0};
    struct Case {
        int group;
        int layer;
        int want_group;
        int want_layer;
    };
    for (const Case c : {Case{-1, -1, 1, 1}, Case{kGroups, kLayers, 1, 1}, Case{3, 0, 3, 0}}) {
        ASSERT_EQ(DrawDataAccess::RenewWrkList(work, &base, c.group, c.layer, 1.0, 1.0, 0.0, 0.0, 0.0), 1);
        ASSERT_EQ(work.TopWorkList(), 1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(+CWorkList::data.ptdt[kWorkHalfPage + i].header.group, c.want_group);
            EXPECT_EQ(+CWorkList::data.ptdt[kWorkHalfPage + i].header.layer, c.want_layer);
            EXPECT_EQ(+CWorkList::data.word[kWorkHalfPage + i].header.group, c.want_group);
            EXPECT_EQ(+CWorkList::data.word[kWorkHalfPage + i].header.layer, c.want_layer);
        }
    }
}

// A spilled kind whose spill file can no longer be opened: both forms say
// so instead of answering 1 over a copy they could not make.
TEST_F(SingleCopyTest, AFailedPageExchangeIsReported) {
    Build(kKinds[0], 450);
    std::string spill;
    ASSERT_TRUE(pagedsection::SpillPath(CWorkList::Name, "ptdt", &spill));
    ASSERT_TRUE(std::filesystem::remove(spill));
    std::filesystem::create_directory(spill);  // in the way of the file
    DPT base{0, 0};
    EXPECT_EQ(DrawDataAccess::RenewWrkList(work, 1.0, 1.0), CWorkList::kPagingFailed);
    EXPECT_EQ(DrawDataAccess::RenewWrkList(work, &base, -1, -1, 1.0, 1.0, 0.5, 1.0, 1.0), CWorkList::kPagingFailed);
    std::filesystem::remove(spill);
}

}  // namespace

}  // namespace copy_test
