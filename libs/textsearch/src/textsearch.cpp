// FindText and its match rule.
#include "textsearch/textsearch.h"

#include <algorithm>
#include <cstring>

// FindText finds the record's list code in this array and tries the lists from there on, wrapping
// at the end, until a helper reports a hit. The helpers resume from the cursor fields of the
// record and, on a hit, write back the new cursor and a copy of the text. After a miss FindText
// zeroes the cursor, because its numbers mean nothing in the next list. Fixed-width fields reach
// MatchText through MatchField, multi-line texts go to it directly, so one match rule holds for
// both. The order of the codes here is the search order.
const uint8_t kTextListChain[kTextLists] = {
    kTextInSingles,  kTextInGrids,    kTextInSigns,      kTextInObjects,   kTextInMtexts,
    kTextInMeasures, kTextInLabels,   kTextInBalloons,   kTextInSurveys,   kTextInSheetFrame,
    kTextInRebarDims, kTextInRebarMarks, kTextInRoads,
};

namespace {

// The gap from 0xA0 to 0xDF holds the single-byte half-width katakana, which must advance the scan
// by one byte, not two.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Trail bytes overlap ASCII letters: in 83 41 the second byte equals 'A'. This is why the scan has
// to step by characters.
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Independent of the locale, and unsigned so that bytes from 0x80 up compare correctly. 'K' (0x4B)
// becomes 0x6B, while 0x82 stays as it is.
unsigned char Folded(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Packed fields are passed by value.
int32_t NonNeg(int32_t v) { return v < 0 ? 0 : v; }

// Clamps a stored count to the places its array has.
int Held(int32_t count, int capacity) { return std::clamp<int32_t>(count, 0, capacity); }

// One text of fixed width, copied into the zero-filled scratch buffer the
// rule compares in; -1 when it holds no match.
int MatchField(const char* field, size_t width, const char* find) {
    // A stored field may fill its whole width without a zero. At most 1023 bytes are copied into
    // 1024 zeroed ones, so a zero always follows the text and ends the scan.
    char buffer[kSearchTextBytes] = {};
    std::memcpy(buffer, field, std::min(width, sizeof buffer - 1));
    return MatchText(buffer, sizeof buffer, find);
}

// Copies the raw bytes to the start of `hit`. A record shorter than S_WORD leaves the tail zero,
// which relies on FindText having cleared `hit` first.
template <class Rec>
void CopyHit(TXT_SRCH* s, const Rec& text) {
    static_assert(sizeof(Rec) <= sizeof(S_WORD), "a hit fits an S_WORD");
    std::memcpy(&s->hit, &text, sizeof(Rec));
}

// The texts held in arrays of elements: for element e from the cursor's
// element on, texts t < count(e) from the cursor's text on (from 0 in later
// elements). On a hit the cursor is left at the text after it.
template <class Element, class Count, class TextAt>
bool SearchElements(TXT_SRCH* s, const Element* data, int32_t no, Count count, TextAt text_at) {
    if (data == nullptr) return false;
    // Kept apart from the loop variable because the stored text index applies to this one element;
    // a negative cursor counts as 0.
    const int32_t first = NonNeg(s->elem);
    for (int32_t e = first; e < no; ++e) {
        // The count also guards the access: callers answer 0 where an element's text pointer is
        // null, so text_at is not called for it.
        const int32_t n = count(data[e]);
        for (int32_t t = (e == first ? NonNeg(s->item) : 0); t < n; ++t) {
            const auto& text = text_at(data[e], t);
            if (MatchField(text.text, sizeof text.text, s->find_str) < 0) continue;
            s->elem = e;
            // May equal the element's count. With 3 texts and a hit on the last, item is 3, so the
            // next call finds nothing left here and moves on to text 0 of the following element.
            s->item = t + 1;
            CopyHit(s, text);
            return true;
        }
    }
    return false;
}

// Labels and balloons hold one text each; their cursor is the element index.
template <class Element>
bool SearchOneTextEach(TXT_SRCH* s, const Element* data, int32_t no) {
    if (data == nullptr) return false;
    // Resumes from `item`, not `elem`, which just reports the hit. After a hit on element 0, item
    // is 1 and the search goes on at element 1.
    for (int32_t e = NonNeg(s->item); e < no; ++e) {
        if (MatchField(data[e].text.text, sizeof data[e].text.text, s->find_str) < 0) continue;
        s->elem = e;
        s->item = e + 1;
        CopyHit(s, data[e].text);
        return true;
    }
    return false;
}

// Here `item` is the byte of the last hit plus one, so 0 can mean "not hit yet" even though a
// match may begin at byte 0. The texts are bounded by text_bytes and need no closing zero.
bool SearchMtexts(TXT_SRCH* s) {
    const MTEXT* data = CMtextList::data;
    if (data == nullptr) return false;
    for (int32_t e = NonNeg(s->elem); e < CMtextList::No; ++e) {
        const MTEXT& m = data[e];
        const int32_t bytes = m.head.text_bytes;
        if (m.text == nullptr || bytes <= 0) continue;
        const size_t length = static_cast<size_t>(bytes);
        size_t from = 0;
        if (e == s->elem && s->item > 0) {
            const size_t last = static_cast<size_t>(s->item) - 1;
            // The text may have become shorter since the last hit; NextCharacter reads the byte at
            // its position, so that position must lie inside the text.
            if (last >= length) continue;
            // Goes on one character after the start of the last hit, not after its end, so
            // overlapping matches count: "aa" in "aaa" is found at bytes 0 and 1.
            from = NextCharacter(m.text, length, last);
        }
        const int at = MatchText(m.text, length, s->find_str, from);
        if (at < 0) continue;
        s->elem = e;
        s->item = at + 1;
        // The text header and the four corners; the rest of the hit stays zero.
        std::memcpy(&s->hit, &m.head, offsetof(MTEXT_HEAD, height));
        return true;
    }
    return false;
}

// The cursor has three levels: survey, point and text. The stored point applies to the first
// survey visited, and the stored text to the first point of that survey.
bool SearchSurveys(TXT_SRCH* s) {
    const SURVEY* data = CSurveyPtList::data;
    if (data == nullptr) return false;
    const int32_t first = NonNeg(s->elem);
    for (int32_t e = first; e < CSurveyPtList::No; ++e) {
        const SURVEY& survey = data[e];
        if (survey.figures == nullptr) continue;
        const bool at_cursor = e == first;
        const int32_t first_point = at_cursor ? NonNeg(s->point) : 0;
        for (int32_t p = first_point; p < survey.head.point_count; ++p) {
            const SRV_FIG& fig = survey.figures[p];
            const int n = Held(fig.text_count, kSurveyTexts);
            // With two texts per point, a hit on point 1, text 1 leaves item 2. The next call
            // finds point 1 used up and starts point 2 at text 0.
            for (int32_t t = (at_cursor && p == first_point ? NonNeg(s->item) : 0);
                 t < n; ++t) {
                if (MatchField(fig.texts[t].text, sizeof fig.texts[t].text, s->find_str) < 0) continue;
                s->elem = e;
                s->point = p;
                s->item = t + 1;
                CopyHit(s, fig.texts[t]);
                return true;
            }
        }
    }
    return false;
}

// A road's stations play the part of its texts, one label each, so `item` is the station index
// plus one.
bool SearchRoads(TXT_SRCH* s) {
    return SearchElements(
        s, CRouteList::data, CRouteList::No,
        [](const ROAD& r) { return r.stations == nullptr ? 0 : r.head.station_count; },
        [](const ROAD& r, int32_t t) -> const TEXT& { return r.stations[t].label; });
}

}  // namespace

// The position must be below the length. It moves by two just for a lead byte with a valid trail
// byte inside the length; a lead byte at the very end moves by one. The answer may equal the
// length.
size_t NextCharacter(const char* text, size_t length, size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (IsLeadByte(c) && pos + 1 < length && IsTrailByte(static_cast<unsigned char>(text[pos + 1])))
        return pos + 2;
    return pos + 1;
}

int MatchText(const char* text, size_t length, const char* find, size_t from) {
    const size_t n = std::strlen(find);
    for (size_t pos = from; pos < length && text[pos] != '\0'; pos = NextCharacter(text, length, pos)) {
        // Later positions leave even fewer bytes, so the scan can stop. The loop condition keeps
        // the subtraction from wrapping, and this test keeps the comparison inside the text.
        if (n > length - pos) return -1;
        size_t k = 0;
        while (k < n && Folded(static_cast<unsigned char>(text[pos + k])) ==
                            Folded(static_cast<unsigned char>(find[k])))
            ++k;
        // An empty search string matches at the first position tried, but an empty text never gets
        // this far.
        if (k == n) return static_cast<int>(pos);
    }
    return -1;
}

int CTextSearch::FindText(TXT_SRCH* s) {
    // The results are cleared before the list code is checked, so an unknown code also reports no
    // hit; it leaves list and cursor untouched.
    s->found = 0;
    s->hops = 0;
    std::memset(&s->hit, 0, sizeof s->hit);
    const uint8_t* start = std::find(kTextListChain, kTextListChain + kTextLists, s->list);
    if (start == kTextListChain + kTextLists) return 0;
    const int first = static_cast<int>(start - kTextListChain);

    // The starting list is entered once, from the cursor on. Texts before the cursor are not
    // revisited in this call, which is why a search with a single match misses once before finding
    // it again.
    for (int k = 0; k < kTextLists && s->hops < kTextLists; ++k) {
        ++s->hops;
        const uint8_t code = kTextListChain[(first + k) % kTextLists];
        bool hit = false;
        switch (code) {
        case kTextInSingles: {
            TopSingleList();
            const int32_t count = data.pos.count[kSingleTexts];
            int slot = 0;
            // j numbers the texts over the whole store, while slot is the place within the loaded
            // page; they part once a page is used up.
            for (int32_t j = 0; j < count && !hit; ++j, ++slot) {
                if (slot == kPageRecords) slot = NextWord();
                // Pages are read in order from the top, so texts before the cursor are passed over
                // without comparing rather than jumped.
                if (j < s->item) continue;
                const S_WORD& w = data.words[slot];
                if (MatchField(w.text, sizeof w.text, s->find_str) < 0) continue;
                s->item = j + 1;
                CopyHit(s, w);
                hit = true;
            }
            break;
        }
        // The grids lie in a static array of kStreetCapacity elements, so the stored number is
        // capped to that.
        case kTextInGrids:
            hit = SearchElements(
                s, CStreetList::data, std::min<int32_t>(CStreetList::No, kStreetCapacity),
                [](const STREET& g) { return Held(g.text_count, kStreetFigures); },
                [](const STREET& g, int32_t t) -> const TEXT& { return g.texts[t]; });
            break;
        case kTextInSigns:
            hit = SearchElements(
                s, CSignList::data, CSignList::No,
                [](const SIGN& g) { return Held(g.counts.text_count, kSignTexts); },
                [](const SIGN& g, int32_t t) -> const TEXT& { return g.texts[t]; });
            break;
        case kTextInObjects:
            hit = SearchElements(
                s, CObjectList::data, CObjectList::No,
                [](const OBJECT& o) { return o.texts == nullptr ? 0 : o.counts.text_count; },
                [](const OBJECT& o, int32_t t) -> const S_WORD& { return o.texts[t]; });
            break;
        case kTextInMtexts:
            hit = SearchMtexts(s);
            break;
        case kTextInMeasures:
            hit = SearchElements(
                s, CMeasureList::data, CMeasureList::No,
                [](const MEASURE& m) { return Held(m.text_count, kMeasureTexts); },
                [](const MEASURE& m, int32_t t) -> const TEXT& { return m.texts[t]; });
            break;
        case kTextInLabels:
            hit = SearchOneTextEach(s, CLabelList::data, CLabelList::No);
            break;
        case kTextInBalloons:
            hit = SearchOneTextEach(s, CBalloonList::data, CBalloonList::No);
            break;
        case kTextInSurveys:
            hit = SearchSurveys(s);
            break;
        case kTextInSheetFrame:
            hit = SearchElements(
                s, CSheetFrameList::data, CSheetFrameList::No,
                [](const PAPER_FRAME& f) { return Held(f.text_count, kFrameTexts); },
                [](const PAPER_FRAME& f, int32_t t) -> const S_WORD& { return f.texts[t]; });
            break;
        case kTextInRebarDims:
            hit = SearchElements(
                s, CRebarDimList::data, CRebarDimList::No,
                [](const RCBMSR& m) { return Held(m.text_count, kBarDimTexts); },
                [](const RCBMSR& m, int32_t t) -> const TEXT& { return m.texts[t]; });
            break;
        case kTextInRebarMarks:
            hit = SearchElements(
                s, CRebarMarkList::data, CRebarMarkList::No,
                [](const RCBSIGN& m) { return Held(m.text_count, kBarMarkTexts); },
                [](const RCBSIGN& m, int32_t t) -> const TEXT& { return m.texts[t]; });
            break;
        case kTextInRoads:
            hit = SearchRoads(s);
            break;
        default:
            break;
        }
        if (hit) {
            // Storing the code makes the next call begin in this same list, where the cursor left
            // by the helper is valid.
            s->list = code;
            s->found = 1;
            return 1;
        }
        // After a complete miss the list code stays as it was and the cursor is zero, so the next
        // call starts at the top of that same list.
        s->elem = 0;
        s->point = 0;
        s->item = 0;
    }
    return 0;
}
