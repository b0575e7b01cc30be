#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_dispatch: one well-formed packet of each type the target
offers (the type byte first, as the target reads it), plus a few cut short."""
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "dispatch"


def text32(text):
    data = text.encode()
    return struct.pack("<i", len(data)) + data


def text8(text):
    data = text.encode()
    return bytes([len(data)]) + data


SENDER = struct.pack("<i", 880001)
SEEDS = {
    "heartbeat_answer": b"\x03",
    "heartbeat_request": b"\x03" + SENDER + struct.pack("<i", 25) + text8("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"),
    "public_address": b"\x02" + SENDER + text32("10.0.0.7:4665"),
    "public_address_no_port": b"\x02" + SENDER + text32("10.0.0.7"),
    "public_address_cut": b"\x02" + SENDER + struct.pack("<i", 40) + b"10.0",
    "stop_answer": b"\x1c\x00",
    "offline": b"\x23" + SENDER,
    "require_login": b"\x2d\x01",
    "ftp_address": b"\x7e" + SENDER + text32('{"ftpip":"10.1.2.3","ftpport":"21"}'),
    "ftp_address_not_json": b"\x7e" + SENDER + text32("ftp://10.1.2.3"),
    "sync_notice": b"\xc8" + SENDER + struct.pack("<hbbi", 3, 1, 2, 7) + text32("部门"),
    "sync_notice_cut": b"\xc8" + SENDER + struct.pack("<h", 3),
    "chat_placeholder": b"\x0e" + SENDER + b"hello",
}

OUT.mkdir(parents=True, exist_ok=True)
for name, packet in SEEDS.items():
    (OUT / name).write_bytes(packet)
