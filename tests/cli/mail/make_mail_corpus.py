#!/usr/bin/env python3
"""Writes the mail corpus of the filter's tests: one .eml file per case, and corpus.mbox, a
folder of them all. Run it again after changing a case; the expected outputs beside the
messages were read and checked by hand, and must be checked again for a changed case.

    tests/cli/mail/make_mail_corpus.py
"""
import base64
import email.policy
import quopri
import re
from email.header import Header
from email.message import Message
from pathlib import Path

HERE = Path(__file__).resolve().parent
DATE = "Tue, 14 Mar 2000 09:30:00 +0900"

GREETING = "안녕하세요.\n다음 주 화요일 오후 회의 일정을 알려 드립니다.\n감사합니다.\n"
SUBJECT = "회의 일정 안내"
SENDER = "김민수"


def euc_kr(text):
    return text.encode("euc-kr")


def iso_2022_kr(text):
    """RFC 1557: the designator alone on the first line, then SO/SI sections."""
    encoded = text.encode("iso2022_kr")
    designator = b"\x1b$)C"
    assert encoded.startswith(designator)
    return designator + b"\n" + encoded[len(designator):]


def b_word(charset, raw):
    return "=?%s?B?%s?=" % (charset, base64.b64encode(raw).decode("ascii"))


def q_word(charset, raw):
    encoded = quopri.encodestring(raw, header=True).decode("ascii")
    return "=?%s?Q?%s?=" % (charset, encoded)


def message(message_id, subject, sender="%s <minsu@example.co.kr>"):
    mail = Message()
    mail["From"] = sender % b_word("EUC-KR", euc_kr(SENDER)) if "%s" in sender else sender
    mail["To"] = "tanaka@example.co.jp"
    mail["Subject"] = subject
    mail["Date"] = DATE
    mail["Message-ID"] = "<%s@example.co.kr>" % message_id
    mail["MIME-Version"] = "1.0"
    return mail


def text_part(mail, body, charset, encoding):
    """Sets `body` (bytes) as the text/plain content of `mail` in the transfer encoding."""
    if charset is None:
        mail["Content-Type"] = "text/plain"
    else:
        mail["Content-Type"] = 'text/plain; charset="%s"' % charset
    mail["Content-Transfer-Encoding"] = encoding
    if encoding == "base64":
        payload = base64.encodebytes(body).decode("ascii")
    elif encoding == "quoted-printable":
        payload = quopri.encodestring(body).decode("ascii")
    else:
        payload = body.decode("ascii", "surrogateescape")
    mail.set_payload(payload)
    return mail


def new_part():
    return Message()


def multipart(mail, subtype, boundary, parts):
    mail["Content-Type"] = 'multipart/%s; boundary="%s"' % (subtype, boundary)
    mail.set_payload(parts)
    return mail


def euc_kr_base64():
    mail = message("euc-kr-base64", b_word("EUC-KR", euc_kr(SUBJECT)))
    return text_part(mail, euc_kr(GREETING), "EUC-KR", "base64")


def ks_c_5601_qp():
    # Outlook's label; the subject in Q words, split inside a character, as long subjects are.
    raw = euc_kr("견적서 송부의 건")
    subject = q_word("ks_c_5601-1987", raw[:5]) + "\n " + q_word("ks_c_5601-1987", raw[5:])
    mail = message("ks-c-5601-qp", subject)
    return text_part(mail, euc_kr("견적서를 첨부 파일로 보내 드립니다.\n가격은 10% 할인입니다.\n"),
                     "ks_c_5601-1987", "quoted-printable")


def iso_2022_kr_7bit():
    mail = message("iso-2022-kr", b_word("ISO-2022-KR", iso_2022_kr("출장 보고서")))
    return text_part(mail, iso_2022_kr("서울 본사 출장 보고서입니다.\nKim, 2000-03-14\n"),
                     "ISO-2022-KR", "7bit")


def utf_8_base64():
    mail = message("utf-8-base64", b_word("UTF-8", "새 제품 소개".encode("utf-8")),
                   sender="%s <minsu@example.co.kr>" % b_word("UTF-8", SENDER.encode("utf-8")))
    return text_part(mail, "새 제품을 소개합니다.\n궁금한 점이 있으시면 연락 주십시오.\n"
                     .encode("utf-8"), "UTF-8", "base64")


