#!/usr/bin/env python3
"""Prints the wire bytes of RepairTests.cpp's re-key case, made apart from the C++ code.

SC_ENCRYPTION (id 50003, size 10 + key text, the key text's length, the Base64 key text) under
the client's default read key, then SC_PING (id 50002, size 14, the timestamp) under the key the
first frame carries. The keystream follows the cipher's definition: the key schedule indexes the
permutation and the key by the running index, then 1013 bytes are dropped.
"""
import base64
import struct

DROP = 1013


def keystream(key):
    s = list(range(256))
    k = [key[t % len(key)] for t in range(256)]
    j = 0
    for i in range(256):
        j = (j + s[j] + k[j]) % 256
        s[i], s[j] = s[j], s[i]
    x = y = 0
    n = 0
    while True:
        x = (x + 1) % 256
        y = (y + s[x]) % 256
        s[x], s[y] = s[y], s[x]
        if n >= DROP:
            yield s[(s[x] + s[y]) % 256]
        n += 1


def code(key, data):
    stream = keystream(key)
    return bytes(b ^ next(stream) for b in data)


DEFAULT_R_KEY = b"Hd5Jf1Ys8Bu3Ge7Qa2Vx"
SESSION_KEY = bytes(range(16))
TEXT = base64.b64encode(SESSION_KEY)
KEY_FRAME = struct.pack("<HiI", 50003, 10 + len(TEXT), len(TEXT)) + TEXT
PING = struct.pack("<Hiq", 50002, 14, 638000000000000123)

wire = code(DEFAULT_R_KEY, KEY_FRAME) + code(SESSION_KEY, PING)
print(", ".join(f"0x{b:02x}" for b in wire))
