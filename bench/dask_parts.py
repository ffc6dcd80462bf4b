#!/usr/bin/python3
"""tavelnor-convert --mbox --part K/N on a Dask cluster: each part of a folder converted by a
worker, the parts joined in order into one output.

    bench/dask_parts.py [--scheduler ADDRESS] [--parts N] [--jobs J] [--check] \\
        FILTER FOLDER OUTPUT

FOLDER and OUTPUT lie on storage every worker sees (NFS, or this machine's disk for a local
cluster), and FILTER is the filter's path on every worker. Without --scheduler, a scheduler
and two workers (one task at a time each) are started on this machine for the run and ended
after it. Each part is written to OUTPUT.parts/part-K, then joined into OUTPUT. With --check,
the filter's one --mbox run on this machine is compared with OUTPUT, byte for byte, and the
status is 1 unless they are the same. A part that fails shows its standard error. Prints the
wall times of the Dask run and of that --mbox run. The status is 77 when Dask's distributed (Debian: python3-distributed) is missing.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    from distributed import Client
except ImportError:
    print("dask_parts.py: Dask's distributed is missing (python3-distributed)", file=sys.stderr)
    sys.exit(77)

LOCAL_WORKERS = 2


def convert_part(filter_path, folder, number, count, jobs, output):
    """Runs on a worker: the part's messages into `output`. Its exit status and standard error
    (its reports number the messages within the part)."""
    with open(output, "wb") as sink:
        child = subprocess.run([filter_path, "--mbox", "--to", "utf-8", "--jobs", str(jobs),
                                "--part", "%d/%d" % (number, count), folder],
                               stdout=sink, stderr=subprocess.PIPE)
    return child.returncode, child.stderr.decode("utf-8", "replace")


class LocalCluster:
    """A scheduler and its workers on this machine, as separate processes, for one run."""

    def __init__(self, work):
        self.scheduler_file = os.path.join(work, "scheduler.json")
        self.processes = []
        dask = os.path.join(os.path.dirname(sys.executable), "dask")
        common = ["--no-dashboard"]
        self.processes.append(subprocess.Popen(
            [dask, "scheduler", "--host", "127.0.0.1", "--port", "0",
             "--scheduler-file", self.scheduler_file] + common,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for number in range(LOCAL_WORKERS):
            self.processes.append(subprocess.Popen(
                [dask, "worker", "--scheduler-file", self.scheduler_file, "--nthreads", "1",
                 "--name", "worker-%d" % (number + 1), "--local-directory", work] + common,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + 60
        while not os.path.exists(self.scheduler_file):
            if time.monotonic() > deadline:
                self.close()
                sys.exit("dask_parts.py: the local scheduler did not start")
            time.sleep(0.1)

    def close(self):
        for process in reversed(self.processes):
            process.terminate()
        for process in self.processes:
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def run_parts(client, args):
    """The parts converted, each on the worker it is given to in turn, then joined."""
    workers = sorted(client.scheduler_info()["workers"])
    parts_folder = args.output + ".parts"
    os.makedirs(parts_folder, exist_ok=True)
    outputs = [os.path.join(parts_folder, "part-%d" % number)
               for number in range(1, args.parts + 1)]
    start = time.perf_counter()
    futures = [client.submit(convert_part, args.filter, args.folder, number, args.parts, args.jobs,
                             outputs[number - 1], pure=False,
                             workers=[workers[(number - 1) % len(workers)]])
               for number in range(1, args.parts + 1)]
    results = client.gather(futures)
    with open(args.output, "wb") as joined:
        for output in outputs:
            with open(output, "rb") as part:
                shutil.copyfileobj(part, joined, 1 << 20)
    elapsed = time.perf_counter() - start
    for number, (status, errors) in enumerate(results, 1):
        if status != 0:
            sys.stderr.write(errors)
            sys.exit("dask_parts.py: part %d/%d ended with status %d" % (number, args.parts,
                                                                          status))
    return elapsed, len(workers)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scheduler", help="the address of a running Dask scheduler")
    parser.add_argument("--parts", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=1, help="--jobs of each part's run")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("filter")
    parser.add_argument("folder")
    parser.add_argument("output")
    args = parser.parse_args()
    args.filter = os.path.abspath(args.filter)
    args.folder = os.path.abspath(args.folder)
    args.output = os.path.abspath(args.output)

    with tempfile.TemporaryDirectory() as work:
        cluster = None if args.scheduler else LocalCluster(work)
        try:
            with (Client(args.scheduler, timeout=60) if args.scheduler
                  else Client(scheduler_file=cluster.scheduler_file, timeout=60)) as client:
                if cluster:
                    client.wait_for_workers(LOCAL_WORKERS, timeout=60)
                elapsed, workers = run_parts(client, args)
        finally:
            if cluster:
                cluster.close()

        start = time.perf_counter()
        whole = os.path.join(work, "whole.mbox")
        with open(whole, "wb") as sink:
            status = subprocess.run([args.filter, "--mbox", "--to", "utf-8", args.folder],
                                    stdout=sink, stderr=subprocess.DEVNULL).returncode
        local = time.perf_counter() - start
        print("%d parts on %d workers: %.2f s; one --mbox run here: %.2f s"
              % (args.parts, workers, elapsed, local))
        if args.check:
            if status != 0:
                sys.exit("dask_parts.py: the --mbox run ended with status %d" % status)
            with open(whole, "rb") as one, open(args.output, "rb") as joined:
                if one.read() != joined.read():
                    sys.exit("dask_parts.py: the joined parts differ from the --mbox run")
            print("the joined parts are the --mbox run's output, byte for byte")


if __name__ == "__main__":
    main()
