// The registered layer states: named copies of the display states of every
// layer, kept for the active drawing in TEMP\LAY_PAGE.DAT (an int32 count, the
// 100-byte name of the current set, then the sets of LAYSET_REC: a 100-byte
// name and the states of layers 0-1023). The drawing file carries the same
// block, so the sets travel with the drawing.
//
// CLayerStateFile holds the file's bytes as they are on the disk and changes
// them where the layout puts each field, so that what a change leaves behind
// is exactly the file's old image with those fields written; Save writes the
// whole image through a temporary file that then replaces the old one. Bytes
// past the counted sets stay (a deletion does not shorten the file).
//
// The file is untrusted: a count below 0 reads as 0, a count beyond the sets
// the file holds reads as the sets it holds, and names are read within their
// 100 bytes whether or not they end there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/drawing_state.h"
#include "zeminfo/native_header.h"

class CLayerStateFile {
public:
    static constexpr int kStates = 1024;  // layers a set holds, 0-1023
    static constexpr int kNameBytes = 100;
    static constexpr int kMaxName = kNameBytes - 1;
    // What a file larger than this holds is not read: far more sets than a
    // user keeps.
    static constexpr uint64_t kMaxFileBytes = 64ull << 20;

    // Why a change was not made.
    enum Result {
        kDone = 1,
        kEmptyName = 0,
        kNameTaken = -1,   // another set bears the name
        kLastSet = -2,     // the only set left is never deleted
        kNoSuchSet = -3,   // no set bears the chosen name: nothing changed
        kNoFile = -4,      // no file was loaded
    };

    // TEMP\LAY_PAGE.DAT under the home folder; empty without one.
    static std::string Path();

    // Reads the file. False (and nothing held) when it is missing, cannot be
    // read, is shorter than its head or larger than kMaxFileBytes.
    bool Load();
    // The image written whole over the file, atomically. False when it could
    // not be written (the old file then stays as it was).
    bool Save();
    // The cause and path of a failed Save, for the message that tells it.
    const std::string& SaveError() const { return save_error_; }

    bool Loaded() const { return loaded_; }
    // Sets the file holds, as read (see above).
    int Count() const { return count_; }
    std::string CurrentName() const;
    std::string Name(int set) const;
    // The first set bearing exactly `name` (bytes compared, letter case
    // counts); -1 for none.
    int Find(const std::string& name) const;
    // The set the current name names, else the last set; -1 without sets.
    int CurrentSet() const;
    // State byte of `layer` (0-1023) in `set`; 0 outside.
    uint8_t State(int set, int layer) const;

    // The states of layers 0-1023 of the drawing table: a layer the table
    // does not hold is 0.
    static std::vector<uint8_t> StatesOf(const _TABLE* table);
    // Set `set`'s states copied into the table's layers 0-1023; layers from
    // 1024 on keep their states. False when there is no such set.
    bool ApplyTo(int set, _TABLE* table) const;

    // The changes of the dialogs, made on the image (Save writes them).
    // A new set `name` with `states` appended and made current.
    Result Register(const std::string& name, const std::vector<uint8_t>& states);
    // Set `name` overwritten with the last set, the count lowered by one.
    Result Delete(const std::string& name);
    // A copy of set `from` (all states 0 when none bears that name) appended
    // under the name `to`.
    Result Copy(const std::string& from, const std::string& to);
    // Set `from`'s name field overwritten with `to`.
    Result Rename(const std::string& from, const std::string& to);

    // Bytes of the image (tests).
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    // The number of layers the drawing table holds (within its storage).
    static int LayerCount(const _TABLE* table);

private:
    static constexpr size_t kHead = sizeof(LAYSET_HEAD);
    static constexpr size_t kRecord = sizeof(LAYSET_REC);

    static size_t RecordOffset(int set) { return kHead + static_cast<size_t>(set) * kRecord; }
    std::string NameAt(size_t offset) const;
    void PutName(size_t offset, const std::string& name);
    void PutCount(int count);
    // Record `record` written at the end of the counted sets, the count raised.
    void Append(const LAYSET_REC& record);
    LAYSET_REC Record(int set) const;
    void CountSets();

    std::vector<uint8_t> bytes_;
    int count_ = 0;
    bool loaded_ = false;
    std::string save_error_;
};
