#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_enterprise: the sub-type byte, then one well-formed body of
each answer the enterprise object reads, plus a few cut short or with garbled counts."""
import json
import pathlib
import struct
import uuid

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "enterprise"


def text8(text):
    data = text.encode()
    return bytes([len(data)]) + data


def text16(text):
    data = text.encode()
    return struct.pack("<H", len(data)) + data


def text32(text):
    data = text.encode()
    return struct.pack("<i", len(data)) + data


UUID = uuid.UUID("0F6C39A4-8D38-4F25-9A3B-1E2D3C4B5A69").bytes
ORG = struct.pack("<i", 25)
ITEMS = text32("abc") + text32("defgh")
LOGIN_JSON = json.dumps({"orgmsgid": 42, "phone": "13900139000", "orgtype": 3,
                         "homepage": {"name": "Home", "order": 1}, "uuidlist": [{"uuid": "D1"}]})
SEEDS = {
    "regist": b"\x01\x00" + ORG + struct.pack("<i", 7),
    "login": b"\x02\x00\x01" + ORG + struct.pack("<i", 7) + text8("Alice") + text8("Acme")
             + b"\x02" + text8("10.0.0.1") + struct.pack("<i", 4665),
    "sub_server_login": b"\x03\x00\x01" + ORG + struct.pack("<i", 7) + text8("A") + text8("B")
                        + b"\x02" + text8("h") + struct.pack("<i", 1) + text32("x")
                        + text16('{"orgmsgid":42}'),
    "password": b"\x09" + ORG + text8("m01") + b"\x01\x00",
    "tax_login": b"\x0c\x00\x01" + ORG + struct.pack("<i", 7) + text8("Alice") + text8("Acme")
                 + b"\x02" + text8("10.0.0.1") + struct.pack("<i", 4665) + text16("http://k")
                 + struct.pack("<i", 2) + b"\xab\xcd" + text16(LOGIN_JSON),
    "tax_login_failed": b"\x0c\x03",
    "company_types": b"\x13\x00\x02" + struct.pack("<i", 3) + text8("Shop") + text32("x")
                     + struct.pack("<i", 4) + text8("Farm") + text32(""),
    "company_types_negative": b"\x13\x00\x80",
    "ack": b"\x11" + ORG + ORG + b"\x01\x00" + struct.pack("<d", 46000.5) + UUID,
    "receipt": b"\x12" + ORG + ORG + ORG + b"\x00" + UUID,
    "receipt_cut": b"\x12" + ORG + ORG + ORG + b"\x00" + UUID[:5],
    "chat": b"\x14" + ORG + ORG + UUID + text32("hi") + b"\x01" + struct.pack("<d", 46000.5)
            + struct.pack("<i", len(ITEMS)) + ITEMS + text8("L1"),
    "chat_garbled_items": b"\x14" + ORG + ORG + UUID + text32("hi") + b"\x01"
                          + struct.pack("<d", 1) + struct.pack("<i", 12)
                          + struct.pack("<i", -5) + struct.pack("<i", 900) + b"ab",
    "same_account": b"\x19\x01" + ORG + text8("DEV-1") + text8("Pad") + text8("70"),
    "same_account_online": b"\x1a" + ORG + ORG + text16('{"uuidlist":[{"uuid":"D1"}]}'),
    "history": b"\x1d" + ORG + text16('{"result":0,"allcount":12,"count":1,"msg":[{"a":1}]}'),
    "room_history_broken": b"\x1e" + ORG + text16("{broken"),
    "silent": b"\x0d" + ORG,
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
