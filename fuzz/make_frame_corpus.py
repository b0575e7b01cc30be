#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_frame: frames made with the openssl command and zlib,
apart from the code under test, in the fuzzer's input form (control byte, cuts, bytes)."""
import pathlib
import struct
import subprocess
import zlib

KEY = b"qBlue7$%tRain!pX".hex()
IV = "17c4b3e9a02d6f58c1e8149b3a6d2f80"
OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "frame"


def encrypt(plain):
    return subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", KEY, "-iv", IV],
                          input=plain, capture_output=True, check=True).stdout


def frame(plain, version=1, checksum=None, end=3):
    payload = encrypt(plain)
    crc = zlib.crc32(payload) if checksum is None else checksum
    return (b"\x02" + struct.pack("<HH", version, len(payload) + 5) + payload +
            struct.pack("<I", crc) + bytes([end]))


def unit(frames, cuts=(), peek=False):
    control = len(cuts) | (8 if peek else 0)
    return bytes([control]) + b"".join(struct.pack("<H", c) for c in cuts) + frames


# Packets whose bytes also steer the reads made of them: texts under counts, numbers, data.
login = b"\x57\x00\x00\x00\x00\x0c" + b"\x0a\x05alice\x0b\x05\x00secret" + struct.pack("<d", 1.5)
chat = b"\x57\x39\x30\x00\x00\x14" + b"\x0c\x04\x00\x00\x00\xe4\xb8\xad!" + bytes(range(32))
heartbeat = b"\x03\x11\x27\x00\x00"

seeds = {
    "one_frame": unit(frame(login)),
    "two_frames_cut": unit(frame(chat) + frame(heartbeat), cuts=(3, 30)),
    "garbage_then_frame_peek": unit(b"\x00\xff\x03" + frame(chat), peek=True),
    "damaged_then_good": unit(frame(heartbeat, version=2) + frame(heartbeat, checksum=1) +
                              frame(login, end=4) + frame(heartbeat), cuts=(1,)),
    "lone_start_byte": unit(b"\x02"),
    "version_zero_large": unit(frame(bytes(range(256)) * 4, version=0), cuts=(100, 500)),
}

OUT.mkdir(parents=True, exist_ok=True)
for name, data in seeds.items():
    (OUT / name).write_bytes(data)
