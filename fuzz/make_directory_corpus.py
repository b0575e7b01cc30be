#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_directory: one well-formed body for each reader of the
organisation directory bodies (the reader's number first, as the target reads it), plus a
few cut short or with garbled counts."""
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "directory"


def text8(text):
    data = text.encode()
    return bytes([len(data)]) + data


def text16(text):
    data = text.encode()
    return struct.pack("<h", len(data)) + data


def text32(text):
    data = text.encode()
    return struct.pack("<i", len(data)) + data


def department_a(parent, no, name, users, ex):
    return text8(parent) + text8(no) + text8(name) + struct.pack("<i", users) + text32(ex)


def member_b(jqid, dept, userid, name):
    return (struct.pack("<i", jqid) + text8(dept) + text8(userid) + text8(name) + text8("138")
            + text8("010") + text8("dev") + b"\x01" + text32(""))


def department_c(parent, no, name, etype, json):
    return (text8(parent) + text8(no) + text8(name) + struct.pack("<ib", 3, etype)
            + text32(json))


def member_d(jqid, extras):
    return (struct.pack("<i", jqid) + text8("D1") + text8("u2") + text8("李") + text8("138")
            + text8("010") + text8("dev") + b"\x01\x02" + text32(extras))


SYNC_HEAD = struct.pack("<biid", 0, 25, 9, 45123.25) + text32("") + struct.pack("<i", 300)
EXTRAS = '{"order":4,"address":"1 Road","email":"li@x.cn","picname":"p.jpg","pictype":"1","company":"Acme"}'

SEEDS = {
    "update_ok": b"\x00" + struct.pack("<bii", 0, 25, 9),
    "update_failed": b"\x00" + struct.pack("<b", 4),
    "departments": b"\x01" + struct.pack("<biiib", 0, 25, 9, 40, 2)
    + department_a("", "D1", "总部", 12, "") + department_a("D1", "D12", "销售", 3, "x"),
    "departments_negative_count": b"\x01" + struct.pack("<biiib", 0, 25, 9, 40, -2),
    "departments_cut": b"\x01" + struct.pack("<biiib", 0, 25, 9, 40, 5) + text8("D1") + b"\xc8D",
    "members": b"\x02" + struct.pack("<biiib", 0, 25, 9, 2, 2)
    + member_b(880002, "D1", "u2", "Li") + member_b(880003, "D12", "u3", "王"),
    "companies": b"\x03" + struct.pack("<bb", 0, 1) + struct.pack("<ii", 25, 9) + text8("Acme")
    + text32("{}"),
    "department_page": b"\x04" + SYNC_HEAD + b"\x02"
    + department_c("", "D1", "总部", 1, '{"order":7,"deptcount":3}')
    + department_c("D1", "D2", "B", 2, "not json"),
    "member_page_json": b"\x05" + SYNC_HEAD + b"\x02" + member_d(880002, EXTRAS)
    + member_d(880003, "[1,2]"),
    "member_page_text": b"\x06" + SYNC_HEAD + b"\x01" + member_d(880002, "7"),
    "modify_staff": b"\x07" + struct.pack("<bi", 2, 25) + text8("u2") + text8("D1") + text8("Li")
    + text8("138") + text8("010") + text8("dev") + b"\x01"
    + text32('{"address":"1 Road","email":"li@x.cn","order":6,"company":"Acme"}'),
    "department_changed": b"\x08" + struct.pack("<i", 25)
    + text16('{"edittype":2,"deptno":"D12","parentno":"D1","name":"销售","order":5}'),
    "department_changed_cut": b"\x08" + struct.pack("<ih", 25, 500) + b'{"edittype":1}',
}

OUT.mkdir(parents=True, exist_ok=True)
for name, packet in SEEDS.items():
    (OUT / name).write_bytes(packet)
