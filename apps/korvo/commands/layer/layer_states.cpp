/*
 * Holds a file of named layer-state sets as one byte image: Load reads it whole, the edits change
 * it in memory, and Save writes it back. The image begins with a header carrying the set count and
 * the current set's name, and fixed-size records follow. Register, Delete, Copy and Rename refuse
 * until a Load has succeeded, and their changes reach the disk only through Save. ApplyTo carries
 * a set's states into the layer table.
 */
#include "layer/layer_states.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"
#include "zeminfo/zeminfo.h"

// A set's 1024 states are the 256 of `state` and the 768 bytes after them.
static_assert(offsetof(LAYSET_REC, kept) == offsetof(LAYSET_REC, state) + sizeof(LAYSET_REC::state) &&
                  sizeof(LAYSET_REC::state) + sizeof(LAYSET_REC::kept) == CLayerStateFile::kStates,
              "a set holds the states of layers 0-1023 back to back");
static_assert(sizeof(LAYSET_HEAD::current) == CLayerStateFile::kNameBytes &&
                  sizeof(LAYSET_REC::name) == CLayerStateFile::kNameBytes,
              "names of 100 bytes");

namespace {

constexpr size_t kStateOffset = offsetof(LAYSET_REC, state);

// Starts from the record, not from the 256-byte array, because callers write up to 1024 bytes
// through it: layer 300 lands at index 44 of `kept`.
uint8_t* StatesOf(LAYSET_REC& record) { return reinterpret_cast<uint8_t*>(&record) + kStateOffset; }

}  // namespace

std::string CLayerStateFile::Path() {
    std::string path;
    if (!HomePath(kLayerSetFile, &path)) return std::string();
    return path;
}

int CLayerStateFile::LayerCount(const _TABLE* table) {
    if (table == nullptr || table->layer == nullptr) return 0;
    // The clamp keeps loops over the layers within the table even when its header holds a negative
    // or oversized count.
    return std::clamp<int>(table->head.layers, 0, CZemInfo::TableCapacity(1));
}

bool CLayerStateFile::Load() {
    // Emptied first, so a failed load leaves no sets from an earlier one.
    bytes_.clear();
    count_ = 0;
    loaded_ = false;
    const std::string path = Path();
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    try {
        const uint64_t length = file.GetLength();
        // CountSets subtracts kHead from the unsigned size, which would wrap on a shorter file;
        // the upper bound is tested before anything is allocated.
        if (length < kHead || length > kMaxFileBytes) return false;
        bytes_.resize(static_cast<size_t>(length));
        if (file.Read(bytes_.data(), static_cast<UINT>(length)) != static_cast<UINT>(length)) {
            bytes_.clear();
            return false;
        }
    } catch (const CFileException&) {
        bytes_.clear();
        return false;
    }
    CountSets();
    loaded_ = true;
    return true;
}

void CLayerStateFile::CountSets() {
    int32_t count = 0;
    std::memcpy(&count, bytes_.data(), sizeof count);
    // Only whole records count: a header saying 5 over room for 3 and a half gives 3. This keeps
    // every index below count_ inside the image.
    const size_t held = (bytes_.size() - kHead) / kRecord;
    count_ = count < 0 ? 0 : static_cast<int>(std::min<size_t>(static_cast<size_t>(count), held));
}

bool CLayerStateFile::Save() {
    save_error_.clear();
    const std::string path = Path();
    CAtomicFile out;
    if (path.empty() || !out.Open(path.c_str())) {
        // Empty when no path could be formed, so callers must judge failure by the return value,
        // not by this text.
        save_error_ = path;
        return false;
    }
    try {
        out.File().Write(bytes_.data(), static_cast<UINT>(bytes_.size()));
    } catch (const CFileException&) {
        save_error_ = path;
        return false;
    }
    if (!out.Commit()) {
        save_error_ = path;
        return false;
    }
    return true;
}

std::string CLayerStateFile::NameAt(size_t offset) const {
    // A name may fill its field without a terminator, hence the bounded length below.
    if (offset + kNameBytes > bytes_.size()) return std::string();
    const char* name = reinterpret_cast<const char*>(bytes_.data() + offset);
    return std::string(name, strnlen(name, kNameBytes));
}

void CLayerStateFile::PutName(size_t offset, const std::string& name) {
    // The whole zero-filled field is written, so a short name leaves no tail of a longer one
    // before it.
    char field[kNameBytes] = {};
    std::memcpy(field, name.data(), std::min<size_t>(name.size(), kMaxName));
    std::memcpy(bytes_.data() + offset, field, sizeof field);
}

void CLayerStateFile::PutCount(int count) {
    const int32_t value = count;
    std::memcpy(bytes_.data(), &value, sizeof value);
    count_ = count;
}

