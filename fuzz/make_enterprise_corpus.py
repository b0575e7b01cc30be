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
MEMBER = (struct.pack("<i", 1001) + text8("D1") + text8("m01") + text8("Alice") + text8("138")
          + text8("010") + text8("Boss") + b"\x02")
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
    "update_department": b"\x04\x00" + ORG + struct.pack("<i", 8),
    "update_member_failed": b"\x05\x02",
    "departments": b"\x06\x00" + ORG + struct.pack("<ii", 8, 40) + b"\x01" + text8("D0")
                   + text8("D1") + text8("Sales") + struct.pack("<i", 3) + text32("x"),
    "members": b"\x07\x00" + ORG + struct.pack("<ii", 8, 40) + b"\x01" + MEMBER + text32(""),
    "companies": b"\x08\x00\x01" + ORG + struct.pack("<i", 8) + text8("Acme") + text32("e"),
    "update_members": b"\x0a\x00" + ORG + struct.pack("<i", 9),
    "department_page": b"\x0e\x00" + ORG + struct.pack("<id", 8, 46000.5) + text32("e")
                       + struct.pack("<i", 30) + b"\x01" + text8("D0") + text8("D1")
                       + text8("Sales") + struct.pack("<i", 3) + b"\x01"
                       + text32('{"order":4,"deptcount":2}'),
    "member_page": b"\x0f\x00" + ORG + struct.pack("<id", 8, 46000.5) + text32("e")
                   + struct.pack("<i", 30) + b"\x01" + MEMBER + b"\x01"
                   + text32('{"order":"3","address":"Road"}'),
    "modify_staff": b"\x10\x02" + ORG + text8("m01") + text8("D1") + text8("Alice")
                    + text8("138") + text8("010") + text8("Boss") + b"\x01"
                    + text32('{"order":"3"}'),
    "department_changed": b"\x15" + ORG + text16('{"edittype":1,"deptno":"D2","order":5}'),
    "image": b"\x17" + ORG + ORG + b"\x00" + struct.pack("<iii", 6, 3, 3) + b"PNG",
    "image_list": b"\x18" + ORG + b"\x01" + struct.pack("<iii", 2, 1001, 1002)
                  + text16('{"lastdate":"d"}'),
    "crm_groups": b"\x21\x00" + ORG + struct.pack("<d", 46000.5)
                  + text16('{"allcount":1,"count":1,"data":[{"deptno":"C1","edittype":2}]}'),
    "crm_customers": b"\x22\x01" + ORG + struct.pack("<d", 46000.5)
                     + text16('{"allcount":1,"count":1,"data":[{"userid":"k1","job":""}]}'),
    "sign_in_history": b"\x26\x00" + ORG
                       + text16('{"allcount":1,"curcount":1,"data":[{"guid":"S1","hight":40}]}'),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
