#!/usr/bin/env python3
"""An installed vistaro-cli from outside, on files of our own: show, show --json, set, a bad
value, a short file and copy from a reference, with every file's bytes before and after.
Usage: installed_cli_check.py PATH_TO_VISTARO_CLI"""
import json
import os
import random
import struct
import subprocess
import sys
import tempfile

FIELDS = {"sun_position": 950, "sun_elevation": 954, "start_position": 830, "sizing_factor": 842}
NAME_OFFSET = 359


def make_file(path, size, seed):
    data = bytearray(random.Random(seed).randbytes(size))
    data[950:954] = struct.pack("<I", 0x3FC90FDB)  # 90 degrees
    data[954:958] = struct.pack("<I", 0x3F490FDB)  # 45 degrees
    data[NAME_OFFSET:NAME_OFFSET + 12] = b"my_pano.bmp\0"
    data[830:834] = struct.pack("<f", 180.0)
    data[842:846] = struct.pack("<f", 0.25)
    with open(path, "wb") as f:
        f.write(data[:size])
    return bytes(data[:size])


def run(cli, *args):
    done = subprocess.run([cli, *args], capture_output=True, env={"LC_ALL": "C.UTF-8"},
                          timeout=30)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode()


def main():
    cli = sys.argv[1]
    failures = []

    def expect(what, got, wanted):
        if got != wanted:
            failures.append(f"{what}: got {got!r}, wanted {wanted!r}")

    with tempfile.TemporaryDirectory() as folder:
        good = os.path.join(folder, "good.wlp")
        short = os.path.join(folder, "short.wlp")
        before = make_file(good, 1500, 1)
        short_before = make_file(short, 957, 2)

        expect("show", run(cli, "show", good),
               (0, f"{good}\t90\t45\tmy_pano.bmp\t180.000\t0.250\n", ""))
        status, out, _ = run(cli, "show", "--json", good)
        record = json.loads(out)
        expect("--json status", status, 0)
        expect("--json sun position", record["sun_position"],
               {"shown": "90", "radians": 1.5707964, "bytes": "db0fc93f"})
        expect("--json start position", record["start_position"],
               {"shown": "180.000", "value": 180, "bytes": "00003443"})

        expect("set", run(cli, "set", "--sun-elevation", "90", "--panorama-file", "café.bmp",
                          good),
               (0, f"{good}\t90\t90\tcafé.bmp\t180.000\t0.250\n", ""))
        after = bytearray(before)
        after[954:958] = bytes.fromhex("db0fc93f")
        after[NAME_OFFSET:NAME_OFFSET + 9] = b"caf\xe9.bmp\0"
        with open(good, "rb") as f:
            expect("bytes after set", f.read() == bytes(after), True)

        expect("bad value", run(cli, "set", "--sun-position", "45abc", good),
               (2, "", "vistaro-cli: Invalid value: Sun position\n"))
        expect("short file", run(cli, "set", "--sizing-factor", "2", short),
               (1, "", f"vistaro-cli: {short}: File too short for a wlp file\n"))
        with open(good, "rb") as f:
            expect("bytes after the bad value", f.read() == bytes(after), True)
        with open(short, "rb") as f:
            expect("short file's bytes", f.read() == short_before, True)

        # copy: the reference's sun, no whole degree, and its whole name field, exactly; the
        # reference itself among the files is left as it is.
        reference = os.path.join(folder, "reference.wlp")
        reference_bytes = bytearray(make_file(reference, 1100, 3))
        reference_bytes[950:954] = struct.pack("<f", 1.2345679)
        reference_bytes[NAME_OFFSET:NAME_OFFSET + 9] = b"dusk.bmp\0"
        with open(reference, "wb") as f:
            f.write(reference_bytes)
        expect("copy", run(cli, "copy", "--from", reference, "--fields",
                           "sun-position,panorama-file", good, reference),
               (0, f"{good}\t70\t90\tdusk.bmp\t180.000\t0.250\n",
                f"vistaro-cli: {reference}: the reference itself, left as it is\n"))
        after[950:954] = reference_bytes[950:954]
        after[NAME_OFFSET:NAME_OFFSET + 255] = reference_bytes[NAME_OFFSET:NAME_OFFSET + 255]
        with open(good, "rb") as f:
            expect("bytes after copy", f.read() == bytes(after), True)
        with open(reference, "rb") as f:
            expect("the reference's bytes", f.read() == bytes(reference_bytes), True)

    for failure in failures:
        print(f"installed_cli_check: {failure}", file=sys.stderr)
    if not failures:
        print(f"installed_cli_check: {cli} is good")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