def alternative():
    mail = message("alternative", b_word("EUC-KR", euc_kr("판매 실적")))
    plain = text_part(new_part(), euc_kr("올해 판매 실적을 보내 드립니다.\n"), "EUC-KR",
                      "quoted-printable")
    html = new_part()
    html["Content-Type"] = 'text/html; charset="EUC-KR"'
    html["Content-Transfer-Encoding"] = "base64"
    html.set_payload(base64.encodebytes(
        euc_kr("<p>올해 판매 실적을 보내 드립니다.</p>\n")).decode("ascii"))
    return multipart(mail, "alternative", "=_alternative_1", [plain, html])


def mixed_with_attachment():
    mail = message("attachment", b_word("EUC-KR", euc_kr("보고서 첨부")))
    plain = text_part(new_part(), euc_kr("보고서를 첨부합니다.\n"), "EUC-KR", "base64")
    attachment = new_part()
    attachment["Content-Type"] = 'application/pdf; name="%s"' % b_word(
        "EUC-KR", euc_kr("보고서.pdf"))
    attachment["Content-Transfer-Encoding"] = "base64"
    attachment["Content-Disposition"] = 'attachment; filename="%s"' % b_word(
        "EUC-KR", euc_kr("보고서.pdf"))
    attachment.set_payload(base64.encodebytes(b"%PDF-1.2\n" + bytes(range(256)) * 4)
                           .decode("ascii"))
    return multipart(mail, "mixed", "=_mixed_1", [plain, attachment])


def lying_label():
    # A gateway labelled KS Code ISO-8859-1, in the subject and the body.
    mail = message("lying-label", q_word("ISO-8859-1", euc_kr("답장: 회의 일정")))
    return text_part(mail, euc_kr("네, 화요일 오후에 뵙겠습니다.\n"), "ISO-8859-1", "8bit")


def raw_eight_bit():
    # No MIME at all: KS Code bytes in the subject and the body as a mail path left them.
    mail = message("raw-8bit", euc_kr("안녕하세요").decode("ascii", "surrogateescape"))
    del mail["MIME-Version"]
    mail.set_payload(euc_kr("연락 주십시오.\n").decode("ascii", "surrogateescape"))
    return mail


def qp_gateway_broke_lines():
    # A gateway wrapped the quoted-printable text every 13 bytes with hard line breaks, some of
    # them between the two bytes of a character: --mode nifty joins the lines again.
    body = euc_kr("다음 주 화요일 오후 세 시에 서울 본사 회의실에서 뵙겠습니다.")
    escapes = ["=%02X" % byte if byte >= 0x80 or byte == 0x20 else chr(byte) for byte in body]
    lines = ["".join(escapes[at:at + 13]) for at in range(0, len(escapes), 13)]
    mail = message("qp-broken-lines", b_word("EUC-KR", euc_kr("회의실 안내")))
    mail["Content-Type"] = 'text/plain; charset="EUC-KR"'
    mail["Content-Transfer-Encoding"] = "quoted-printable"
    mail.set_payload("\n".join(lines) + "\n")
    return mail


def forwarded():
    mail = message("forwarded", b_word("EUC-KR", euc_kr("전달: 회의 일정 안내")))
    note = text_part(new_part(), euc_kr("아래 메일을 전달합니다.\n"), "EUC-KR", "8bit")
    inner = new_part()
    inner["Content-Type"] = "message/rfc822"
    inner.set_payload([euc_kr_base64()])
    return multipart(mail, "mixed", "=_forwarded_1", [note, inner])


def from_lines():
    # In a folder, body lines that begin "From " or ">From " take one ">" more, and give it
    # back as the folder is read.
    mail = message("from-lines", b_word("EUC-KR", euc_kr("자료")))
    return text_part(mail, euc_kr("회의 자료입니다.\nFrom Seoul, Kim\n\n>From the archive\n"),
                     "EUC-KR", "8bit")


def broken_pair():
    # The last character lost its second byte: Shift-KS cannot be built from it.
    mail = message("broken-pair", b_word("EUC-KR", euc_kr("잘린 메일")))
    return text_part(mail, euc_kr("회의") + b"\xb0\n", "EUC-KR", "8bit")


