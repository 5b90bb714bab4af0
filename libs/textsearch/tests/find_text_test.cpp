// FindText over a drawing assembled in the lists' static records: one table
// over every place a text can be found, the match rule, and the cursor's
// walk from call to call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "textsearch/textsearch.h"

namespace {

// The tests build a drawing by pointing the lists' static records at vectors owned by the fixture,
// then call FindText and check the hit and the cursor it leaves. Because the lists are shared by
// the whole process, SetUp saves and empties them and TearDown restores them; the builder methods
// run in between. The lists hold raw pointers into the vectors, so a vector must not change its
// storage while a search uses it. Store makes the two paging calls public that the builder for
// single texts needs.
class Store : public CSingleList {
public:
    using CSingleList::EofWord;
    using CSingleList::SaveWord;
};

// Serves both TEXT and S_WORD. The record starts zeroed and the copy stops one byte short of the
// field, so the text stays zero-ended and a longer one is cut. A nonzero id lets a test see that
// the header reached `hit`.
template <class Rec>
Rec TextRecord(const char* text, int32_t id) {
    Rec r{};
    r.header.id = id;
    std::strncpy(r.text, text, sizeof r.text - 1);
    return r;
}

// The drawing the search runs on. Each list points at a vector of the
// fixture; SetUp and TearDown keep the lists' own records as they were.
class FindTextTest : public ::testing::Test {
public:
    void SetUp() override {
        // Frees and zeroes the store before allocating, so that nothing left by an earlier test or
        // table row shows up in this one.
        store_.FreeMemory();
        std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
        CSingleList::ClearPagingFailed();
        // The process id keeps test processes that run side by side from asking for the same name.
        const std::string name = "TextSearch." + std::to_string(getpid());
        ASSERT_EQ(store_.AllocateMemory(name.c_str(), 300, 300, 300, 300, 300), 1);
        // The grids are an array inside the static record, so their contents are saved; for the
        // other lists a count and a pointer are enough.
        saved_grids_.assign(CStreetList::data, CStreetList::data + kStreetCapacity);
        // The order must match the `nos` array in TearDown, which restores the counts by index.
        saved_no_ = {CStreetList::No, CSignList::No, CObjectList::No, CMtextList::No,
                     CMeasureList::No, CLabelList::No, CBalloonList::No, CSurveyPtList::No,
                     CSheetFrameList::No, CRebarDimList::No, CRebarMarkList::No, CRouteList::No};
        // The pointers lose their type here, so TearDown's casts depend on this exact order. Index
        // 0 is the signs, because the grids have no pointer to save.
        saved_ptr_ = {CSignList::data, CObjectList::data, CMtextList::data, CMeasureList::data,
                      CLabelList::data, CBalloonList::data, CSurveyPtList::data,
                      CSheetFrameList::data, CRebarDimList::data, CRebarMarkList::data,
                      CRouteList::data};
        // Grid() counts up from the stored text_count, so the grid elements must start at zero.
        std::memset(CStreetList::data, 0, sizeof CStreetList::data);
        // With a count of 0 a list is passed over whatever its pointer still holds.
        CStreetList::No = CSignList::No = CObjectList::No = CMtextList::No = CMeasureList::No =
            CLabelList::No = CBalloonList::No = CSurveyPtList::No = CSheetFrameList::No =
                CRebarDimList::No = CRebarMarkList::No = CRouteList::No = 0;
    }
    void TearDown() override {
        std::copy(saved_grids_.begin(), saved_grids_.end(), CStreetList::data);
        // Same order as saved_no_ in SetUp; a list added in one place must be added in the other
        // at the same index.
        int32_t* nos[] = {&CStreetList::No,  &CSignList::No,     &CObjectList::No,
                          &CMtextList::No,   &CMeasureList::No,  &CLabelList::No,
                          &CBalloonList::No, &CSurveyPtList::No, &CSheetFrameList::No,
                          &CRebarDimList::No, &CRebarMarkList::No, &CRouteList::No};
        for (size_t i = 0; i < saved_no_.size(); ++i) *nos[i] = saved_no_[i];
        // Restoring the pointers here, before the fixture's vectors are destroyed, keeps the lists
        // from pointing at freed storage.
        CSignList::data = static_cast<SIGN*>(saved_ptr_[0]);
        CObjectList::data = static_cast<OBJECT*>(saved_ptr_[1]);
        CMtextList::data = static_cast<MTEXT*>(saved_ptr_[2]);
        CMeasureList::data = static_cast<MEASURE*>(saved_ptr_[3]);
        CLabelList::data = static_cast<LABEL*>(saved_ptr_[4]);
        CBalloonList::data = static_cast<BALLOON*>(saved_ptr_[5]);
        CSurveyPtList::data = static_cast<SURVEY*>(saved_ptr_[6]);
        CSheetFrameList::data = static_cast<PAPER_FRAME*>(saved_ptr_[7]);
        CRebarDimList::data = static_cast<RCBMSR*>(saved_ptr_[8]);
        CRebarMarkList::data = static_cast<RCBSIGN*>(saved_ptr_[9]);
        CRouteList::data = static_cast<ROAD*>(saved_ptr_[10]);
        store_.FreeMemory();
    }

