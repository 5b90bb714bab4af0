/*
 * Edits a private copy of the drawing's font table and writes it back on Apply, renumbering the
 * texts whose font has changed place. `fonts_` and `numbers_` run in parallel: the second holds
 * each font's number in the drawing, or -1 for one just added, so every change must touch both.
 * Deleting a font first searches the drawing's texts for its number. Apply turns `numbers_` into a
 * map from old to new numbers, and RenumberFonts applies it through the same two walks that the
 * search uses, one for single texts and one for the element lists.
 */
#include "settings/font_page.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CrossList/CrossList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "balloonset/balloonset.h"
#include "gridset/gridset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "settings/font_name_dlg.h"
#include "settings/options_apply.h"
#include "signset/signset.h"
#include "singleset/singleset.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr UINT kWarningIcon = 0x30;
// One offset serves every text the walks pass on, so each pointer given to `text` must address a
// record that starts with the H_WRD layout.
constexpr size_t kFontField = offsetof(H_WRD, font);

// The bytes of a name field up to its terminator, never past the field.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Keeps a count read from a record within its fixed array: with a capacity of 4, a count of -1
// gives 0 and 9 gives 4.
int Held(int32_t count, int capacity) { return std::clamp<int32_t>(count, 0, capacity); }

// A text's font number; the records are packed, so through a copy.
int16_t FontOf(const void* text) {
    int16_t font = 0;
    std::memcpy(&font, static_cast<const char*>(text) + kFontField, sizeof font);
    return font;
}
void SetFontOf(void* text, int16_t font) { std::memcpy(static_cast<char*>(text) + kFontField, &font, sizeof font); }

// A text font a list keeps for the texts it makes (32 bits, the low 16 used).
int StyleFont(const void* field) {
    int32_t value = 0;
    std::memcpy(&value, field, sizeof value);
    // The low half is read as signed, so 0x0003FFFF gives font -1, whatever the upper half holds.
    return static_cast<int16_t>(value & 0xFFFF);
}
void SetStyleFont(void* field, int16_t font) {
    int32_t value = 0;
    std::memcpy(&value, field, sizeof value);
    // The upper 16 bits survive: 0x00030002 given font 5 becomes 0x00030005. Going through
    // uint16_t keeps a negative font from spreading its sign into them.
    value = static_cast<int32_t>((static_cast<uint32_t>(value) & 0xFFFF0000u) | static_cast<uint16_t>(font));
    std::memcpy(field, &value, sizeof value);
}

// The records are packed: a field's place from its record's.
template <typename Record>
void* FieldAt(Record& record, size_t offset) {
    return reinterpret_cast<char*>(&record) + offset;
}

// For texts held behind a pointer, where no fixed capacity exists to clamp to; only a negative
// count is corrected.
int32_t Positive(int32_t count) { return count < 0 ? 0 : count; }

