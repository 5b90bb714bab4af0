// The table entries both forms write: each registered in the code tables,
// and a record put out only for an entry that is new there, carrying what
// the tables made of it.
#include <cstring>
#include <string>

#include "sxfcommon/sxf_forms.h"

namespace sxfcommon {
namespace {

// A name of the program's record, which need not end inside its array.
std::string NameOf(const char* field) {
    size_t n = 0;
    while (n < static_cast<size_t>(kSxfStringBytes) && field[n] != '\0') ++n;
    return std::string(field, n);
}

void SetName(char* field, const std::string& name) {
    size_t n = name.size() < kSxfMaxStringBytes ? name.size() : kSxfMaxStringBytes;
    std::memcpy(field, name.data(), n);
    std::memset(field + n, 0, kSxfStringBytes - n);
}

}  // namespace

int FormWriter::WriteTable(int type, const void* record) {
    if (type < kSxfTableLayer || type > kSxfTableTextFont || record == nullptr) return -1;

    SxfCodeTables::Entry added;
    TableEntry entry;
    switch (type) {
        case kSxfTableLayer: {
            Layer_StructDF r;
            std::memcpy(&r, record, sizeof r);
            // The file knows shown (1) and hidden (0) only: a program's other
            // states of a shown layer are shown.
            r.lflag = r.lflag != 0 ? 1 : 0;
            added = tables_.AddLayer(NameOf(r.name), r.lflag);
            if (added.newRecord) SetName(r.name, tables_.Layers()[added.code - 1].name);
            entry.record = r;
            break;
        }
        case kSxfTablePredefinedColour: {
            Predefined_Colour_StructDF r;
            std::memcpy(&r, record, sizeof r);
            added = tables_.AddPredefinedColour(NameOf(r.name));
            SetName(r.name, NameOf(r.name));
            entry.record = r;
            break;
        }
        case kSxfTableUserColour: {
            Userdefined_Colour_StructDF r;
            std::memcpy(&r, record, sizeof r);
            added = tables_.AddUserColour(r.red, r.green, r.blue);
            if (added.newRecord) {
                const SxfCodeTables::UserColour& c = tables_.UserColours().back();
                r.red = c.red;
                r.green = c.green;
                r.blue = c.blue;
            }
            entry.record = r;
            break;
        }
        case kSxfTablePredefinedFont: {
            Predefined_Font_StructDF r;
            std::memcpy(&r, record, sizeof r);
            added = tables_.AddPredefinedFont(NameOf(r.name));
            SetName(r.name, NameOf(r.name));
            entry.record = r;
            break;
        }
        case kSxfTableUserFont: {
            Userdefined_Font_StructDF r;
            std::memcpy(&r, record, sizeof r);
            added = tables_.AddUserFont(NameOf(r.name), r.segment, r.pitch);
            if (added.recordType == kSxfTablePredefinedFont) {
                // A line type that breaks the segment rule goes out as the
                // pre-defined continuous one, under its name.
                Predefined_Font_StructDF continuous{};
                const char* name = SxfPredefinedFontName(added.code);
                SetName(continuous.name, name != nullptr ? name : "");
                entry.record = continuous;
            } else {
                if (added.newRecord) {
                    const SxfCodeTables::UserFont& f = tables_.UserFonts().back();
                    SetName(r.name, f.name);
                    r.segment = f.segment;
                    for (int i = 0; i < kSxfMaxPitches; ++i) r.pitch[i] = f.pitch[i];
                }
                entry.record = r;
            }
            break;
        }
        case kSxfTableWidth: {
            Line_Width_StructDF r;
            std::memcpy(&r, record, sizeof r);
            added = tables_.AddWidth(r.width);
            entry.record = r;
            break;
        }
        case kSxfTableTextFont: {
            Text_Font_StructDF r;
            std::memcpy(&r, record, sizeof r);
            added = tables_.AddTextFont(NameOf(r.name));
            if (added.newRecord) SetName(r.name, tables_.TextFonts().back());
            entry.record = r;
            break;
        }
    }

    counts_.droppedEntries = tables_.Dropped();
    if (added.code == 0) return 0;
    entry.code = added.code;
    // A failed sink shows in ok() and in Finish; the code stands either way.
    if (added.newRecord) EmitTable(entry);
    return added.code;
}

}  // namespace sxfcommon
