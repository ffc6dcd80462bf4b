#!/usr/bin/env python3
"""tavelnor-convert --mbox on a large generated folder of Korean mail at several --jobs, and
Python's mailbox and email doing the same job (each text/plain body decoded by its transfer
encoding and charset, written as UTF-8) in one process and in a pool of processes: messages
per second, MB/s and the peak memory of each run.

    bench/mbox_throughput.py BUILD_DIR [MEGABYTES] [JOBS,...] [RUNS]

Builds nothing: BUILD_DIR must hold bin/tavelnor-convert; GNU time measures the peak memory
(of the largest process, for runs of several). JOBS defaults to 1, 2, 4, 8 and 15, those past
the processors left out; the best wall time of RUNS runs (3 unless told) is kept, with its
peak memory. The folder mixes generated mail with the messages of tests/cli/mail/, and is
written on /dev/shm when there is room, so that the disk's speed is not measured; the output
goes to /dev/null. PYTHON=0 leaves Python's runs out.
"""
import base64
import os
import quopri
import random
import shutil
import subprocess
import sys
import tempfile
import time

TIME = "/usr/bin/time"

WORDS = ("안녕하세요 감사합니다 회의 일정 다음 주 화요일 오후 서울 본사 자료 보고서 판매 실적 "
         "제품 소개 견적서 가격 연락 주십시오 메일 확인 부탁드립니다 그럼 건강하시고 좋은 하루 "
         "되십시오 드림 지난번 출장 정말 준비 올해 궁금한 점이 있으시면 언제든지 전화 사무실 "
         "도착 시간 변경 내용 첨부 파일 보내 드립니다 한국 일본").split()


def korean_text(rng, size):
    lines, line = [], []
    while sum(len(l) for l in lines) < size:
        line.append(rng.choice(WORDS))
        if len(" ".join(line)) > 30:
            lines.append(" ".join(line) + "\n")
            line = []
    return "".join(lines)


def b_word(charset, raw):
    return "=?%s?B?%s?=" % (charset, base64.b64encode(raw).decode())


def one_message(rng, number):
    """A message of 1 to 12 kB: the body in EUC-KR (base64, quoted-printable or 8 bit), UTF-8
    or ISO-2022-KR; every tenth with a small attachment."""
    subject = " ".join(rng.choice(WORDS) for _ in range(3))
    text = korean_text(rng, rng.randint(400, 6000))
    kind = rng.choice(["base64", "qp", "8bit", "utf-8", "iso"])
    if kind == "utf-8":
        charset, encoding, body = "UTF-8", "base64", base64.encodebytes(text.encode()).decode()
    elif kind == "iso":
        encoded = text.encode("iso2022_kr")
        charset, encoding = "ISO-2022-KR", "7bit"
        body = (b"\x1b$)C\n" + encoded[4:]).decode("ascii")
    else:
        raw = text.encode("euc-kr")
        charset = "EUC-KR"
        if kind == "base64":
            encoding, body = "base64", base64.encodebytes(raw).decode()
        elif kind == "qp":
            encoding, body = "quoted-printable", quopri.encodestring(raw).decode()
        else:
            encoding, body = "8bit", raw.decode("latin-1")
    headers = ("From: %s <kim%d@example.co.kr>\nTo: tanaka@example.co.jp\nSubject: %s\n"
               "Date: Tue, 14 Mar 2000 09:30:00 +0900\nMessage-ID: <%d@example.co.kr>\n"
               "MIME-Version: 1.0\n" % (b_word("EUC-KR", "김민수".encode("euc-kr")), number,
                                         b_word("EUC-KR", subject.encode("euc-kr")), number))
    part = ("Content-Type: text/plain; charset=%s\nContent-Transfer-Encoding: %s\n\n%s"
            % (charset, encoding, body))
    if number % 10 == 0:
        attachment = base64.encodebytes(rng.randbytes(2000)).decode()
        message = (headers + 'Content-Type: multipart/mixed; boundary="b"\n\n--b\n' + part +
                   '\n--b\nContent-Type: application/octet-stream; name="data.bin"\n'
                   "Content-Transfer-Encoding: base64\n\n" + attachment + "\n--b--\n")
    else:
        message = headers + part
    return ("From kim@example.co.kr Tue Mar 14 09:30:00 2000\n" + message.rstrip("\n") +
            "\n\n").encode("latin-1")


FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "cli", "mail")