// Every text header of the element lists, and the text fonts of the
// survey points and sections: `text(header)` for each text, `style(field)`
// for each kept font. Either may stop the walk by answering true.
template <typename Text, typename Style>
bool EachListFont(Text text, Style style) {
    // Visits the texts of one list: `count` says how many an element has and `at` gives the
    // address of the t-th. Null `data` means there is nothing to visit. True means the visitor
    // stopped, which the callers below pass straight up.
    const auto walk = [&](auto* data, int32_t no, auto count, auto at) {
        if (data == nullptr) return false;
        for (int32_t e = 0; e < no; ++e) {
            const int32_t n = count(data[e]);
            for (int32_t t = 0; t < n; ++t) {
                if (text(at(data[e], t))) return true;
            }
        }
        return false;
    };
    if (walk(CStreetList::data, std::min<int32_t>(CStreetList::No, kStreetCapacity),
             [](STREET& g) { return Held(g.text_count, kStreetFigures); },
             [](STREET& g, int32_t t) -> void* { return &g.texts[t]; }))
        return true;
    if (walk(CSignList::data, CSignList::No, [](SIGN& g) { return Held(g.counts.text_count, kSignTexts); },
             [](SIGN& g, int32_t t) -> void* { return &g.texts[t]; }))
        return true;
    // A placed object's own texts, and those of its labels, balloons and
    // dimensions.
    if (OBJECT* objects = CObjectList::data) {
        for (int32_t e = 0; e < CObjectList::No; ++e) {
            OBJECT& o = objects[e];
            // These arrays hang off the object by pointer and may be null whatever their counts
            // say, so each loop tests the pointer too. Texts inside a dimension sit in a fixed
            // array and are clamped instead.
            for (int32_t t = 0; o.texts != nullptr && t < o.counts.text_count; ++t) {
                if (text(static_cast<void*>(&o.texts[t]))) return true;
            }
            for (int32_t l = 0; o.labels != nullptr && l < o.counts.label_count; ++l) {
                if (text(static_cast<void*>(&o.labels[l].text))) return true;
            }
            for (int32_t b = 0; o.balloons != nullptr && b < o.counts.balloon_count; ++b) {
                if (text(static_cast<void*>(&o.balloons[b].text))) return true;
            }
            for (int32_t m = 0; o.measures != nullptr && m < o.counts.measure_count; ++m) {
                MEASURE& measure = o.measures[m];
                for (int t = 0; t < Held(measure.text_count, kMeasureTexts); ++t) {
                    if (text(static_cast<void*>(&measure.texts[t]))) return true;
                }
            }
        }
    }
    // A multi-line text, label or balloon has a single text header, so the count is a constant 1.
    if (walk(CMtextList::data, CMtextList::No, [](MTEXT&) { return 1; },
             [](MTEXT& m, int32_t) -> void* { return &m.head; }))
        return true;
    if (walk(CMeasureList::data, CMeasureList::No, [](MEASURE& m) { return Held(m.text_count, kMeasureTexts); },
             [](MEASURE& m, int32_t t) -> void* { return &m.texts[t]; }))
        return true;
    if (walk(CLabelList::data, CLabelList::No, [](LABEL&) { return 1; },
             [](LABEL& l, int32_t) -> void* { return &l.text; }))
        return true;
    if (walk(CBalloonList::data, CBalloonList::No, [](BALLOON&) { return 1; },
             [](BALLOON& b, int32_t) -> void* { return &b.text; }))
        return true;
    if (walk(CSheetFrameList::data, CSheetFrameList::No,
             [](PAPER_FRAME& f) { return Held(f.text_count, kFrameTexts); },
             [](PAPER_FRAME& f, int32_t t) -> void* { return &f.texts[t]; }))
        return true;
    if (walk(CRebarDimList::data, CRebarDimList::No, [](RCBMSR& m) { return Held(m.text_count, kBarDimTexts); },
             [](RCBMSR& m, int32_t t) -> void* { return &m.texts[t]; }))
        return true;
    if (walk(CRebarMarkList::data, CRebarMarkList::No, [](RCBSIGN& m) { return Held(m.text_count, kBarMarkTexts); },
             [](RCBSIGN& m, int32_t t) -> void* { return &m.texts[t]; }))
        return true;
    // A road without stations counts as zero texts, which keeps the address function from ever
    // indexing a null array.
    if (walk(CRouteList::data, CRouteList::No,
             [](ROAD& r) { return r.stations == nullptr ? 0 : Positive(r.head.station_count); },
             [](ROAD& r, int32_t t) -> void* { return &r.stations[t].label; }))
        return true;
    if (SURVEY* surveys = CSurveyPtList::data) {
        for (int32_t e = 0; e < CSurveyPtList::No; ++e) {
            SURVEY& survey = surveys[e];
            // Visited before the test for figures, so a survey without any still reports the font
            // it keeps.
            if (style(FieldAt(survey.head, offsetof(SURVEY_HEAD, text_font)))) return true;
            if (survey.figures == nullptr) continue;
            for (int32_t p = 0; p < survey.head.point_count; ++p) {
                SRV_FIG& fig = survey.figures[p];
                for (int t = 0; t < Held(fig.text_count, kSurveyTexts); ++t) {
                    if (text(static_cast<void*>(&fig.texts[t]))) return true;
                }
            }
        }
    }
    if (SECTION* sections = CCrossList::data) {
        for (int32_t e = 0; e < CCrossList::No; ++e) {
            SECTION& s = sections[e];
            // Each offset leads to a style block in the section's head, and the font's offset
            // within that block is added to reach the field itself.
            for (size_t at : {offsetof(SECTION_HEAD, scale_style), offsetof(SECTION_HEAD, table_style),
                              offsetof(SECTION_HEAD, legend_style)}) {
                if (style(FieldAt(s.head, at + offsetof(SECTION_TEXT_STYLE, font)))) return true;
            }
            const auto texts = [&](S_WORD* data, int32_t count) {
                for (int32_t t = 0; data != nullptr && t < count; ++t) {
                    if (text(static_cast<void*>(&data[t]))) return true;
                }
                return false;
            };
            if (texts(s.texts, s.text_count) || texts(s.table_texts, s.table_text_count)) return true;
            // Each profile block has its own text array; the null test in `texts` passes over
            // blocks without one.
            for (PROFILE_BLOCK& block : s.blocks) {
                if (texts(block.texts, block.text_count)) return true;
            }
        }
    }
    return false;
}

