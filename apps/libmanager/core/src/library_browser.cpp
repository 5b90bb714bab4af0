// The library browser's decisions and hand-overs.
#include "libmanager/library_browser.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "ZemFile/ZemFile.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "homefiles/init_param_file.h"
#include "labelset/labelset.h"
#include "libmanager/library_files.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/ui.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "singleset/singleset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

#include <sys/stat.h>

namespace libmanager {

namespace {

// A text field's text when it ends inside the field.
bool FieldText(const char* field, size_t size, std::string* text) {
    // strnlen returns size when no terminator lies within the field, so a completely filled field
    // is refused instead of being read past its end. *text is left untouched on that path; an
    // empty field still succeeds and gives an empty string.
    const size_t n = strnlen(field, size);
    if (n == size) return false;
    *text = std::string(field, n);
    return true;
}

// The length test comes first, so a text shorter than the prefix never matches. An empty prefix
// matches any text, which is why PrefixSelection turns an empty prefix away before calling this.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

bool EndsWithNoCase(const std::string& text, const char* ending) {
    // Comparing from size() - n is valid because the length test in front of it keeps the
    // subtraction from wrapping below zero.
    const size_t n = std::strlen(ending);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, ending) == 0;
}

}  // namespace

// ------------------------------------------------------------ folders

std::vector<LibraryFolder> UsableFolders(const LPATH& paths) {
    // The result may be shorter than paths.count: entries with an empty or unterminated folder, or
    // an unterminated name, are skipped. An index into this vector is therefore not an index into
    // LPATH. An empty title is let through.
    std::vector<LibraryFolder> folders;
    // The count comes from stored data, so it is clamped before it is used to index the fixed
    // arrays.
    const int count = std::clamp<int32_t>(paths.count, 0, kLibraryEntryCount);
    for (int i = 0; i < count; ++i) {
        LibraryFolder entry;
        if (!FieldText(paths.folder[i], sizeof paths.folder[i], &entry.folder) || entry.folder.empty()) continue;
        if (!FieldText(paths.name[i], sizeof paths.name[i], &entry.name)) continue;
        entry.folder = WithTrailingSlash(entry.folder);
        // The added slash can lengthen the text by one, so the size is tested after it. A folder
        // must be shorter than kFolderField to leave room for its terminator.
        if (entry.folder.size() >= kFolderField) continue;
        folders.push_back(entry);
    }
    return folders;
}

// An empty string stands for no usable folder: the field is empty, unterminated, or too long once
// its slash is added.
std::string UsableCurrentFolder(const LPATH& paths) {
    std::string folder;
    if (!FieldText(paths.current, sizeof paths.current, &folder) || folder.empty()) return std::string();
    folder = WithTrailingSlash(folder);
    return folder.size() < kFolderField ? folder : std::string();
}

bool ReadLibraryFolders() {
    init_param::Image image;
    // On failure the shared CZemInfo::b_lpath keeps whatever it held before, so callers can go on
    // with the earlier folders.
    if (init_param::Read(init_param::HomePath(), &image) != init_param::ReadResult::kRead) return false;
    CZemInfo::b_lpath = image.lpath;
    // The count is brought into 0..kLibraryEntryCount in the shared copy itself, so later users of
    // b_lpath get a count that fits its arrays.
    if (CZemInfo::b_lpath.count > kLibraryEntryCount) CZemInfo::b_lpath.count = kLibraryEntryCount;
    if (CZemInfo::b_lpath.count < 0) CZemInfo::b_lpath.count = 0;
    return true;
}

// Listed folders already end in a slash, so the argument gets one as well before the comparison:
// "lib/parts" finds the entry "lib/parts/". A folder that is not listed comes back unchanged and
// serves as its own title.
std::string FolderTitle(const std::vector<LibraryFolder>& folders, const std::string& folder) {
    for (const LibraryFolder& f : folders) {
        if (f.folder == WithTrailingSlash(folder)) return f.name;
    }
    return folder;
}

// The reverse of FolderTitle. With two equal titles the first entry wins, and a text matching no
// title is returned as it is, which lets a typed path pass through.
std::string FolderOfTitle(const std::vector<LibraryFolder>& folders, const std::string& text) {
    for (const LibraryFolder& f : folders) {
        if (f.name == text) return f.folder;
    }
    return text;
}

