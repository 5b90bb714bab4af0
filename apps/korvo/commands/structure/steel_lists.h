// The steel section lists and presets of the six section kinds.
//
// Per kind (stem "H_STEEL", "X_STEEL", "K_STEEL", "M1_STEEL", "M2_STEEL",
// "L_STEEL") the home holds a section list "DATA\<stem>.lst" (an int32
// count, then that many section records) and a preset "DATA\<stem>.dat"
// (exactly one record). A section record is ten little-endian IEEE doubles,
// 80 bytes; a kind's dimensions are its first values. The section parameter
// dialog edits working copies "TEMP\<stem>.lst" of the same form and
// commits them over the DATA lists.
//
// The files are not trusted: a list whose count is negative or more than
// the file holds reads as no list, and a preset that is not exactly 80
// bytes, or holds a value that is not finite, is not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace steel_lists {

constexpr int kSectionKinds = 6;
constexpr int kSectionValues = 10;
constexpr size_t kRecordBytes = kSectionValues * sizeof(double);
// The list text's buffer in the dialogs, its zero byte included.
constexpr size_t kEntryTextBytes = 100;

struct SectionRecord {
    double values[kSectionValues];
};

// The file stem of kind 0-5 (exact case), nullptr for any other kind.
const char* SectionFileStem(int kind);
// How many dimensions kind 0-5 uses (5, 4, 2, 6, 4, 5); 0 for any other.
int SectionDimensionCount(int kind);

// The kind's item in the dialogs' kind combo box ("Ｈ型鋼" ...), the name
// of its dimension `index` as the dialogs label it ("H", "B", "t1" ...) and
// the heading of its section list ("H, B, t1, t2, r"). nullptr outside the
// kinds and their dimensions.
const char* SectionKindName(int kind);
const char* SectionDimensionName(int kind, int index);
const char* SectionListHeading(int kind);

// A section is made only of positive main dimensions: the first 4 of the
// H-section, the box, the channel and the lipped channel, D and t of the
// pipe, A, B and t of the angle; the fillets may be 0. False also for a
// kind outside 0-5 and for a value of the kind that is not finite.
bool SectionDimensionsAccepted(int kind, const double values[kSectionValues]);

// The list text of a section: each of the kind's dimensions with one
// decimal (a trailing ".0" dropped), each followed by two blanks. False,
// `text` empty, for a kind outside 0-5 or a text that would not fit in
// kEntryTextBytes (a huge value): nothing is ever written past the buffer.
bool FormatSectionEntry(int kind, const double values[kSectionValues], char text[kEntryTextBytes]);

// The values of a list text: each run of characters ended by two blanks is
// read as a single-precision number, widened, in order; what follows the
// last pair of blanks is not read and the remaining values are 0. False,
// every value 0, for a text of more than ten values.
bool ParseSectionEntry(const char* text, double values[kSectionValues]);

// Reads the section list at `path` into *records. False, *records empty,
// when the file does not open or is damaged (a count below 0 or beyond the
// records the file holds).
bool ReadSectionList(const std::string& path, std::vector<SectionRecord>* records);

// Writes a working copy at `path` from the list texts, in order, through a
// temporary file renamed into place. False, the file as it was, when a text
// is refused by ParseSectionEntry or the file cannot be written.
bool WriteWorkingCopy(const std::string& path, const std::vector<std::string>& texts);

// Reads the preset at `path` into values. False, values untouched, when the
// file does not open, is not exactly 80 bytes long or holds a value that is
// not finite.
bool ReadPreset(const std::string& path, double values[kSectionValues]);
// Replaces the preset at `path` with the ten values. False when it cannot
// be written; the file is then as it was.
bool WritePreset(const std::string& path, const double values[kSectionValues]);

// The list of kind 0-5 in `folder` ("<folder>/<stem>.lst"); empty for any
// other kind.
std::string ListFile(const std::string& folder, int kind);
// The home's DATA and TEMP folders, without a trailing '/'.
std::string HomeDataFolder();
std::string HomeTempFolder();
// The home's preset of kind 0-5; empty for any other kind.
std::string HomePresetFile(int kind);

// Commits the working copies in `temp_folder` over the lists in
// `data_folder`, kinds 0 to 5 in turn: a kind without a working copy is not
// touched; a working copy that replaced its list is deleted; one that could
// not (a read-only list, a full disk) is kept, so no edit is lost. The kinds
// that were not saved, in kind order.
std::vector<int> CommitLists(const std::string& temp_folder, const std::string& data_folder);

// Deletes the working copies of the six kinds in `temp_folder`, except
// those of the kinds in `keep` (the ones a commit could not save). Missing
// files are no error.
void DeleteWorkFiles(const std::string& temp_folder, const std::vector<int>& keep = {});

}  // namespace steel_lists