// The single-figure store's walk and write-back of texts.
struct SingleTexts : CSingleList {
    using CSingleList::NextWord;
    using CSingleList::RenewWord;
    using CSingleList::TopSingleList;
};

// The single texts of the drawing page by page, `visit(word)` for each;
// the walk stops when it answers true.
template <typename Visit>
bool EachSingleText(SingleTexts& singles, Visit visit) {
    // The walk must start from the first page. `j` counts texts over the whole drawing while
    // `slot` is the place in the loaded page; when a page is used up, NextWord brings the next and
    // answers the slot to go on from. As `words` is reused for each page, a visitor has to copy
    // whatever it wants to keep.
    singles.TopSingleList();
    const int32_t count = CSingleList::data.pos.count[kSingleTexts];
    int slot = 0;
    for (int32_t j = 0; j < count; ++j, ++slot) {
        if (slot == kPageRecords) slot = singles.NextWord();
        if (visit(CSingleList::data.words[slot])) return true;
    }
    return false;
}

}  // namespace

CFontStyle::CFontStyle() : COptionsPage(kFontPageTemplate) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return;
    // The smallest of the stated count, the page's limit and the table's allocated room, so a
    // wrong count in the head cannot read past the table. A negative count copies nothing.
    const int count = std::min<int>({t->head.fonts, kCapacity, CZemInfo::TableCapacity(2)});
    for (int i = 0; i < count; ++i) {
        F_STYLE font = t->font[i];
        font.name[sizeof font.name - 1] = '\0';
        font.face_name[sizeof font.face_name - 1] = '\0';
        fonts_.push_back(font);
        numbers_.push_back(i);
    }
}

BOOL CFontStyle::OnInitDialog() {
    COptionsPage::OnInitDialog();
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList))) {
        list->ResetContent();
        for (const F_STYLE& font : fonts_) {
            // A font without a name stays in `fonts_` but is not listed, so list box positions and
            // `fonts_` positions can differ.
            if (font.name[0] != '\0') list->AddString(font.name);
        }
    }
    return TRUE;
}

BOOL CFontStyle::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case kAdd: AddFont(); return TRUE;
            case kDelete: DeleteFont(); return TRUE;
            default: break;
        }
    }
    return COptionsPage::OnCommand(wParam, lParam);
}

