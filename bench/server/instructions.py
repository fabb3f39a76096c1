#!/usr/bin/env python3
"""Instructions the service executes per hand and per probe, counted by valgrind's callgrind: unlike
times and rates, the counts hardly move with what else the machine runs, so they compare two builds
on a busy machine. Runs bench_server three times under callgrind (hands, probe, the bare server's
probe) with a fixed number of hands or probes per client, and sums the instructions of each of the
program's threads by what the thread runs.

  bench/server/instructions.py BUILD/bench/server/bench_server [--clients 8] [--count 200]

Callgrind runs one thread at a time, so batches are smaller than in a real run: the counts compare
builds, they do not predict a rate."""
import argparse
import collections
import glob
import os
import re
import subprocess
import sys
import tempfile

# What a thread runs, told by a function only that thread calls.
ROLES = [
    ("writer", "GameService::writerLoop"),
    ("checkpointer", "Checkpointer::loop"),
    ("long work", "FairWorkQueue::loop"),
    ("service I/O", "HttpServer::Impl::start()::{lambda"),
    ("bare server I/O", "BareServer::Impl::Impl(int)::{lambda"),
    ("bench clients", "runLevel("),
    ("bench watch", "FileSizeWatch"),
    ("service workers", "thread_pool::thread_function"),
]


def count(bench, phase, clients, n):
    with tempfile.TemporaryDirectory(prefix="hc-callgrind-") as out:
        subprocess.run(["valgrind", "--tool=callgrind", "--separate-threads=yes",
                        "--callgrind-out-file=" + os.path.join(out, "out"), bench, "--levels", str(clients),
                        "--count", str(n), "--only", phase],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        totals = collections.Counter()
        for path in glob.glob(os.path.join(out, "out*")):
            text = open(path, errors="replace").read()
            m = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
            role = next((name for name, key in ROLES if key in text), "other")
            totals[role] += int(m.group(1)) if m else 0
        return totals


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("bench")
    ap.add_argument("--clients", type=int, default=8)
    ap.add_argument("--count", type=int, default=200, help="hands or probes per client")
    a = ap.parse_args()
    ops = a.clients * a.count
    service = ["writer", "checkpointer", "service I/O", "service workers", "long work"]
    hands = count(a.bench, "hands", a.clients, a.count)
    probe = count(a.bench, "probe", a.clients, a.count)
    bare = count(a.bench, "bare", a.clients, a.count)
    print(f"{a.clients} clients, {a.count} each ({ops} hands, {ops} probes); instructions per operation")
    print("| | service | writer | service I/O | checkpointer |")
    print("|---|---|---|---|---|")
    print(f"| a hand | {sum(hands[r] for r in service) / ops:,.0f} | {hands['writer'] / ops:,.0f} | "
          f"{hands['service I/O'] / ops:,.0f} | {hands['checkpointer'] / ops:,.0f} |")
    p = sum(probe[r] for r in service) / ops
    b = bare["bare server I/O"] / ops
    print(f"| a probe | {p:,.0f} | | {probe['service I/O'] / ops:,.0f} | |")
    print(f"| a probe, bare server | {b:,.0f} | | {b:,.0f} | |")
    print(f"\nprobe / bare server: {p / b:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