    // Loads the single-figure store's texts page by page, as a reader does.
    void SingleTexts(const std::vector<std::string>& texts) {
        POS& pos = CSingleList::data.pos;
        pos.count[kSingleTexts] = 0;
        pos.page[kSingleTexts] = 0;
        pos.window[kSingleTexts] = 0;
        int slot = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            // The id is the text's index plus one, so a hit's id shows which text was really read,
            // not just which number the cursor claims.
            CSingleList::data.words[slot++] = TextRecord<S_WORD>(texts[i].c_str(), int32_t(i + 1));
            // A page is saved when it is full or when the last text has been placed, so a partly
            // filled last page is not lost.
            if (slot == kPageRecords || i + 1 == texts.size()) {
                // The whole page is written each time. On a partial last page the slots after the
                // last text may hold older records; the count set below keeps the search away from
                // them.
                store_.SaveWord(kPageRecords, CSingleList::data.words);
                ++pos.page[kSingleTexts];
                slot = 0;
            }
        }
        pos.count[kSingleTexts] = static_cast<int32_t>(texts.size());
        if (!texts.empty()) {
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_EQ(store_.EofWord(), 1);
        }
    }
    void Grid(const std::vector<std::string>& texts) {
        // Appends one grid per call, unlike most builders, which replace their list. Two calls
        // give elements 0 and 1.
        STREET& g = CStreetList::data[CStreetList::No++];
        for (const std::string& t : texts) g.texts[g.text_count++] = TextRecord<TEXT>(t.c_str(), 7);
    }
    // One sign gets two texts and the match is the second; the first stays empty and must be
    // passed over. The other signs have no texts, so the search also has to step across elements.
    void Signs(int n, int at, const char* text) {
        signs_.assign(n, SIGN{});
        signs_[at].counts.text_count = 2;
        signs_[at].texts[1] = TextRecord<TEXT>(text, 17);
        CSignList::data = signs_.data();
        CSignList::No = n;
    }
    void Object(const std::vector<std::string>& texts) {
        // Adds to the vector without clearing it; the pointer is taken after the loop because
        // growth can move the storage.
        for (const std::string& t : texts) object_texts_.push_back(TextRecord<S_WORD>(t.c_str(), 48));
        objects_.assign(1, OBJECT{});
        objects_[0].counts.text_count = static_cast<int32_t>(object_texts_.size());
        objects_[0].texts = object_texts_.data();
        CObjectList::data = objects_.data();
        CObjectList::No = 1;
    }
    void Mtexts(const std::vector<std::string>& texts) {
        // The strings are copied into the fixture first, since the elements point straight into
        // them.
        mtext_bytes_ = texts;
        mtexts_.assign(texts.size(), MTEXT{});
        for (size_t i = 0; i < texts.size(); ++i) {
            mtexts_[i].head.header.id = 21;
            // The corner differs per element, 1.0 for the first and 2.0 for the second, so a
            // copied hit can be told apart.
            mtexts_[i].head.c1 = DPT{1.0 + double(i), 2.0};
            // Lies just beyond the part of the header that a hit copies; a nonzero value here
            // proves that `hit` keeps its zero.
            mtexts_[i].head.height = 3.5;
            mtexts_[i].head.text_bytes = static_cast<int32_t>(mtext_bytes_[i].size());
            mtexts_[i].text = mtext_bytes_[i].data();  // not zero-ended by length
        }
        CMtextList::data = mtexts_.data();
        CMtextList::No = static_cast<int32_t>(texts.size());
    }
    void Measure(int at_text, const char* text) {
        measures_.assign(1, MEASURE{});
        // Three texts in one element, so at_text must be 0 to 2; the others stay empty.
        measures_[0].text_count = 3;
        measures_[0].texts[at_text] = TextRecord<TEXT>(text, 18);
        CMeasureList::data = measures_.data();
        CMeasureList::No = 1;
    }
    void Labels(const std::vector<std::string>& texts) {
        labels_.assign(texts.size(), LABEL{});
        for (size_t i = 0; i < texts.size(); ++i) labels_[i].text = TextRecord<S_WORD>(texts[i].c_str(), 25);
        CLabelList::data = labels_.data();
        CLabelList::No = static_cast<int32_t>(texts.size());
    }
    void Balloons(const std::vector<std::string>& texts) {
        balloons_.assign(texts.size(), BALLOON{});
        for (size_t i = 0; i < texts.size(); ++i)
            balloons_[i].text = TextRecord<S_WORD>(texts[i].c_str(), 26);
        CBalloonList::data = balloons_.data();
        CBalloonList::No = static_cast<int32_t>(texts.size());
    }
    // All points have two texts but one holds the string. With (3, 1, 1) the search must cross
    // point 0 and the empty first text of point 1, and ends with point 1 and item 2.
    void Survey(int points, int at_point, int at_text, const char* text) {
        survey_figs_.assign(points, SRV_FIG{});
        for (SRV_FIG& f : survey_figs_) f.text_count = 2;
        survey_figs_[at_point].texts[at_text] = TextRecord<S_WORD>(text, 28);
        surveys_.assign(1, SURVEY{});
        surveys_[0].head.point_count = points;
        surveys_[0].figures = survey_figs_.data();
        CSurveyPtList::data = surveys_.data();
        CSurveyPtList::No = 1;
    }
    void Frame(int at_text, const char* text) {
        frames_.assign(1, PAPER_FRAME{});
        // The count ends exactly at the matching text, so the last text an element holds is
        // tested: at_text 4 gives count 5 and item 5.
        frames_[0].text_count = at_text + 1;
        frames_[0].texts[at_text] = TextRecord<S_WORD>(text, 3);
        CSheetFrameList::data = frames_.data();
        CSheetFrameList::No = 1;
    }
    void RebarDim(const char* text) {
        // The first element has no texts, so the hit must come from element 1 with item 1.
        bar_dims_.assign(2, RCBMSR{});
        bar_dims_[1].text_count = 1;
        bar_dims_[1].texts[0] = TextRecord<TEXT>(text, 31);
        CRebarDimList::data = bar_dims_.data();
        CRebarDimList::No = 2;
    }
    void RebarMark(const char* text) {
        bar_marks_.assign(1, RCBSIGN{});
        bar_marks_[0].text_count = 3;
        // The third of three texts, after two empty ones, which gives item 3.
        bar_marks_[0].texts[2] = TextRecord<TEXT>(text, 2);
        CRebarMarkList::data = bar_marks_.data();
        CRebarMarkList::No = 1;
    }
    void Road(int stations, int at, const char* text) {
        stations_.assign(stations, ROAD_STATION{});
        // The label sits on the station itself; station 2 of 4 is reported as item 3 on road 0.
        stations_[at].label = TextRecord<TEXT>(text, 6);
        roads_.assign(1, ROAD{});
        roads_[0].head.station_count = stations;
        roads_[0].stations = stations_.data();
        CRouteList::data = roads_.data();
        CRouteList::No = 1;
    }