void CFontStyle::AddFont() {
    // The font dialog opens on the list's first font the first time, then
    // on the font last chosen.
    if (!font_set_ && !fonts_.empty()) {
        const F_STYLE& first = fonts_.front();
        font_.lfWeight = first.weight;
        font_.lfItalic = first.italic;
        font_.lfStrikeOut = first.strike_out;
        font_.lfCharSet = first.char_set;
        font_.lfOutPrecision = first.out_precision;
        font_.lfClipPrecision = first.clip_precision;
        font_.lfQuality = first.quality;
        font_.lfPitchAndFamily = first.pitch_and_family;
        const std::string face = FieldText(first.face_name, sizeof first.face_name);
        std::memset(font_.lfFaceName, 0, sizeof font_.lfFaceName);
        std::memcpy(font_.lfFaceName, face.data(), std::min(face.size(), sizeof font_.lfFaceName - 1));
    }
    // Set before the dialog runs, so cancelling the first time does not cause the seeding to be
    // repeated.
    font_set_ = true;
    CFontDialog chooser(&font_, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
    if (chooser.DoModal() != IDOK) return;
    font_ = chooser.m_lf;
    const std::string face = FieldText(font_.lfFaceName, sizeof font_.lfFaceName);
    if (face.empty()) return;
    CFontNameDlg naming;
    // `naming.name` starts zeroed and its last byte is never written here, so the proposed name is
    // terminated.
    std::memcpy(naming.name, face.data(), std::min(face.size(), sizeof naming.name - 1));
    if (naming.DoModal() != IDOK) return;
    const std::string name = FieldText(naming.name, sizeof naming.name);
    F_STYLE font{};
    // A name the record cannot hold whole is refused, as is an empty one,
    // which would end the list; so is a name the list has, and a full list.
    const bool known = std::any_of(fonts_.begin(), fonts_.end(), [&](const F_STYLE& f) {
        return FieldText(f.name, sizeof f.name) == name;
    });
    if (name.empty() || name.size() >= sizeof font.name || known ||
        static_cast<int>(fonts_.size()) >= kCapacity) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    std::memcpy(font.name, name.data(), name.size());
    font.weight = font_.lfWeight;
    font.italic = font_.lfItalic;
    font.strike_out = font_.lfStrikeOut;
    font.char_set = font_.lfCharSet;
    font.out_precision = font_.lfOutPrecision;
    font.clip_precision = font_.lfClipPrecision;
    font.quality = font_.lfQuality;
    font.pitch_and_family = font_.lfPitchAndFamily;
    std::memcpy(font.face_name, face.data(), std::min(face.size(), sizeof font.face_name - 1));
    fonts_.push_back(font);
    // A font new to the drawing has no number there, so no text can use it: DeleteFont skips the
    // search for it and Apply leaves it out of the map.
    numbers_.push_back(-1);
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList))) list->AddString(font.name);
}

void CFontStyle::DeleteFont() {
    // The last font cannot go, since Apply takes an empty list as nothing to do.
    if (fonts_.size() <= 1) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList));
    const int item = list != nullptr ? list->GetCurSel() : -1;
    if (item < 0 || item >= static_cast<int>(fonts_.size())) return;
    std::string chosen;
    list->GetText(item, chosen);
    // Found by name, not by position: with fonts "A", unnamed and "B", list item 1 is "B" but its
    // place in `fonts_` is 2. AddFont refuses duplicate names among those it adds.
    const auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const F_STYLE& f) {
        return FieldText(f.name, sizeof f.name) == chosen;
    });
    if (found == fonts_.end()) return;
    const size_t i = static_cast<size_t>(found - fonts_.begin());
    // The search uses the drawing's number, not the place in `fonts_`, because texts keep their
    // old numbers until Apply.
    if (numbers_[i] >= 0 && FontInUse(numbers_[i])) {
        MessageBeep(static_cast<UINT>(-1));
        MessageBox(GetSafeHwnd(), kInUse, kWarning, kWarningIcon);
        return;
    }
    // The last font fills the gap, so at most one font changes place. Deleting font 1 of 0, 1, 2,
    // 3 leaves `numbers_` as 0, 3, 2, and on Apply the texts of font 3 move to 1.
    if (i + 1 < fonts_.size()) {
        fonts_[i] = fonts_.back();
        numbers_[i] = numbers_.back();
    }
    fonts_.pop_back();
    numbers_.pop_back();
    list->DeleteString(static_cast<UINT>(item));
}

