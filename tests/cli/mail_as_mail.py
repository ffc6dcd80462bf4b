#!/usr/bin/env python3
"""The filter's mail output read by Python's email package as a mail program reads it.

    mail_as_mail.py TAVELNOR_CONVERT CORPUS_FOLDER

Each message of the corpus, in each output code: the reading view is one text/plain message
whose label is true (charset, transfer encoding); the rewrite keeps the parts of the message,
its text parts read back to the reading view's texts, every other part decodes to the bytes it
had, and a signed part is the same bytes. A folder written with --mbox, with and without
--rewrite, holds as many messages as the folder read. Exits 1 on the first fault.
"""
import email
import email.policy
import hashlib
import mailbox
import re
import subprocess
import sys
import tempfile
from pathlib import Path

CONVERT = sys.argv[1]
CORPUS = Path(sys.argv[2])
CHARSETS = {"utf-8": "utf-8", "ks": "euc-kr", "iso-2022-kr": "iso-2022-kr"}
# Messages the filter refuses as a whole.
REFUSED = {"broken-pair.eml"}
# Messages written with a fault reported, so with status 1.
DAMAGED = {"broken-base64.eml"}


def run(*arguments):
    return subprocess.run([CONVERT, *arguments], capture_output=True, check=False)


def parse(data):
    return email.message_from_bytes(data, policy=email.policy.default)


def check(condition, what):
    if not condition:
        sys.exit("mail_as_mail: " + what)


def normal(text):
    return text.replace("\r\n", "\n")


def leaves(message, signed=False):
    """(part, under a signature) for every part, depth first."""
    yield message, signed
    if message.is_multipart():
        inner = signed or message.get_content_type() in ("multipart/signed", "multipart/encrypted")
        for part in message.iter_parts():
            yield from leaves(part, inner)


def is_text_body(part):
    return part.get_content_type() == "text/plain" and not part.is_attachment()


def check_reading_view(name, to, output):
    view = parse(output)
    check(view.get_content_type() == "text/plain", name + ": the reading view is not text/plain")
    check(view.get_content_charset() == CHARSETS[to], name + ": wrong charset label")
    encoding = view["Content-Transfer-Encoding"]
    body = output.split(b"\n\n", 1)[1] if b"\n\n" in output else b""
    eight_bit = any(byte >= 0x80 for byte in body)
    check(encoding in ("7bit", "8bit", "quoted-printable"), name + ": transfer encoding " + encoding)
    if encoding == "7bit":
        check(not eight_bit, name + ": 7bit over 8-bit bytes")
    check(not view.defects, name + ": defects " + repr(view.defects))
    return normal(view.get_content())


def signed_parts(raw):
    """The bytes of each part of a multipart/signed, as they came."""
    for boundary in re.findall(rb'multipart/signed;[^\n]*(?:\n[ \t][^\n]*)*boundary="([^"]+)"', raw):
        pieces = raw.split(b"--" + boundary)
        yield from pieces[1:-1]


def check_rewrite(name, to, raw, output, reading):
    original = parse(raw)
    rewritten = parse(output)
    before = list(leaves(original))
    after = list(leaves(rewritten))
    check([p.get_content_type() for p, _ in before] == [p.get_content_type() for p, _ in after],
          name + ": the rewrite changed the structure")
    at = 0
    texts = 0
    for (old, _), (new, signed) in zip(before, after):
        if new.is_multipart() or new.get_content_type() == "message/rfc822":
            continue
        if is_text_body(new) and not signed:
            texts += 1
            check(new.get_content_charset() == CHARSETS[to], name + ": text part not relabelled")
            text = normal(new.get_content())
            if to == "iso-2022-kr" and original.is_multipart():
                # The designator's own line, at the start of each part, reads as an empty line.
                text = text[1:] if text.startswith("\n") else text
            found = reading.find(text, at)
            while found > 0 and reading[found - 1] != "\n":
                found = reading.find(text, found + 1)
            check(found >= 0, name + ": a text part is not the reading view's text:\n" + text)
            at = found + len(text)
            if not original.is_multipart() and original.get_content_type() == "text/plain":
                # The reading view ends its last line; the rewrite keeps the text as it was.
                check(reading in (text, text + "\n"), name + ": the text is not the reading view")
        elif new.get_content_type() not in ("text/html",) or new.is_attachment() or signed:
            check(hashlib.sha256(old.get_payload(decode=True)).digest() ==
                  hashlib.sha256(new.get_payload(decode=True)).digest(),
                  name + ": a part's bytes changed: " + new.get_content_type())
    for piece in signed_parts(raw):
        check(piece in output, name + ": a signed part changed")
    return texts


def check_folder(folder, arguments):
    with tempfile.TemporaryDirectory() as temporary:
        written = Path(temporary) / "out.mbox"
        result = run("--mbox", *arguments, str(folder))
        written.write_bytes(result.stdout)
        count_in = len(mailbox.mbox(str(folder)))
        box = mailbox.mbox(str(written))
        check(len(box) == count_in, "the folder written holds %d messages, not %d"
              % (len(box), count_in))
        for key in box.keys():
            message = parse(box.get_bytes(key))
            for part, _ in leaves(message):
                if is_text_body(part):
                    part.get_content()


def main():
    checked = 0
    for path in sorted(CORPUS.glob("*.eml")):
        if path.name in REFUSED:
            continue
        raw = path.read_bytes()
        status = 1 if path.name in DAMAGED else 0
        for to in CHARSETS:
            name = "%s --to %s" % (path.name, to)
            reading = run("--mime", "--to", to, str(path))
            check(reading.returncode == status, name + ": status %d" % reading.returncode)
            view = check_reading_view(name, to, reading.stdout)
            rewrite = run("--mime", "--rewrite", "--to", to, str(path))
            check(rewrite.returncode == status, name + " --rewrite: status %d" % rewrite.returncode)
            checked += check_rewrite(name, to, raw, rewrite.stdout, view)
    check(checked > 0, "no text part was compared")
    for arguments in (["--to", "utf-8"], ["--rewrite", "--to", "utf-8"], ["--rewrite", "--to", "ks"]):
        check_folder(CORPUS / "corpus.mbox", arguments)
    print("mail_as_mail: %d text parts read back" % checked)


main()
