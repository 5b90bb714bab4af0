// The paper-frame section of the native file: the sheet's first title-block
// attribute laid out as the drawing's paper frame, in the sheet's
// coordinates.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SheetFrameList/SheetFrameList.h"
#include "SxfPort/SxfPortBase.h"
#include "platform/sjis.h"
#include "sxf_native_io.h"
#include "sxf_work_records.h"

using sxfwork::Kind;
using sxfwork::WorkIn;

namespace {

// A text of the attribute into a 256-byte slot: a text of 256 bytes loses
// its last character, never half of one.
void ToSlot(char* slot, const char* text) {
    const std::string_view t(text, strnlen(text, kSxfStringBytes));
    size_t keep = 0;
    for (auto it = SjisChars(t).begin(); it != SjisChars(t).end(); ++it) {
        const size_t next = it.offset() + (*it).size();
        if (next > kFrameTextBytes - 1) break;
        keep = next;
    }
    std::memset(slot, 0, kFrameTextBytes);
    std::memcpy(slot, text, keep);
}

// The layout of the paper-frame list, which lays out a record without
// touching the list's own store.
class FrameLayout : public CSheetFrameList {
public:
    using CSheetFrameList::Extend;
};

bool Cut(const char* text) { return strnlen(text, kSxfStringBytes) > kFrameTextBytes - 1; }

}  // namespace

int CSxfPortBase::WriteSheetFrameList(CFile* out) {
    if (!AdvanceStep()) return 0;
    const std::string path = WorkPath("sheet.dat");
    sxfwork::WorkFile sheet;
    if (!sheet.Open(path)) return Fail(std::string(sxfwork::kReasonWorkOpen) + "\n" + path);
    // Both editions write the same section: the drawing number in its own
    // slot, and nothing after the section, so that the sections behind it
    // stay where the program's reader looks for them.
    const std::string failure = sxfwork::Guard(out, [&]() {
        WorkIn in(sheet.File());
        bool found = false;
        Attribute_StructDF a{};
        sxfwork::WalkSheet(in, [&](const char*, Kind kind) {
            if (found || kind != Kind::kAttribute) return false;
            in.Read(&a, sizeof a);
            found = true;
            return true;
        });
        sxfwork::OutBuf o(out);
        const int32_t count = found ? 1 : 0;
        o.Put(&count, sizeof count);
        if (found) {
            auto f = std::make_unique<PAPER_FRAME>();
            std::memset(f.get(), 0, sizeof *f);
            const char* texts[] = {a.p_name, a.c_name, a.c_type, a.d_title, a.d_number,
                                   a.d_type, a.d_scale, a.c_contractor, a.c_owner};
            for (const char* t : texts) {
                if (Cut(t)) ++skipped_.cutNames;
            }
            ToSlot(f->works_name, a.c_name);
            ToSlot(f->drawing_name, a.d_title);
            const int32_t year = a.d_year, month = a.d_month, day = a.d_day;
            std::snprintf(f->date_text, sizeof f->date_text, "%d/%d/%d", static_cast<int>(year),
                          static_cast<int>(month), static_cast<int>(day));
            ToSlot(f->scale_text, a.d_scale);
            ToSlot(f->drawing_number, a.d_number);
            ToSlot(f->company_name, a.c_contractor);
            ToSlot(f->office_name, a.c_owner);
            ToSlot(f->extra_texts[0], a.p_name);
            ToSlot(f->extra_texts[1], a.c_type);
            ToSlot(f->extra_texts[2], a.d_type);
            f->year = year;
            f->month = month;
            f->day = day;
            f->margin_left = f->margin_right = f->margin_top = f->margin_bottom = 20;
            f->group = GetSheetNo();
            const DRAW_HEADER& d = tbl->head.drawing;
            std::memcpy(f->paper_name, d.paper, sizeof d.paper);
            f->paper_width = d.paper_width;
            f->paper_height = d.paper_height;
            FrameLayout frames;
            frames.Extend(f.get());
            const double w = d.paper_width / 2, h = d.paper_height / 2;
            const int32_t lineCount = f->line_count, textCount = f->text_count;
            const int lines = std::min<int32_t>(std::max<int32_t>(lineCount, 0), kFrameLines);
            const int words = std::min<int32_t>(std::max<int32_t>(textCount, 0), kFrameTexts);
            for (int k = 0; k < lines; ++k) {
                LINE& l = f->lines[k];
                l.x1 += w;
                l.y1 += h;
                l.x2 += w;
                l.y2 += h;
            }
            for (int k = 0; k < words; ++k) {
                S_WORD& t = f->texts[k];
                for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) {
                    c->x += w;
                    c->y += h;
                }
            }
            o.Put(f.get(), sizeof *f);
        }
        o.Flush();
    });
    return failure.empty() ? 1 : Fail(failure);
}