std::string CLayerStateFile::CurrentName() const { return NameAt(offsetof(LAYSET_HEAD, current)); }

std::string CLayerStateFile::Name(int set) const {
    if (set < 0 || set >= count_) return std::string();
    return NameAt(RecordOffset(set));
}

int CLayerStateFile::Find(const std::string& name) const {
    for (int k = 0; k < count_; ++k) {
        if (NameAt(RecordOffset(k)) == name) return k;
    }
    return -1;
}

// When no set bears the current name the last one stands in; without sets this is -1, which State
// and ApplyTo refuse.
int CLayerStateFile::CurrentSet() const {
    const int named = Find(CurrentName());
    return named >= 0 ? named : count_ - 1;
}

uint8_t CLayerStateFile::State(int set, int layer) const {
    if (set < 0 || set >= count_ || layer < 0 || layer >= kStates) return 0;
    return bytes_[RecordOffset(set) + kStateOffset + static_cast<size_t>(layer)];
}

LAYSET_REC CLayerStateFile::Record(int set) const {
    LAYSET_REC record{};
    if (set >= 0 && set < count_) std::memcpy(&record, bytes_.data() + RecordOffset(set), sizeof record);
    return record;
}

// The result has kStates entries whatever the table holds; those past its layers stay 0.
std::vector<uint8_t> CLayerStateFile::StatesOf(const _TABLE* table) {
    std::vector<uint8_t> states(kStates, 0);
    const int layers = std::min(LayerCount(table), kStates);
    for (int i = 0; i < layers; ++i) states[static_cast<size_t>(i)] = table->layer[i].state;
    return states;
}

bool CLayerStateFile::ApplyTo(int set, _TABLE* table) const {
    if (set < 0 || set >= count_) return false;
    // Layers beyond the table or beyond kStates are left as they are.
    const int layers = std::min(LayerCount(table), kStates);
    for (int i = 0; i < layers; ++i) table->layer[i].state = State(set, i);
    return true;
}

void CLayerStateFile::Append(const LAYSET_REC& record) {
    const size_t at = RecordOffset(count_);
    // The slot may exist already, since Delete lowers the count without shrinking the image: after
    // 3 sets become 2, the next append overwrites the third slot.
    if (bytes_.size() < at + kRecord) bytes_.resize(at + kRecord, 0);
    std::memcpy(bytes_.data() + at, &record, sizeof record);
    PutCount(count_ + 1);
}

CLayerStateFile::Result CLayerStateFile::Register(const std::string& name, const std::vector<uint8_t>& states) {
    if (!loaded_) return kNoFile;
    if (name.empty()) return kEmptyName;
    // Find returns the first match, so a second set of the same name could not be reached by name.
    if (Find(name) >= 0) return kNameTaken;
    LAYSET_REC record{};
    std::memcpy(record.name, name.data(), std::min<size_t>(name.size(), kMaxName));
    // The leading :: picks the file's own helper, which the member of the same name would
    // otherwise hide.
    std::memcpy(::StatesOf(record), states.data(), std::min<size_t>(states.size(), kStates));
    Append(record);
    PutName(offsetof(LAYSET_HEAD, current), name);
    return kDone;
}

CLayerStateFile::Result CLayerStateFile::Delete(const std::string& name) {
    if (!loaded_) return kNoFile;
    if (name.empty()) return kEmptyName;
    if (count_ <= 1) return kLastSet;
    const int set = Find(name);
    if (set < 0) return kNoSuchSet;
    // The last record fills the gap, so the order changes: deleting B from A, B, C, D leaves A, D,
    // C. Deleting the last set copies it onto itself, and the lower count drops it.
    const LAYSET_REC last = Record(count_ - 1);
    std::memcpy(bytes_.data() + RecordOffset(set), &last, sizeof last);
    PutCount(count_ - 1);
    return kDone;
}

CLayerStateFile::Result CLayerStateFile::Copy(const std::string& from, const std::string& to) {
    if (!loaded_) return kNoFile;
    if (to.empty()) return kEmptyName;
    if (Find(to) >= 0) return kNameTaken;
    // Taken by value, because Append may resize the image and move its bytes.
    LAYSET_REC record = Record(Find(from));
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, to.data(), std::min<size_t>(to.size(), kMaxName));
    Append(record);
    return kDone;
}

CLayerStateFile::Result CLayerStateFile::Rename(const std::string& from, const std::string& to) {
    if (!loaded_) return kNoFile;
    if (to.empty()) return kEmptyName;
    // Renaming a set to the name it already has also ends here, as Find meets the set itself.
    if (Find(to) >= 0) return kNameTaken;
    const int set = Find(from);
    if (set < 0) return kNoSuchSet;
    PutName(RecordOffset(set), to);
    return kDone;
}
