#!/usr/bin/env python3
"""Prints the wire bytes of RepairTests.cpp's re-key case, made apart from the C++ code.

SC_ENCRYPTION (id 50003, size 10 + key text, the key text's length, the Base64 key text) under
the client's default read key, then SC_PING (id 50002, size 14, the timestamp) under the key the
first frame carries, with the keystream of make_xrc4_vectors.py (run from this folder).
"""
import base64
import struct

from make_xrc4_vectors import keystream


def code(key, data):
    return bytes(b ^ k for b, k in zip(data, keystream(key, 0, len(data))))


DEFAULT_R_KEY = b"Hd5Jf1Ys8Bu3Ge7Qa2Vx"
SESSION_KEY = bytes(range(16))
TEXT = base64.b64encode(SESSION_KEY)
KEY_FRAME = struct.pack("<HiI", 50003, 10 + len(TEXT), len(TEXT)) + TEXT
PING = struct.pack("<Hiq", 50002, 14, 638000000000000123)

wire = code(DEFAULT_R_KEY, KEY_FRAME) + code(SESSION_KEY, PING)
print(", ".join(f"0x{b:02x}" for b in wire))