    // A zeroed record begins with list code 0, the single texts, and with a zero cursor, which is
    // the start of the whole chain.
    static TXT_SRCH Fresh(const char* find) {
        TXT_SRCH s{};
        std::strncpy(s.find_str, find, sizeof s.find_str - 1);
        return s;
    }

    Store store_;
    std::vector<STREET> saved_grids_;
    std::vector<int32_t> saved_no_;
    std::vector<void*> saved_ptr_;
    // From here on, the vectors are the storage behind the list pointers. They are members so that
    // they outlive the builder call that fills them.
    std::vector<SIGN> signs_;
    std::vector<S_WORD> object_texts_;
    std::vector<OBJECT> objects_;
    std::vector<std::string> mtext_bytes_;
    std::vector<MTEXT> mtexts_;
    std::vector<MEASURE> measures_;
    std::vector<LABEL> labels_;
    std::vector<BALLOON> balloons_;
    std::vector<SRV_FIG> survey_figs_;
    std::vector<SURVEY> surveys_;
    std::vector<PAPER_FRAME> frames_;
    std::vector<RCBMSR> bar_dims_;
    std::vector<RCBSIGN> bar_marks_;
    std::vector<ROAD_STATION> stations_;
    std::vector<ROAD> roads_;
};

bool AllZero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