// ------------------------------------------------------------ browsing

BrowseType BrowseTypeOf(const std::string& typeItem) {
    LibraryType type = LibraryType::kZem;
    TypeOfListItem(typeItem, &type);
    // The + 1 steps over the leading dot, so ".zem" gives "zem". From that come the initial name
    // "*.zem" and the filter "ZEMﾌｧｲﾙ (*.zem)||", with the same extension in lower and upper case.
    const std::string extension = ExtensionOf(type) + 1;  // without the dot
    std::string key = extension;
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return BrowseType{extension, "*." + extension, key + "ﾌｧｲﾙ (*." + extension + ")||"};
}

std::string FolderOfChosenPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept, so "a/b/c.zem" gives "a/b/". A path with no slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Finds the first item that starts with the prefix, ignoring case, and returns its index. Without
// single, the following items join it up to nine in all, whether or not they match the prefix
// themselves. No match gives an empty vector.
std::vector<int> PrefixSelection(const std::vector<std::string>& items, const std::string& prefix, bool single) {
    std::vector<int> chosen;
    if (prefix.empty()) return chosen;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!StartsWithNoCase(items[i], prefix)) continue;
        // The run is cut at the end of the list: with 12 items and a first match at 7, the indexes
        // are 7 to 11.
        const size_t last = std::min(items.size(), i + (single ? 1 : 9));
        for (size_t k = i; k < last; ++k) chosen.push_back(static_cast<int>(k));
        break;
    }
    return chosen;
}

// Decides which list item is to be loaded and whether its text is exactly the given name, case
// included. matched and load are separate answers: load can be set while matched stays false. A
// caret outside the list or an empty name returns the default choice.
CallChoice ChooseCalledItem(const std::vector<std::string>& items, int caret, const std::string& name, bool single) {
    CallChoice choice;
    const int count = static_cast<int>(items.size());
    if (caret < 0 || caret >= count || name.empty()) return choice;
    if (single) {
        choice.matched = items[static_cast<size_t>(caret)] == name;
        choice.load = caret;
        return choice;
    }
    // The nine items ending at the caret are tried from the lowest index up. With the caret at 10
    // these are 2 to 10; with the caret at 3 the negative indexes are skipped, leaving 0 to 3.
    // load follows each try, so it ends on the match, or on the caret when nothing matches.
    for (int i = caret - 8; i <= caret; ++i) {
        if (i < 0) continue;
        choice.load = i;
        if (items[static_cast<size_t>(i)] == name) {
            choice.matched = true;
            break;
        }
    }
    return choice;
}

// Adds up the record counts of the drawing lists shared by the whole program. Negative counts are
// taken as zero so that they cannot cancel real records; callers use the sum to tell an empty
// drawing from one with content.
long DrawingRecords() {
    long n = 0;
    for (int k = 0; k < kSingleKinds; ++k) n += std::max<int32_t>(CSingleList::data.pos.count[k], 0);
    const long lists[] = {CStreetList::No,   CPillarList::No,  CWallList::No,    CArcObjList::No,  COpenwallList::No,
                          CSteelList::No,    CSignList::No,    CHatchingList::No, CObjectList::No, CStairList::No,
                          CKutaiList::No,    CMeasureList::No, CMtextList::No,   CBitmapList::No,  CSplineList::No,
                          CPolyList::No,     CLabelList::No,   CBalloonList::No, CIsoLineList::No};
    for (const long count : lists) n += std::max<long>(count, 0);
    return n;
}

// ------------------------------------------------------------ hand-overs

std::string DeleteQuestion(const std::string& path) { return "｢" + path + "｣を削除してもいいですか。"; }

