// What the bar dimension and the bar mark do at their commit: the record
// stamped with the command pen, stored in its list as one undo step, drawn
// and the display list rebuilt.
#pragma once

#include <functional>

#include "records/figures.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "viewset/viewset.h"

namespace rebar_annotation {

// `r` with every line and circle on the command pen's header and every
// text in its group, layer and colour with the record's font, stored as a
// copy by `make` of `List` and recorded as one undo step of element kind
// `kind`; `before_draw` runs before the stored copy is drawn. False, list
// and history unchanged and the beep given, when the list or the history
// refuses it.
template <typename List, typename Record>
bool Commit(Record& r, const H_FIG& pen, int (List::*make)(Record*), int kind,
            const std::function<void()>& before_draw = {}) {
    for (int i = 0; i < r.line_count; ++i) r.lines[i].header = pen;
    for (int i = 0; i < r.circle_count; ++i) r.circles[i].header = pen;
    for (int i = 0; i < r.text_count; ++i) {
        r.texts[i].header.group = pen.group;
        r.texts[i].header.layer = pen.layer;
        r.texts[i].header.colour = pen.colour;
        r.texts[i].header.font = r.font;
    }
    List list;
    Record made = r;
    if ((list.*make)(&made) != 1) {
        command_shared::RefuseBeep();
        return false;
    }
    const int index = List::No - 1;
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kind, &List::data[index]);
    if (!step.Commit()) {
        list.Delete(index);
        command_shared::RefuseBeep();
        return false;
    }
    if (before_draw) before_draw();
    list.Draw(&List::data[index]);
    CDisplayList().GetDataFromList();
    return true;
}

}  // namespace rebar_annotation
