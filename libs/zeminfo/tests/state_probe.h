// Test access to the once-per-process steps of the drawing state, and the
// small helpers the drawing-state and header tests share.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/file.h"
#include "platform/home.h"
#include "zeminfo/zeminfo.h"

class ZemInfoStateProbe {
public:
    // Releases the state so that the next object starts a fresh process
    // state, with the home folder read again.
    static void Restart() {
        CZemInfo state;
        state.FreeMemory();
        CZemInfo::initialised = false;
        CZemInfo::home_state = CZemInfo::kHomeDirNotRead;
    }

    static int SetHomeDir() {
        CZemInfo state;
        return state.SetHomeDir();
    }

    static void ForgetHomeDir() { CZemInfo::home_state = CZemInfo::kHomeDirNotRead; }

    static int GetNewLkind(int oldKind) {
        CZemInfo state;
        return state.GetNewLkind(oldKind);
    }
};

// A fresh home folder of the test's own, with empty DATA and TEMP folders
// (the defaults are not seeded into it), for the life of the object.
class ScopedHome {
public:
    explicit ScopedHome(const std::string& name) {
        const char* previous = std::getenv("KORVO_HOME");
        previous_ = previous ? previous : "";
        const char* root = std::getenv("KORVO_TEST_TMP");
        path_ = std::string(root ? root : "/tmp") + "/zeminfo-" + name + "-" +
                std::to_string(::getpid()) + "/";
        for (const char* folder : {"", "DATA", "TEMP", "CHGFILE", "BACKUP"})
            CreateDirectories((path_ + folder).c_str());
        setenv("KORVO_HOME", path_.c_str(), 1);
    }
    ~ScopedHome() {
        if (previous_.empty())
            unsetenv("KORVO_HOME");
        else
            setenv("KORVO_HOME", previous_.c_str(), 1);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string previous_;
    std::string path_;
};

inline std::string CurrentTestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string HomeFile(const char* name) {
    std::string path;
    HomePath(name, &path);
    return path;
}

// A file built byte by byte at the offsets of the layout tables.
class FileBytes {
public:
    template <typename T>
    void PutAt(size_t offset, const T& value) {
        Reserve(offset + sizeof(T));
        std::memcpy(bytes_.data() + offset, &value, sizeof(T));
    }
    void PutTextAt(size_t offset, const char* text) {
        Reserve(offset + std::strlen(text) + 1);
        std::memcpy(bytes_.data() + offset, text, std::strlen(text) + 1);
    }
    void PutBytesAt(size_t offset, const void* data, size_t size) {
        Reserve(offset + size);
        std::memcpy(bytes_.data() + offset, data, size);
    }
    void Reserve(size_t size) {
        if (bytes_.size() < size) bytes_.resize(size);
    }
    void CutTo(size_t size) { bytes_.resize(size); }
    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::string WriteTo(const std::string& path) const {
        WriteWholeFile(path, bytes_);
        return path;
    }

private:
    std::vector<uint8_t> bytes_;
};