DeleteResult DeleteLibraryFile(const std::string& folder, const std::string& name, HWND owner) {
    // The name must be a plain file name, since it is joined to the folder and the result is what
    // gets deleted.
    if (folder.empty() || !IsPlainFileName(name)) return DeleteResult::kRefused;
    const std::string path = WithTrailingSlash(folder) + name;
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link is refused just like a directory, even
    // when it points to a regular file. The user is asked after this test, so no question appears
    // for something that will not be deleted.
    if (lstat(OsPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return DeleteResult::kRefused;
    if (MessageBox(owner, DeleteQuestion(path).c_str(), kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return DeleteResult::kDeclined;
    }
    return DeleteFile(path.c_str()) ? DeleteResult::kDeleted : DeleteResult::kFailed;
}

// Gives the factor that fits an extent into 841 by 594 without overflowing either side. An extent
// of 1682 by 594 gives 0.5 and 1.0, so 0.5 is returned. Signs do not matter, which lets the caller
// subtract its corners in either order.
double A1Scale(double width, double height) {
    const double w = std::fabs(width);
    const double h = std::fabs(height);
    const double byWidth = w > 0 ? 841.0 / w : 0.0;
    const double byHeight = h > 0 ? 594.0 / h : 0.0;
    // A side of zero length puts no limit on the scale, so the other side decides alone. With both
    // sides zero the result is 1.0, which keeps it usable as a divisor.
    if (byWidth <= 0) return byHeight > 0 ? byHeight : 1.0;
    if (byHeight <= 0) return byWidth;
    return std::min(byWidth, byHeight);
}

// Returns the path the main program is to open, or an empty string when there is nothing to open.
// Names not ending in ".dxf" are handed over where they are; a DXF name is first turned into a ZEM
// file in the CHGFILE folder. The DXF itself is not read here, so its drawing must already be
// loaded in the shared lists.
std::string OpenHandOverPath(const std::string& folder, const std::string& name, HWND owner) {
    const std::string path = WithTrailingSlash(folder) + name;
    if (path.size() >= kPathField) return std::string();
    if (!EndsWithNoCase(name, ".dxf")) return path;

    std::string target;
    if (!HomePath("CHGFILE\\", &target)) return std::string();
    // Cutting four characters removes the ".dxf" that was just tested for: "plan.dxf" becomes
    // "plan.zem".
    target += name.substr(0, name.size() - 4) + ".zem";
    if (target.size() >= kPathField) return std::string();
    if (FileExists(target.c_str()) &&
        MessageBox(owner, kOverwriteQuestion, kCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        return std::string();
    }
    DPT low{}, high{};
    CZemFile drawing;
    drawing.GetOutsideRect(&low, &high);
    const double s = A1Scale(low.x - high.x, low.y - high.y);
    _TABLE* tbl = CZemInfo::_tbl;
    // Group 0 receives the scale below, so a table without groups ends the conversion before
    // anything is changed.
    if (tbl->head.groups < 1 || tbl->group == nullptr) return std::string();
    tbl->group[0].scale_x = s;
    tbl->group[0].scale_y = s;
    tbl->head.drawing.orientation = kLandscape;
    // The whole field is cleared first, so nothing of an earlier, longer paper name remains behind
    // the two characters copied next.
    std::memset(tbl->head.drawing.paper, 0, sizeof tbl->head.drawing.paper);
    std::memcpy(tbl->head.drawing.paper, "A1", 2);
    tbl->head.drawing.paper_width = 841;
    tbl->head.drawing.paper_height = 594;
    B_MODE& mode = CZemInfo::b_mode;
    mode.scale_decimals = 3;
    mode.dim_decimals = 1;
    mode.zoom_factor = 1;
    mode.search_radius = 5;
    mode.line_width_recognition = 1;
    mode.navigation_hidden = '0';
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 1};
    // The grid is divided by the scale, then cut to a whole number: a scale of 0.5 gives 20, a
    // scale of 3 gives 3.
    tbl->head.drawing.grid_x = static_cast<int16_t>(std::trunc(10.0 / s));
    tbl->head.drawing.grid_y = static_cast<int16_t>(std::trunc(10.0 / s));
    if (drawing.WriteFile(target.c_str(), tbl) != 1) return std::string();
    return target;
}

// Builds the record that delivers a called part. The held block keeps its angle in degrees; the
// copy that travels carries radians, so 90 is sent as about 1.571 and the caller's block is not
// altered.
DDE_BUF CallResult(const B_LIBRARY& held) {
    B_LIBRARY sent = held;
    const double degrees = held.angle;
    sent.angle = degrees / 180.0 * kExchangePi;
    DDE_BUF record{};
    record.length = kPartDeliveryLength;
    record.command = kCmdLibraryCall;
    record.code = kLibraryModeCall;
    record.kind = kDdeKindLibraryValues;
    std::memcpy(record.payload, &sent, sizeof sent);
    return record;
}

}  // namespace libmanager
