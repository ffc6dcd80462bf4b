#!/usr/bin/env python3
"""Writes one large Korean mail message, for measuring the filter's memory on it.

large_message.py OUT MEGABYTES [--attachment MEGABYTES]

The message has From, To, a Subject in an encoded word, a Message-ID and a text/plain body of
about MEGABYTES of EUC-KR text (the shipped sample mail's lines repeated), in base64 of 76-
character lines, every line ending in CR LF. With --attachment it is multipart/mixed: that text
part, then an application/octet-stream attachment of that many megabytes in base64.
"""
import argparse
import base64
import pathlib

SAMPLE = pathlib.Path(__file__).resolve().parent.parent / "data" / "sample-mail-ks.txt"


def korean_text(size):
    sample = SAMPLE.read_bytes()
    lines = sample.split(b"\r\n\r\n", 1)[1]
    return (lines * (size // len(lines) + 1))[:size].rsplit(b"\r\n", 1)[0] + b"\r\n"


def base64_lines(data):
    return base64.encodebytes(data).replace(b"\n", b"\r\n")


def write_message(out, megabytes, attachment_megabytes=None):
    header = [
        b"From: Kim Minsu <minsu@example.co.kr>",
        b"To: Tanaka Hiroshi <tanaka@example.co.jp>",
        b"Subject: =?EUC-KR?B?tNnAvSDB1iDIuMDHIMDPwaQ=?=",
        b"Message-ID: <large-%d@example.co.kr>" % megabytes,
        b"MIME-Version: 1.0",
    ]
    text = korean_text(megabytes * 1000 * 1000)
    text_fields = [b"Content-Type: text/plain; charset=euc-kr",
                   b"Content-Transfer-Encoding: base64"]
    with open(out, "wb") as file:
        if attachment_megabytes is None:
            file.write(b"\r\n".join(header + text_fields) + b"\r\n\r\n")
            file.write(base64_lines(text))
            return
        boundary = b"large-message-boundary"
        file.write(b"\r\n".join(header + [
            b'Content-Type: multipart/mixed; boundary="' + boundary + b'"']) + b"\r\n\r\n")
        file.write(b"--" + boundary + b"\r\n" + b"\r\n".join(text_fields) + b"\r\n\r\n")
        file.write(base64_lines(text))
        file.write(b"--" + boundary + b"\r\n" + b"\r\n".join([
            b"Content-Type: application/octet-stream",
            b'Content-Disposition: attachment; filename="data.bin"',
            b"Content-Transfer-Encoding: base64"]) + b"\r\n\r\n")
        file.write(base64_lines(bytes(range(256)) * (attachment_megabytes * 1000 * 1000 // 256)))
        file.write(b"--" + boundary + b"--\r\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("megabytes", type=int)
    parser.add_argument("--attachment", type=int, metavar="MEGABYTES")
    arguments = parser.parse_args()
    write_message(arguments.out, arguments.megabytes, arguments.attachment)


if __name__ == "__main__":
    main()