def fixture_messages():
    """The test corpus's messages, each with a "From " line and its own "From " lines quoted."""
    messages = []
    for name in sorted(os.listdir(FIXTURES)):
        if name.endswith(".eml"):
            with open(os.path.join(FIXTURES, name), "rb") as message:
                text = message.read().replace(b"\nFrom ", b"\n>From ")
            messages.append(b"From test@example.co.kr Tue Mar 14 09:30:00 2000\n" +
                            text.rstrip(b"\r\n") + b"\n\n")
    return messages


def make_folder(path, size):
    """Generated messages, with every 50th one of the test corpus's."""
    rng = random.Random(20000314)
    fixtures = fixture_messages()
    count = written = 0
    with open(path, "wb") as folder:
        while written < size:
            count += 1
            message = (fixtures[count // 50 % len(fixtures)] if count % 50 == 0
                       else one_message(rng, count))
            folder.write(message)
            written += len(message)
    return count, written


# The same job in Python: run as a program of its own, so that GNU time measures it alone.
PYTHON_JOB = r"""
import email, email.policy, mailbox, multiprocessing, sys

def convert(raw):
    message = email.message_from_bytes(raw, policy=email.policy.default)
    out = []
    for name, value in message.items():
        out.append("%s: %s\n" % (name, value))
    out.append("\n")
    for part in message.walk():
        if part.get_content_type() == "text/plain" and not part.is_attachment():
            try:
                out.append(part.get_content())
            except (LookupError, UnicodeError):
                out.append(part.get_payload(decode=True).decode("euc-kr", "replace"))
        elif not part.is_multipart():
            out.append("[%s]\n" % part.get_content_type())
    return "".join(out).encode("utf-8", "surrogateescape")

def messages(path):
    for key, message in mailbox.mbox(path).iteritems():
        yield message.as_bytes()

if __name__ == "__main__":
    path, jobs = sys.argv[1], int(sys.argv[2])
    with open("/dev/null", "wb") as sink:
        if jobs == 1:
            for raw in messages(path):
                sink.write(convert(raw))
        else:
            with multiprocessing.Pool(jobs) as pool:
                for text in pool.imap(convert, messages(path), chunksize=64):
                    sink.write(text)
"""


def timed(command, stdin=None):
    """Wall seconds and peak resident memory in MB of one run. GNU time starts the program and
    reports its peak, as a child forked from Python would count Python's pages too."""
    with open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        child = subprocess.run([TIME, "-f", "%M"] + command, stdin=stdin, stdout=sink,
                               stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
    if child.returncode != 0:
        sys.exit("%s: %s failed on the folder" % (sys.argv[0], command[0]))
    return elapsed, int(child.stderr.split()[-1]) / 1024


def run_filter(filter_path, folder, jobs):
    return timed([filter_path, "--mbox", "--jobs", str(jobs), "--to", "utf-8", folder])


def run_python(script, folder, jobs):
    return timed([sys.executable, script, folder, str(jobs)])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if not os.access(TIME, os.X_OK):
        sys.exit("%s: %s is missing (Debian package time)" % (sys.argv[0], TIME))
    filter_path = os.path.join(sys.argv[1], "bin", "tavelnor-convert")
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    processors = len(os.sched_getaffinity(0))
    jobs = ([int(n) for n in sys.argv[3].split(",")] if len(sys.argv) > 3 else
            [n for n in (1, 2, 4, 8, 15) if n <= processors])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    place = "/dev/shm" if shutil.disk_usage("/dev/shm").free > 3 * megabytes * 10**6 else None
    with tempfile.TemporaryDirectory(dir=place) as work:
        folder = os.path.join(work, "mail.mbox")
        count, size = make_folder(folder, megabytes * 1000 * 1000)
        script = os.path.join(work, "python_job.py")
        with open(script, "w") as job:
            job.write(PYTHON_JOB)
        print("folder: %.1f MB, %d messages; best of %d runs, --to utf-8" %
              (size / 1e6, count, runs))
        print("%-20s %8s %10s %12s %9s %10s" %
              ("program", "jobs", "seconds", "messages/s", "MB/s", "peak MB"))
        rows = [("tavelnor-convert", n, run_filter) for n in jobs]
        if os.environ.get("PYTHON", "1") != "0":
            rows += [("Python email", n, run_python) for n in sorted({1, max(jobs)})]
        for name, threads, run in rows:
            target = script if run is run_python else filter_path
            elapsed, peak = min(run(target, folder, threads) for _ in range(runs))
            print("%-20s %8d %10.2f %12.0f %9.1f %10.1f" %
                  (name, threads, elapsed, count / elapsed, size / 1e6 / elapsed, peak))


if __name__ == "__main__":
    main()
