#!/usr/bin/env python3
"""The settings file seen from outside: an independent Python reader and writer of "main.dat" exchanges files
with pinforge-cli in both directions, and `settings load` / `settings dump` round-trip JSON lines exactly.

    settings_format.py PINFORGE_CLI
"""
import json
import os
import random
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from blowfish_tables import pi_fraction_hex  # noqa: E402  (the digits of pi, nothing of the program)

CLI = None
KEY = b"qvZk7wJx2bYf9tLm4nRp8sWd3H"
MAGIC = 0x0299EC9B
MASK = 0xFFFFFFFF


class Blowfish:
    def __init__(self, key):
        digits = pi_fraction_hex()
        words = [int(digits[i * 8:(i + 1) * 8], 16) for i in range(18 + 1024)]
        self.p = words[:18]
        self.s = [words[18 + 256 * i:18 + 256 * (i + 1)] for i in range(4)]
        k = 0
        for i in range(18):
            d = 0
            for _ in range(4):
                d = (d << 8) | key[k % len(key)]
                k += 1
            self.p[i] ^= d
        l = r = 0
        for i in range(0, 18, 2):
            l, r = self.encipher(l, r)
            self.p[i], self.p[i + 1] = l, r
        for box in self.s:
            for i in range(0, 256, 2):
                l, r = self.encipher(l, r)
                box[i], box[i + 1] = l, r

    def f(self, x):
        s = self.s
        return ((((s[0][x >> 24] + s[1][(x >> 16) & 255]) & MASK) ^ s[2][(x >> 8) & 255]) + s[3][x & 255]) & MASK

    def encipher(self, l, r):
        for i in range(16):
            l ^= self.p[i]
            r ^= self.f(l)
            l, r = r, l
        l, r = r, l
        return l ^ self.p[17], r ^ self.p[16]

    def decipher(self, l, r):
        for i in range(17, 1, -1):
            l ^= self.p[i]
            r ^= self.f(l)
            l, r = r, l
        l, r = r, l
        return l ^ self.p[0], r ^ self.p[1]


CIPHER = Blowfish(KEY)


def encipher(plain):
    q, r = divmod(len(plain), 8)
    out = []
    chain = CIPHER.encipher(int(time.time()) & MASK, random.getrandbits(32))
    out.append(struct.pack("<II", *chain))
    blocks = [plain[i * 8:(i + 1) * 8] for i in range(q)]
    blocks.append(plain[q * 8:] + bytes(random.getrandbits(8) for _ in range(8 - r)))
    blocks.append(struct.pack("<II", random.getrandbits(32), (random.getrandbits(32) & ~0xF) + r))
    for block in blocks:
        l, rr = struct.unpack("<II", block)
        chain = CIPHER.encipher(l ^ chain[0], rr ^ chain[1])
        out.append(struct.pack("<II", *chain))
    return b"".join(out)


def decipher(data):
    blocks = [struct.unpack("<II", data[i * 8:(i + 1) * 8]) for i in range(len(data) // 8)]
    plain = []
    for prev, cur in zip(blocks, blocks[1:]):
        l, r = CIPHER.decipher(*cur)
        plain.append(struct.pack("<II", l ^ prev[0], r ^ prev[1]))
    r = struct.unpack("<II", plain[-1])[1] & 7
    return b"".join(plain[:-2]) + plain[-2][:r]


def stream(entries):
    out = [struct.pack("<III", MAGIC, 1, len(entries))]
    for entry in entries:
        out.append(struct.pack("<II", MAGIC, 1))
        for text in entry:
            out.append(struct.pack("<I", len(text)) + text)
    return b"".join(out)


def parse(plain):
    magic, version, count = struct.unpack_from("<III", plain, 0)
    assert magic == MAGIC and version >= 1
    pos, entries = 12, []
    for _ in range(count):
        pos += 8
        entry = []
        for _ in range(3):
            (n,) = struct.unpack_from("<I", plain, pos)
            entry.append(plain[pos + 4:pos + 4 + n])
            pos += 4 + n
        entries.append(tuple(entry))
    return entries


def to_text(raw):
    """Windows-1252 bytes as text; the five undefined bytes become the C1 controls of the same number."""
    out = []
    for b in raw:
        try:
            out.append(bytes([b]).decode("cp1252"))
        except UnicodeDecodeError:
            out.append(chr(b))
    return "".join(out)


def dump_line(entry):
    obj = {"section": to_text(entry[0]), "key": to_text(entry[1]), "value": to_text(entry[2])}
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":")) + "\n"


ENTRIES = [
    (b"MAIN", b"NUM_CONFIGS", b"1"),
    (b"MAIN_Gr\xfc\xdfe", b"HEADERTEXT", b"<div id='header'>\r\n<b>\"Hallo\"</b>\\\r\n</div>\t\x80\x81\x9f"),
    (b"main", b"num_configs", b"duplicate kept"),
    (b"", b"", b""),
    (b"ALL", b"BYTES", bytes(range(1, 256))),
]


class SettingsFormat(unittest.TestCase):
    def cli(self, folder, *args, check=True):
        result = subprocess.run([CLI, "--settings-dir", folder, *args], capture_output=True)
        if check:
            self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result

    def test_file_written_elsewhere_loads_here(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "main.dat"), "wb") as f:
                f.write(encipher(stream(ENTRIES)))
            out = self.cli(folder, "settings", "dump").stdout.decode("utf-8")
            self.assertEqual(out, "".join(dump_line(e) for e in ENTRIES))

    def test_file_written_here_loads_elsewhere_and_dump_round_trips(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "x.jsonl")
            text = "".join(dump_line(e) for e in ENTRIES)
            with open(source, "w", encoding="utf-8", newline="") as f:
                f.write(text)
            self.cli(folder, "settings", "load", source)
            with open(os.path.join(folder, "main.dat"), "rb") as f:
                first = f.read()
            self.assertEqual(parse(decipher(first)), ENTRIES)
            self.assertEqual(self.cli(folder, "settings", "dump").stdout.decode("utf-8"), text)

            # A second save writes another file (new random parts) with the same entries.
            target = os.path.join(folder, "y.jsonl")
            self.cli(folder, "settings", "dump", target)
            self.cli(folder, "settings", "load", target)
            with open(os.path.join(folder, "main.dat"), "rb") as f:
                second = f.read()
            self.assertNotEqual(first, second)
            self.assertEqual(parse(decipher(second)), ENTRIES)

    def test_bad_input_and_wrong_calls(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "bad.jsonl")
            for line in ['{"section":"A","key":"B"}', '{"section":"A","key":"B","value":"\u4e2d"}', "not json"]:
                with open(source, "w", encoding="utf-8") as f:
                    f.write(line + "\n")
                result = self.cli(folder, "settings", "load", source, check=False)
                self.assertEqual(result.returncode, 1, line)
                self.assertIn("Zeile 1", result.stderr.decode())
                self.assertFalse(os.path.exists(os.path.join(folder, "main.dat")))
            for args in (["settings"], ["settings", "load"], ["nonsense"], ["settings", "dump", "a", "b"]):
                self.assertEqual(self.cli(folder, *args, check=False).returncode, 2, args)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