def html_only():
    # No text/plain twin, and the charset in the meta element alone.
    mail = message("html-only", b_word("EUC-KR", euc_kr("새 소식")))
    mail["Content-Type"] = "text/html"
    mail["Content-Transfer-Encoding"] = "base64"
    html = ('<html><head><meta http-equiv="Content-Type" content="text/html; charset=euc-kr">'
            "<title>새 소식</title><style>p { color: red; }</style>"
            "<script>alert('x');</script></head>\n"
            "<body><h1>새 소식</h1>\n<p>새 제품을   소개합니다.<br>자세한 내용은 "
            '<a href="http://example.co.kr/new">여기</a>를 보십시오.</p>\n'
            "<ul><li>첫째</li><li>둘째&nbsp;&amp; 셋째</li></ul></body></html>\n")
    mail.set_payload(base64.encodebytes(euc_kr(html)).decode("ascii"))
    return mail


def text_attachment():
    mail = message("text-attachment", b_word("EUC-KR", euc_kr("메모 첨부")))
    plain = text_part(new_part(), euc_kr("메모를 첨부합니다.\n"), "EUC-KR", "8bit")
    memo = text_part(new_part(), euc_kr("첫째 줄\n둘째 줄\n"), "EUC-KR", "base64")
    memo["Content-Disposition"] = 'attachment; filename="%s"' % b_word("EUC-KR", euc_kr("메모.txt"))
    return multipart(mail, "mixed", "=_text_attachment_1", [plain, memo])


def signed():
    # A signature covers the signed part byte for byte: the rewrite must leave it as it came.
    mail = message("signed", b_word("EUC-KR", euc_kr("서명된 메일")))
    plain = text_part(new_part(), euc_kr("서명된 본문입니다.\n"), "EUC-KR", "8bit")
    signature = new_part()
    signature["Content-Type"] = 'application/pgp-signature; name="signature.asc"'
    signature.set_payload("-----BEGIN PGP SIGNATURE-----\n\niQEzBAEBCAAdFiEE\n"
                          "-----END PGP SIGNATURE-----\n")
    body = multipart(mail, "signed", "=_signed_1", [plain, signature])
    del body["Content-Type"]
    body["Content-Type"] = ('multipart/signed; micalg=pgp-sha256; '
                            'protocol="application/pgp-signature"; boundary="=_signed_1"')
    return body


def broken_base64():
    # The last group of the base64 lost its two last letters.
    mail = message("broken-base64", b_word("EUC-KR", euc_kr("잘린 첨부")))
    text_part(mail, euc_kr("본문의 끝이 잘렸습니다.\n"), "EUC-KR", "base64")
    mail.set_payload(mail.get_payload().rstrip("\n")[:-2] + "\n")
    return mail


CASES = {
    "euc-kr-base64": euc_kr_base64,
    "ks-c-5601-qp": ks_c_5601_qp,
    "iso-2022-kr": iso_2022_kr_7bit,
    "utf-8-base64": utf_8_base64,
    "alternative": alternative,
    "attachment": mixed_with_attachment,
    "lying-label": lying_label,
    "raw-8bit": raw_eight_bit,
    "qp-broken-lines": qp_gateway_broke_lines,
    "forwarded": forwarded,
    "from-lines": from_lines,
    "broken-pair": broken_pair,
    "html-only": html_only,
    "text-attachment": text_attachment,
    "signed": signed,
    "broken-base64": broken_base64,
}

# The folder: every case once; the broken pair in the middle, so the messages after it show
# that the folder goes on.
FOLDER = ["euc-kr-base64", "ks-c-5601-qp", "iso-2022-kr", "utf-8-base64", "broken-pair",
          "alternative", "attachment", "lying-label", "raw-8bit", "forwarded", "from-lines"]


def as_bytes(mail):
    return mail.as_bytes(policy=email.policy.compat32.clone(linesep="\n"))


def main():
    built = {name: as_bytes(make()) for name, make in CASES.items()}
    for name, data in built.items():
        (HERE / (name + ".eml")).write_bytes(data)
    # The same message with CR LF line ends, as a Windows mail program saves it.
    (HERE / "euc-kr-base64-crlf.eml").write_bytes(built["euc-kr-base64"].replace(b"\n", b"\r\n"))
    folder = b""
    for name in FOLDER:
        folder += b"From minsu@example.co.kr " + b"Tue Mar 14 09:30:00 2000\n"
        folder += re.sub(rb"^(>*From )", rb">\1", built[name], flags=re.MULTILINE)
        if not folder.endswith(b"\n"):
            folder += b"\n"
        folder += b"\n"
    (HERE / "corpus.mbox").write_bytes(folder)


if __name__ == "__main__":
    main()
