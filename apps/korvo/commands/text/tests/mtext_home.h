// A home folder of the case's own, so that the hand-over file
// "TEMP\mtext.txt" of one case is never another's; the file's bytes read
// and written directly.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/file.h"
#include "platform/home.h"
#include "text/mtext_handover.h"

class ScopedMtextHome {
public:
    ScopedMtextHome() {
        static int serial = 0;
        const char* previous = std::getenv("KORVO_HOME");
        had_previous_ = previous != nullptr;
        if (had_previous_) previous_ = previous;
        const char* root = std::getenv("KORVO_TEST_TMP");
        path_ = std::string(root != nullptr ? root : "/tmp") + "/korvo-mtext-" + std::to_string(::getpid()) + "-" +
                std::to_string(++serial) + "/";
        CreateDirectories((path_ + "TEMP").c_str());
        setenv("KORVO_HOME", path_.c_str(), 1);
        HomeDir();
    }
    ~ScopedMtextHome() {
        mtext_handover::Remove();
        if (had_previous_) {
            setenv("KORVO_HOME", previous_.c_str(), 1);
        } else {
            unsetenv("KORVO_HOME");
        }
    }
    ScopedMtextHome(const ScopedMtextHome&) = delete;
    ScopedMtextHome& operator=(const ScopedMtextHome&) = delete;

    const std::string& path() const { return path_; }

    // The hand-over file's bytes; empty when there is none.
    static std::string FileBytes() {
        std::ifstream in(mtext_handover::Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The file written with exactly `bytes`.
    static void PutFile(const std::string& bytes) {
        std::ofstream out(mtext_handover::Path(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The bytes of a sound file holding `text`, or with length field `n`.
    static std::string Sound(const std::string& text) { return WithLength(static_cast<int32_t>(text.size()), text); }
    static std::string WithLength(int32_t n, const std::string& text) {
        std::string bytes(4, '\0');
        for (int k = 0; k < 4; ++k) bytes[static_cast<size_t>(k)] = static_cast<char>((static_cast<uint32_t>(n) >> (8 * k)) & 0xFF);
        return bytes + text + std::string(1, '\0');
    }
    // TEMP made a plain file: nothing can be written into it.
    void BlockTemp() {
        RemoveDirectory((path_ + "TEMP").c_str());
        std::ofstream((path_ + "TEMP").c_str()) << "x";
    }

private:
    std::string path_;
    std::string previous_;
    bool had_previous_ = false;
};