bool CFontStyle::FontInUse(int number) {
    SingleTexts singles;
    // Both walks end at the first text found, and the element lists are searched only when no
    // single text uses the font.
    if (EachSingleText(singles, [&](const S_WORD& word) { return FontOf(&word) == number; })) return true;
    return EachListFont([&](void* text) { return FontOf(text) == number; },
                        [&](void* field) { return StyleFont(field) == number; });
}

// `to` is indexed by old number and holds the new one, or -1 for a font no longer listed. Answers
// whether anything changed, which tells Apply to reload its work data.
bool CFontStyle::RenumberFonts(const std::vector<int>& to) {
    const auto renumbered = [&](int from, int16_t* into) {
        // Numbers outside the map, fonts without a new place and fonts that stay put are all left
        // alone, so unchanged texts are not rewritten.
        if (from < 0 || from >= static_cast<int>(to.size()) || to[from] < 0 || to[from] == from) return false;
        *into = static_cast<int16_t>(to[from]);
        return true;
    };
    bool changed = false;
    // The single texts are written back whole, once the walk is over.
    SingleTexts singles;
    std::vector<S_WORD> words;
    EachSingleText(singles, [&](const S_WORD& word) {
        int16_t font = 0;
        if (renumbered(FontOf(&word), &font)) {
            words.push_back(word);
            SetFontOf(&words.back(), font);
        }
        // Never stops the walk: every text must be seen, unlike in FontInUse.
        return false;
    });
    for (S_WORD& word : words) singles.RenewWord(&word);
    changed = !words.empty();
    // List texts and kept style fonts are changed in place, as the walk hands out pointers into
    // the lists themselves.
    EachListFont(
        [&](void* text) {
            int16_t font = 0;
            if (renumbered(FontOf(text), &font)) {
                SetFontOf(text, font);
                changed = true;
            }
            return false;
        },
        [&](void* field) {
            int16_t font = 0;
            if (renumbered(StyleFont(field), &font)) {
                SetStyleFont(field, font);
                changed = true;
            }
            return false;
        });
    return changed;
}

int CFontStyle::Apply(int /*answer*/) {
    if (fonts_.empty()) return 0;
    _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr) return 1;
    const int count = static_cast<int>(fonts_.size());
    const int16_t before = t->head.fonts;
    // AllocLocalMemory3 takes no size, so the new count is in the head before the call. If it
    // fails, the old count returns and neither the table's records nor any text has been touched.
    t->head.fonts = static_cast<int16_t>(count);
    if (count > CZemInfo::TableCapacity(2) && CZemInfo().AllocLocalMemory3() == 0) {
        t->head.fonts = before;
        if (COptionsApply* apply = COptionsApply::Current()) apply->Said("フォントの一覧を記憶する領域が足りません。");
        return 1;
    }
    // The texts follow their fonts: the drawing's number of each record
    // becomes the record's place in the new list.
    std::vector<int> to(static_cast<size_t>(std::max<int16_t>(before, 0)), -1);
    for (int k = 0; k < count; ++k) {
        const int from = numbers_[static_cast<size_t>(k)];
        // With font 1 of four deleted and one added, `numbers_` is 0, 3, 2, -1 and `to` becomes 0,
        // -1, 2, 1: texts of font 3 turn to 1 and the added font maps from nothing.
        if (from >= 0 && from < static_cast<int>(to.size())) to[static_cast<size_t>(from)] = k;
    }
    // `t->font` is read only now, after the table may have been enlarged, so no pointer from
    // before that is used.
    std::memcpy(t->font, fonts_.data(), sizeof(F_STYLE) * fonts_.size());
    if (RenumberFonts(to)) work_.GetDataFromList();
    // What the page deleted or moved is now the drawing's own numbering.
    for (int k = 0; k < count; ++k) numbers_[static_cast<size_t>(k)] = k;
    // Either the current apply or its image may be absent; the drawing's table is updated
    // regardless, and only the copy into the image is skipped.
    COptionsApply* apply = COptionsApply::Current();
    if (init_param::Image* image = apply != nullptr ? apply->InitParam() : nullptr) image->fonts = fonts_;
    return 1;
}
