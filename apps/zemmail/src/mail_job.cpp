/*
 * Stores one mail as a fixed head followed by its body, and reads it back under the same limits.
 * Writing checks each text before any file is opened, fills a temporary file and renames it over
 * the target, so a reader finds a whole job or none. Reading checks the sizes in the head against
 * the file before it allocates the body.
 */
#include "mail_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/home.h"
#include "platform/os_path.h"

namespace {

// The NUL needs a byte too, so a 256-byte field takes at most 255. A text with a NUL inside is
// refused, since reading would end it there.
bool PutField(char* field, size_t size, const std::string& text) {
    if (text.size() >= size || text.find('\0') != std::string::npos) return false;
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), text.size());
    return true;
}

bool TakeField(const char* field, size_t size, std::string* out) {
    const size_t length = strnlen(field, size);
    if (length == size) return false;
    out->assign(field, length);
    return true;
}

// One write may take fewer bytes than asked, so the rest is offered again; a result of 0 counts as
// failure and cannot loop forever.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

std::string MailJobPath() {
    std::string path;
    return HomePath("TEMP\\mail_info.dat", &path) ? path : std::string();
}

bool WriteMailJob(const std::string& path, const MailJob& job) {
    if (path.empty()) return false;
    MAIL_JOB head{};
    if (!PutField(head.sender, sizeof head.sender, job.sender) ||
        !PutField(head.recipient, sizeof head.recipient, job.recipient) ||
        !PutField(head.subject, sizeof head.subject, job.subject) ||
        !PutField(head.attachment, sizeof head.attachment, job.attachment)) {
        return false;
    }
    // The body's field: the text, its NUL and room as the dialog counts it
    // (10 bytes more than the text).
    const size_t field = job.body.size() + 10;
    // The padding counts towards the limit: a body of 5 bytes gives a length of 15, and the
    // longest body is kMailJobBodyMax less 10.
    if (field > static_cast<size_t>(kMailJobBodyMax)) return false;
    head.body_length = static_cast<int32_t>(field);
    std::vector<char> body(field, '\0');
    std::memcpy(body.data(), job.body.data(), job.body.size());

    const OsPath target(path);
    const OsPath temporary(path + ".part");
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Flushed to disk before the rename, so that the final name does not come to stand for data
    // still unwritten.
    const bool written = WriteAll(fd, &head, sizeof head) && WriteAll(fd, body.data(), body.size()) && fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released whether or not the
    // writing succeeded.
    if (close(fd) != 0 || !written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadMailJob(const std::string& path, MailJob* out) {
    const int fd = open(OsPath(path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    MAIL_JOB head{};
    bool ok = fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(sizeof head) &&
              read(fd, &head, sizeof head) == static_cast<ssize_t>(sizeof head);
    const off_t left = ok ? info.st_size - static_cast<off_t>(sizeof head) : 0;
    // Checked before the vector is sized, so a wrong length in the head cannot ask for more memory
    // than the file has bytes.
    ok = ok && head.body_length >= 1 && head.body_length <= kMailJobBodyMax && head.body_length <= left;
    std::vector<char> body(ok ? static_cast<size_t>(head.body_length) : 0);
    ok = ok && read(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
    close(fd);
    MailJob job;
    if (!ok || !TakeField(head.sender, sizeof head.sender, &job.sender) ||
        !TakeField(head.recipient, sizeof head.recipient, &job.recipient) ||
        !TakeField(head.subject, sizeof head.subject, &job.subject) ||
        !TakeField(head.attachment, sizeof head.attachment, &job.attachment)) {
        return false;
    }
    // Cutting at the first NUL drops the padding: a field of 15 bytes holding 5 of text gives back
    // 5. `*out` is assigned only once everything has passed.
    job.body.assign(body.data(), strnlen(body.data(), body.size()));
    *out = std::move(job);
    return true;
}
