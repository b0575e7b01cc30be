#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_headimage_customer_signin: one well-formed reply body of each
sub-type the target reads (the sub-type byte first, as the target reads it), plus a few garbled."""
import json
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "headimage_customer_signin"


def text16(value):
    data = (value if isinstance(value, str) else json.dumps(value, ensure_ascii=False)).encode()
    return struct.pack("<H", len(data)) + data


ORG = struct.pack("<i", 25)
GROUP = {"edittype": 2, "parentno": "0", "deptno": "g1", "name": "华东", "order": 5,
         "deptcount": 1, "usercount": "12", "editdate": "2026-03-14 08:00:00"}
CUSTOMER = {"edittype": 1, "deptno": "g1", "name": "李四", "userid": "c7", "phone": "139",
            "tel": "021", "job": "", "usertype": 2, "address": "上海", "email": "l@example.com",
            "company": "某公司", "pictype": 1, "picname": "c7.jpg", "order": 3,
            "editdate": "2026-03-14 08:00:00"}
SIGN_IN = {"guid": "r1", "type": 1, "longitude": 121.475, "latitude": "31.23", "hight": 4,
           "remark": "", "signdate": "2026-03-02 08:59:00", "signip": "10.0.0.2",
           "address": "上海", "effective": 1}

SEEDS = {
    "set_image": bytes([22]) + ORG + struct.pack("<ibiBi", 880002, 1, 7, 0, 12),
    "image": bytes([23]) + ORG + struct.pack("<ibii", 880002, 0, 0, 4) + struct.pack("<i", 3) + b"\xff\xd8\x00",
    "image_count_too_big": bytes([23]) + ORG + struct.pack("<ibii", 880002, 0, 0, 4) + struct.pack("<i", 99999) + b"\xff",
    "image_list_numbers": bytes([24]) + ORG + struct.pack("<bi", 0, 2) + struct.pack("<ii", 7, 8),
    "image_list_dated": bytes([24]) + ORG + struct.pack("<bi", 1, 1) + struct.pack("<i", 7) + text16({"lastdate": "2026-03-14 08:00:00"}),
    "image_list_huge_count": bytes([24]) + ORG + struct.pack("<bi", 0, 0x7FFFFFFF) + struct.pack("<i", 7),
    "search_people": bytes([27]) + ORG + text16({"allcount": 1, "userlist": [{"jqid": 7, "name": "王"}]}),
    "crm_update": bytes([31]) + b"\x00" + ORG + text16({"id": 4, "editdate": "2026-03-14", "data": [GROUP]}),
    "crm_groups": bytes([33]) + b"\x00" + ORG + struct.pack("<d", 45000.25) + text16({"allcount": 1, "count": 1, "data": [GROUP, "x"]}),
    "crm_customers": bytes([34]) + b"\x01" + ORG + struct.pack("<d", 45000.25) + text16({"allcount": "1", "count": 1, "data": [CUSTOMER]}),
    "crm_search": bytes([35]) + b"\x00" + ORG + text16({"allcount": 1, "count": 1, "data": [CUSTOMER]}),
    "crm_not_json": bytes([35]) + b"\x00" + ORG + text16("{\"data\":["),
    "sign_in": bytes([36]) + b"\x00" + ORG + text16({"guid": "A1", "type": 1, "signdate": "2026-03-15 09:00:00", "effective": 1}),
    "sign_in_history": bytes([38]) + b"\x00" + ORG + text16({"allcount": 1, "curcount": 1, "guid": "B2", "data": [SIGN_IN, {}]}),
    "sign_in_json_count_too_big": bytes([38]) + b"\x00" + ORG + b"\xff\xff" + b'{"data":[{}]}',
}

OUT.mkdir(parents=True, exist_ok=True)
for name, body in SEEDS.items():
    (OUT / name).write_bytes(body)
