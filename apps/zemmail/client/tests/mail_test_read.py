#!/usr/bin/env python3
"""Reads one stored mail with Python's email package and prints what the
tests check, one "key=value" a line (values in UTF-8, bytes in hex):
from, to, reply-to, subject, date, message-id, text, and per attachment
its filename and its bytes; then the subject and the attachment's
disposition as written ("raw-")."""
import email
import email.policy
import sys


def main():
    with open(sys.argv[1], "rb") as f:
        message = email.message_from_binary_file(f, policy=email.policy.default)
    for key in ("From", "To", "Reply-To", "Subject", "Date", "Message-ID"):
        value = message.get(key)
        print("%s=%s" % (key.lower(), "" if value is None else str(value)))
    for part in message.walk():
        if part.is_multipart():
            continue
        name = part.get_filename()
        if name is None and part.get_content_type() == "text/plain":
            print("text-charset=" + str(part.get_content_charset()))
            print("text=" + part.get_content().replace("\r\n", "\\n").replace("\n", "\\n"))
        elif name is not None:
            print("attachment=" + name)
            print("attachment-bytes=" + part.get_payload(decode=True).hex())
    raw = open(sys.argv[1], "rb").read()
    plain = email.message_from_bytes(raw)  # the header fields as written
    print("raw-subject=" + " ".join(str(plain.get("Subject", "")).split()))
    for part in plain.walk():
        if part.get("Content-Disposition"):
            print("raw-disposition=" + " ".join(str(part.get("Content-Disposition")).split()))
    print("ascii-only=%s" % all(b < 128 for b in raw))


if __name__ == "__main__":
    main()