TEST(MatchTextTest, Rule) {
    struct Case {
        const char* text;
        const char* find;
        int at;
    } const cases[] = {
        {"", "", -1},                                   // an empty text never matches
        {"a", "", 0},                                   // an empty string matches at byte 0
        {"xAbC", "abc", 1},                             // ASCII letters in any case
        {"ABC", "aBc", 0},
        {"\x82\x81\x82\x82\x82\x83", "abc", -1},        // full-width letters are not folded
        {"abc", "\x82\x81\x82\x82\x82\x83", -1},
        {"\x83\x41", "A", -1},                          // never inside a double-byte character
        {"\x83\x41" "A", "A", 2},
        {"\x83\x41", "\x83" "a", 0},                    // trail bytes fold too
        {"\x83", "A", -1},                              // a lead byte at the end stands alone
        {"ab", "abc", -1},
    };
    // The length includes the closing zero, so the scan has to end at the zero byte and not at the
    // length. For the lone 83, the zero after it is no trail byte, so the scan moves one byte,
    // meets the zero and answers -1.
    for (const Case& c : cases)
        EXPECT_EQ(MatchText(c.text, std::strlen(c.text) + 1, c.find), c.at)
            << "text " << c.text << " find " << c.find;
}

// Every place a text can be found, alone in the drawing.
TEST_F(FindTextTest, FindsTheTextInEveryList) {
    // The expected values describe the record after one call. For the multi-line row, "ab\r\nKEY"
    // has its K at byte 4, so item is 5; in the other rows item is the index of the text plus one.
    struct Row {
        const char* name;
        std::function<void(FindTextTest*)> make;
        uint8_t list;
        int32_t elem, point, item;
        size_t hit_bytes;  // bytes of the found record copied into `hit`
    } const rows[] = {
        {"singles", [](FindTextTest* t) { t->SingleTexts({"none", "the KEY here"}); }, 0, 0, 0, 2, sizeof(S_WORD)},
        {"grids", [](FindTextTest* t) { t->Grid({"X1", "kEy", "X3"}); }, 1, 0, 0, 2, sizeof(TEXT)},
        {"signs", [](FindTextTest* t) { t->Signs(2, 1, "key"); }, 17, 1, 0, 2, sizeof(TEXT)},
        {"objects", [](FindTextTest* t) { t->Object({"a", "b", "KEY"}); }, 48, 0, 0, 3, sizeof(S_WORD)},
        {"mtexts", [](FindTextTest* t) { t->Mtexts({"no", std::string("ab\r\nKEY", 7)}); }, 21, 1, 0, 5, 80},
        {"measures", [](FindTextTest* t) { t->Measure(2, "1KEY"); }, 18, 0, 0, 3, sizeof(TEXT)},
        {"labels", [](FindTextTest* t) { t->Labels({"a", "KEY"}); }, 25, 1, 0, 2, sizeof(S_WORD)},
        {"balloons", [](FindTextTest* t) { t->Balloons({"KEY"}); }, 26, 0, 0, 1, sizeof(S_WORD)},
        {"surveys", [](FindTextTest* t) { t->Survey(3, 1, 1, "KEY"); }, 28, 0, 1, 2, sizeof(S_WORD)},
        {"sheet frame", [](FindTextTest* t) { t->Frame(4, "KEY"); }, 3, 0, 0, 5, sizeof(S_WORD)},
        {"rebar dims", [](FindTextTest* t) { t->RebarDim("D13KEY"); }, 31, 1, 0, 1, sizeof(TEXT)},
        {"rebar marks", [](FindTextTest* t) { t->RebarMark("KEY"); }, 2, 0, 0, 3, sizeof(TEXT)},
        {"roads", [](FindTextTest* t) { t->Road(4, 2, "No.KEY"); }, 6, 0, 0, 3, sizeof(TEXT)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework runs SetUp once for the whole test, so each row resets the drawing itself;
        // otherwise an earlier row's list could be hit first. The last row is torn down by the
        // framework.
        TearDown();
        SetUp();
        row.make(this);
        CTextSearch search;
        TXT_SRCH s = Fresh("key");
        ASSERT_EQ(search.FindText(&s), 1);
        // The plus sign turns a packed field into a plain value, since the macro takes its
        // arguments by reference, and makes a byte print as a number.
        EXPECT_EQ(+s.found, 1);
        EXPECT_EQ(+s.list, +row.list);
        EXPECT_EQ(+s.elem, row.elem);
        EXPECT_EQ(+s.point, row.point);
        EXPECT_EQ(+s.item, row.item);
        EXPECT_NE(+s.hit.header.id, 0);
        // The bytes after the copied record must still be zero: a short TEXT must not bring
        // neighbouring memory into `hit`.
        EXPECT_TRUE(AllZero(reinterpret_cast<const char*>(&s.hit) + row.hit_bytes,
                            sizeof s.hit - row.hit_bytes));
        // With one matching text, the next call fails and the one after finds it again.
        EXPECT_EQ(search.FindText(&s), 0);
        EXPECT_EQ(+s.found, 0);
        // A miss has gone through the whole chain of thirteen lists, and the list code below still
        // names the list of the last hit.
        EXPECT_EQ(+s.hops, kTextLists);
        EXPECT_EQ(+s.list, +row.list);
        EXPECT_EQ(+s.elem, 0);
        EXPECT_EQ(+s.item, 0);
        EXPECT_TRUE(AllZero(&s.hit, sizeof s.hit));
        // The miss zeroed the cursor but kept the list, so this call begins at the top of that
        // list and reaches the same text again.
        EXPECT_EQ(search.FindText(&s), 1);
        EXPECT_EQ(+s.item, row.item);
    }
}

// The builder sets height to 3.5, but the copy stops before it, so `hit` shows 0.0. The K stands
// at byte 1 of "xKEY", hence item 2.
TEST_F(FindTextTest, MultiLineHitCopiesHeaderAndCorners) {
    Mtexts({"xKEY"});
    CTextSearch search;
    TXT_SRCH s = Fresh("key");
    ASSERT_EQ(search.FindText(&s), 1);
    EXPECT_EQ(+s.hit.header.id, 21);
    EXPECT_EQ(+s.hit.c1.x, 1.0);
    EXPECT_EQ(+s.hit.height, 0.0);  // the rest of the hit stays zero
    EXPECT_EQ(+s.item, 2);
}

// The fresh record starts in the single texts, which are empty here, and reaches the grids as the
// second list of the chain. The final comparison checks the whole TEXT, not just its string.
TEST_F(FindTextTest, GridAxisMarkInAFreshRecord) {
    Grid({"X"});
    CTextSearch search;
    TXT_SRCH s = Fresh("X");
    ASSERT_EQ(search.FindText(&s), 1);
    EXPECT_EQ(+s.list, 1);
    EXPECT_EQ(+s.elem, 0);
    EXPECT_EQ(+s.item, 1);
    EXPECT_EQ(std::memcmp(&s.hit, &CStreetList::data[0].texts[0], sizeof(TEXT)), 0);
}

// The first hit leaves item 1, so the second call starts at "zz" and stops at "ab3" with item 3.
// That uses up grid 0, and grid 1 begins at text 0 although the stored item was 3.
TEST_F(FindTextTest, GoesOnWithinAGridThenFromTheFirstTextOfTheNext) {
    Grid({"ab1", "zz", "ab3"});
    Grid({"ab4"});
    CTextSearch search;
    TXT_SRCH s = Fresh("AB");
    std::vector<std::pair<int, int>> cursors;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(search.FindText(&s), 1);
        cursors.emplace_back(s.elem, s.item);
    }
    EXPECT_EQ(cursors, (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 1}}));
}

