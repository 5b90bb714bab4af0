// One element of each kind whose text the text change and the text move
// reach, made through its list with a single text "OLD" of 10 x 5 mm from
// base (0, 0) (window 210-220, 143.5-148.5 at rate 1), and that text read
// back from the list.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrossList/CrossList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "balloonset/balloonset.h"
#include "gridset/gridset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "records/text_item.h"
#include "signset/signset.h"

namespace owner_scene {

// Corners run clockwise from the top left: c1 (0, 5), c2 (10, 5), c3 (10, 0), c4 (0, 0), so c4 is
// the base and height and width agree with the box. The record starts zeroed, which leaves the
// angle and the header id at 0.
inline S_WORD Old() {
    S_WORD t{};
    t.c1 = DPT{0, 5};
    t.c2 = DPT{10, 5};
    t.c3 = DPT{10, 0};
    t.c4 = DPT{0, 0};
    t.height = 5;
    t.width = 10;
    t.header.colour = 0x00ff00;
    std::strcpy(t.text, "OLD");
    return t;
}
inline TEXT OldItem() {
    const S_WORD w = Old();
    TEXT t;
    // Copies the leading bytes of the record, so TEXT has to share S_WORD's layout from the start
    // and be no larger; a bigger TEXT would read past w.
    std::memcpy(&t, &w, sizeof t);
    return t;
}
inline S_WORD FromItem(const TEXT& item) {
    // Zeroed first because the copy fills just sizeof(TEXT) bytes; whatever S_WORD holds beyond
    // that stays 0.
    S_WORD w{};
    std::memcpy(&w, &item, sizeof item);
    return w;
}

// Plain function pointers, so the entries can be free functions or captureless lambdas. The lists
// are static and outlive a test: call free before the next put, since the getters want exactly one
// element and give a zero record at a count of 2.
struct Owner {
    const char* name;
    void (*put)();
    S_WORD (*text)();  // the element's text; a zero record when there is none
    void (*free)();
};

// The put functions return void because ASSERT_EQ needs it. A failed assertion leaves only this
// function and the caller runs on, where text() may then give a zero record.
inline void PutLabel() {
    LABEL l{};
    l.text = Old();
    ASSERT_EQ(CLabelList().MakeLabel(&l), 1);
}
inline void PutBalloon() {
    BALLOON b{};
    b.text = Old();
    ASSERT_EQ(CBalloonList().MakeBalloon(&b), 1);
}
inline void PutMeasure() {
    MEASURE m{};
    m.kind = 500;
    m.text_count = 1;
    m.texts[0] = OldItem();
    ASSERT_EQ(CMeasureList().MakeMeasure(&m), 1);
}
inline void PutSign() {
    B_SIGN param{};
    TEXT item = OldItem();
    // Two empty count and pointer pairs, then the one text.
    ASSERT_EQ(CSignList().MakeArcSign(&param, 0, nullptr, 0, nullptr, 1, &item), 1);
}
inline void PutRebarDim() {
    RCBMSR m{};
    m.text_count = 1;
    m.texts[0] = OldItem();
    ASSERT_EQ(CRebarDimList().MakeRcbmsr(&m), 1);
}
inline void PutRebarMark() {
    RCBSIGN s{};
    s.text_count = 1;
    s.texts[0] = OldItem();
    ASSERT_EQ(CRebarMarkList().MakeRcbsign(&s), 1);
}
inline void PutFrame() {
    // Held on the heap, not the stack, and freed on return; the getter reads the list's record,
    // not this one.
    auto f = std::make_unique<PAPER_FRAME>();
    std::memset(f.get(), 0, sizeof *f);
    f->paper_width = 420;
    f->paper_height = 297;
    f->text_count = 1;
    f->texts[0] = Old();
    ASSERT_EQ(CSheetFrameList().MakePframe(f.get()), 1);
}
// A survey of one point whose figure block holds the text.
inline void PutSurvey() {
    PT_SRV point{};
    std::strcpy(point.name, "P1");
    auto figure = std::make_unique<SRV_FIG>();
    std::memset(figure.get(), 0, sizeof *figure);
    figure->text_count = 1;
    figure->texts[0] = Old();
    SURVEY s{};
    s.head.options = 0x10;
    s.head.point_count = 1;
    // Both pointers lead to storage that ends with this function, while the getter reads
    // figures[0] later, so the list must hold its own copy.
    s.points = &point;
    s.figures = figure.get();
    ASSERT_EQ(CSurveyPtList().MakeSurvey(&s), 1);
}
// A cross-section whose main group holds the text.
inline void PutSection() {
    S_WORD text = Old();
    SECTION s{};
    s.text_count = 1;
    // Points at a local; the getter reads texts[0] after the return, so the list must not keep
    // this pointer.
    s.texts = &text;
    ASSERT_EQ(CCrossList().MakeSection(&s), 1);
}

// A grid made from its parameters far from the text's place, one of its
// texts then given the place and the text "OLD".
inline void PutGrid() {
    B_STREET param{};
    param.origin = DPT{-150, -100};
    param.mark_radius = 3;
    param.pitch_line_offset = 5;
    param.overall_line_offset = 5;
    param.x_pitch_count = 1;
    param.x_side = 956;
    param.x_pitches[0] = 40;
    param.y_pitch_count = 1;
    param.y_side = 956;
    param.y_pitches[0] = 40;
    ASSERT_EQ(CStreetList().MakeStreet(&param.origin, &param), 1);
    ASSERT_EQ(CStreetList::No, 1);
    // A reference into the list's own storage: the change below edits the stored grid directly,
    // without another MakeStreet.
    STREET& g = CStreetList::data[0];
    ASSERT_GT(g.text_count, 0);
    TEXT item = OldItem();
    // The id and kind of the generated text are kept, so the grid still owns it as the same item;
    // corners, size, colour and string come from Old().
    item.header.id = g.texts[0].header.id;
    item.header.kind = g.texts[0].header.kind;
    g.texts[0] = item;
}
// The grid's text that stands in the text's strip, wherever the list
// keeps it.
inline S_WORD GridText() {
    if (CStreetList::No != 1) return S_WORD{};
    const STREET& g = CStreetList::data[0];
    // Bounded by the array size as well as the stored count.
    for (int i = 0; i < g.text_count && i < kStreetFigures; ++i) {
        const S_WORD w = FromItem(g.texts[i]);
        // Corner 4 decides, with strict limits: the unmoved text at (0, 0) matches, one moved by
        // (20, 0) still does, one at (61, 0) does not and gives the zero record. That record also
        // has c4 at (0, 0), so tell it apart by its empty string or zero height.
        if (w.c4.x > -1 && w.c4.x < 61 && w.c4.y > -1 && w.c4.y < 6) return w;
    }
    return S_WORD{};
}

inline const std::vector<Owner>& Owners() {
    // Built once, on the first call. Each getter checks the count before touching data[0]; those
    // whose lists store TEXT go through FromItem, and the cross-section also checks text_count
    // before following its texts.
    static const std::vector<Owner> owners = {
        {"label", PutLabel, [] { return CLabelList::No == 1 ? CLabelList::data[0].text : S_WORD{}; },
         [] { CLabelList().FreeMemory(); }},
        {"balloon", PutBalloon, [] { return CBalloonList::No == 1 ? CBalloonList::data[0].text : S_WORD{}; },
         [] { CBalloonList().FreeMemory(); }},
        {"dimension", PutMeasure,
         [] { return CMeasureList::No == 1 ? FromItem(CMeasureList::data[0].texts[0]) : S_WORD{}; },
         [] { CMeasureList().FreeMemory(); }},
        {"sign", PutSign, [] { return CSignList::No == 1 ? FromItem(CSignList::data[0].texts[0]) : S_WORD{}; },
         [] { CSignList().FreeMemory(); }},
        {"bar dimension", PutRebarDim,
         [] { return CRebarDimList::No == 1 ? FromItem(CRebarDimList::data[0].texts[0]) : S_WORD{}; },
         [] { CRebarDimList().FreeMemory(); }},
        {"bar mark", PutRebarMark,
         [] { return CRebarMarkList::No == 1 ? FromItem(CRebarMarkList::data[0].texts[0]) : S_WORD{}; },
         [] { CRebarMarkList().FreeMemory(); }},
        {"paper frame", PutFrame,
         [] { return CSheetFrameList::No == 1 ? CSheetFrameList::data[0].texts[0] : S_WORD{}; },
         [] { CSheetFrameList().FreeMemory(); }},
        {"grid", PutGrid, GridText, [] { CStreetList().FreeMemory(); }},
        {"survey point", PutSurvey,
         [] { return CSurveyPtList::No == 1 ? CSurveyPtList::data[0].figures[0].texts[0] : S_WORD{}; },
         [] { CSurveyPtList().FreeMemory(); }},
        {"cross-section", PutSection,
         [] { return CCrossList::No == 1 && CCrossList::data[0].text_count == 1 ? CCrossList::data[0].texts[0] : S_WORD{}; },
         [] { CCrossList().FreeMemory(); }},
    };
    return owners;
}

}  // namespace owner_scene
