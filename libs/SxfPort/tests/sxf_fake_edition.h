// A library edition of the tests' own: tables served from lists a test
// fills, every table entry written kept with the code it got, and the
// open, close, abandon and report answers a test sets. It lets the
// driver and the tables be driven with hand values, and failures be made
// where the real library would need a broken disk.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SxfPort/SxfPortBase.h"

namespace sxf_fake {

struct Entry {
    int code;
    std::vector<char> bytes;
};

struct Written {
    int type;
    std::vector<char> bytes;
    int code;
};

struct State {
    std::map<int, std::vector<Entry>> tables;
    std::map<int, size_t> cursor;
    std::vector<Written> written;
    int nextCode = 1;
    int openResult = 0;
    int closeResult = 0;
    SxfReport report{};
    int opens = 0, closes = 0, abandons = 0;
    std::string openedPath;
    int openedRw = -1;
    std::string openedSystem;
    std::function<void()> onOpen;
};

inline State& S() {
    static State state;
    return state;
}

inline void Reset() { S() = State(); }

template <class R>
void AddEntry(int type, int code, const R& record) {
    const char* p = reinterpret_cast<const char*>(&record);
    S().tables[type].push_back({code, std::vector<char>(p, p + sizeof record)});
}

// The i-th entry written of `type`, as its record.
template <class R>
R WrittenOf(int type, size_t i, int* code = nullptr) {
    R r{};
    size_t n = 0;
    for (const Written& w : S().written) {
        if (w.type != type || n++ != i) continue;
        std::memcpy(&r, w.bytes.data(), std::min(sizeof r, w.bytes.size()));
        if (code) *code = w.code;
    }
    return r;
}

inline size_t CountWritten(int type) {
    size_t n = 0;
    for (const Written& w : S().written) n += w.type == type ? 1 : 0;
    return n;
}

inline size_t RecordSize(int type) {
    switch (type) {
        case 1: return sizeof(Layer_StructDF);
        case 2: return sizeof(Predefined_Colour_StructDF);
        case 3: return sizeof(Userdefined_Colour_StructDF);
        case 4: return sizeof(Predefined_Font_StructDF);
        case 5: return sizeof(Userdefined_Font_StructDF);
        case 6: return sizeof(Line_Width_StructDF);
        case 7: return sizeof(Text_Font_StructDF);
    }
    return 0;
}

inline int Open(const char* file, int rw, double, double, double, int, int, char*, char*, char* system, char*) {
    State& s = S();
    ++s.opens;
    s.openedPath = file;
    s.openedRw = rw;
    s.openedSystem = system ? system : "";
    s.cursor.clear();
    if (s.onOpen) s.onOpen();
    return s.openResult;
}
inline int Close() {
    ++S().closes;
    return S().closeResult;
}
inline int Abandon() {
    ++S().abandons;
    return 0;
}
inline int ReadTable(int type, void* record, int* end) {
    State& s = S();
    *end = 1;
    std::vector<Entry>& entries = s.tables[type];
    size_t& at = s.cursor[type];
    if (at >= entries.size()) return -1;
    const Entry& e = entries[at++];
    std::memcpy(record, e.bytes.data(), e.bytes.size());
    *end = at == entries.size() ? 1 : 0;
    return e.code;
}
inline int WriteTable(int type, void* record) {
    State& s = S();
    const char* p = static_cast<const char*>(record);
    const int code = s.nextCode++;
    s.written.push_back({type, std::vector<char>(p, p + RecordSize(type)), code});
    return code;
}
inline int ReadAssembly(int, void** record, int* end) {
    *record = nullptr;
    *end = 1;
    return -1;
}
inline int DeleteAssembly(int, void*) { return 0; }
inline int ReadFeature(char* name, void** record, int* end) {
    name[0] = '\0';
    *record = nullptr;
    *end = 1;
    return -1;
}
inline int DeleteFeature(char*, void*) { return 0; }
inline int WriteAssembly(int, void*) { return 0; }
inline int WriteFeature(char*, void*) { return 0; }
inline int Report(SxfReport* report) {
    *report = S().report;
    return 0;
}

// `dialogTemplate` no program has: the platform's own layout.
inline const SxfEdition& Edition() {
    static const SxfEdition edition = {
        "P21",     0xF123,      2,           "reading", "writing",     Open,         Close,     Abandon,
        ReadTable, WriteTable,  ReadAssembly, DeleteAssembly, ReadFeature, DeleteFeature, WriteAssembly,
        WriteFeature, Report,
    };
    return edition;
}

}  // namespace sxf_fake