// The second hit is element 2 and leaves item 3, past the end of the list. The third call
// therefore runs through the remaining lists and misses, and the fourth starts again from element
// 0.
TEST_F(FindTextTest, TwoLabelsThenOneFailureThenTheFirstAgain) {
    Labels({"Tag", "no", "TAG"});
    CTextSearch search;
    TXT_SRCH s = Fresh("tag");
    std::vector<int> results;
    for (int i = 0; i < 4; ++i) results.push_back(search.FindText(&s) ? s.elem : -1);
    EXPECT_EQ(results, (std::vector<int>{0, 2, -1, 0}));
}

TEST_F(FindTextTest, OverlappingMatchesInAMultiLineTextThenTheNextLists) {
    Mtexts({"aaa"});
    Labels({"aa"});
    CTextSearch search;
    TXT_SRCH s = Fresh("aa");
    // Starting in the multi-line texts puts the first hit there without passing the earlier lists.
    s.list = kTextInMtexts;
    std::vector<std::pair<int, int>> hits;  // list, item
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(search.FindText(&s), 1);
        hits.emplace_back(s.list, s.item);
    }
    // Bytes 0 and 1 give items 1 and 2. From byte 2 just one byte is left, too few for "aa", so
    // the third call reaches the label. The fourth finds no more labels, wraps round and enters
    // the multi-line text again from its start.
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{21, 1}, {21, 2}, {25, 1}, {21, 1}}));
}

