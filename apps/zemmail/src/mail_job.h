// The job file between the send dialog and the sender: "TEMP\mail_info.dat"
// under the home folder, there only while one mail is being sent. A
// fixed head of four 256-byte texts and the body's length, then the body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct MAIL_JOB {
    char sender[256];     // one address, NUL-terminated
    char recipient[256];  // one address, NUL-terminated
    char subject[256];    // CP932, NUL-terminated
    char attachment[256];  // path of the drawing to attach, empty for none
    int32_t body_length;  // n: the body's bytes that follow the head
};
#pragma pack(pop)
static_assert(sizeof(MAIL_JOB) == 1028, "the job file's head is 1028 bytes");
static_assert(offsetof(MAIL_JOB, attachment) == 768 && offsetof(MAIL_JOB, body_length) == 1024,
              "the job file's fields stand where the sender reads them");

// The body a job file may carry at most: a message typed into the dialog.
constexpr int32_t kMailJobBodyMax = 16 * 1024 * 1024;

// One mail as the send dialog leaves it.
struct MailJob {
    std::string sender;
    std::string recipient;
    std::string subject;     // CP932
    std::string attachment;  // path, empty for none
    std::string body;        // CP932, lines separated by CR LF
};

// "TEMP\mail_info.dat" under the home folder; empty when it cannot be named.
std::string MailJobPath();

// Writes the job whole (a temporary file beside it renamed into place, mode
// 0600). False, and no file, when a text does not fit its field with its
// NUL, the body is too long, or the file cannot be written.
bool WriteMailJob(const std::string& path, const MailJob& job);

// Reads a job file. False for a file shorter than its head, a text that
// does not end inside its field, or a body length below 1, above the bytes
// left or above kMailJobBodyMax; the body ends at its first NUL.
bool ReadMailJob(const std::string& path, MailJob* out);