// The second call must page from the top of the store again and pass over the first six texts
// before it compares, then carry on to index 230.
TEST_F(FindTextTest, SingleTextsAcrossPages) {
    std::vector<std::string> texts(250, "plain");
    texts[5] = "hit";
    texts[230] = "HIT";
    SingleTexts(texts);
    CTextSearch search;
    TXT_SRCH s = Fresh("hit");
    ASSERT_EQ(search.FindText(&s), 1);
    EXPECT_EQ(+s.item, 6);
    ASSERT_EQ(search.FindText(&s), 1);
    EXPECT_EQ(+s.item, 231);
    // The id was written as index plus one when the page was built, so 231 confirms that the
    // record came from the right page and slot, not just that the counter is right.
    EXPECT_EQ(+s.hit.header.id, 231);
}

TEST_F(FindTextTest, NothingToFind) {
    CTextSearch search;
    // An empty search string matches at the first byte of a text that has one, so the misses below
    // come from the texts being absent or empty.
    TXT_SRCH s = Fresh("");
    EXPECT_EQ(search.FindText(&s), 0);  // a drawing without texts
    EXPECT_EQ(+s.hops, kTextLists);
    Labels({"", ""});
    EXPECT_EQ(search.FindText(&s), 0);  // empty texts never match
    // The label "abc" would match the empty string, so the miss shows that the code stopped the
    // search. Zero hops confirm that no list was entered, and the code 99 is left in the record.
    s.list = 99;  // not a list code: nothing is searched
    Labels({"abc"});
    EXPECT_EQ(search.FindText(&s), 0);
    EXPECT_EQ(+s.hops, 0);
    EXPECT_EQ(+s.list, 99);
}

}  // namespace
