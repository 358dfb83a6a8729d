#!/usr/bin/env python3
"""Writes xrc4_vectors.txt: keystream vectors of the connection cipher, made apart from the C++ code.

Run once by hand; its output is checked in. Each line: a name, the key in hex, the number of
keystream bytes skipped after the schedule's own drop, and the keystream that follows, in hex
(the keystream is what enciphering zero bytes gives).
"""

DROP = 1013


def schedule(key):
    s = list(range(256))
    k = [key[t % len(key)] for t in range(256)]
    j = 0
    for i in range(256):
        # The running index picks the permutation entry and the key byte, before it moves.
        j = (j + s[j] + k[j]) % 256
        s[i], s[j] = s[j], s[i]
    return s


def keystream(key, skip, count):
    s = schedule(key)
    x = y = 0
    out = []
    for n in range(DROP + skip + count):
        x = (x + 1) % 256
        y = (y + s[x]) % 256
        s[x], s[y] = s[y], s[x]
        if n >= DROP + skip:
            out.append(s[(s[x] + s[y]) % 256])
    return bytes(out)


CASES = [
    ("ascii-key", b"Key", 0, 32),
    ("bytes-0102030405", bytes([1, 2, 3, 4, 5]), 0, 32),
    ("one-byte-key", b"\x00", 0, 16),
    ("key-256-bytes", bytes(range(256)), 0, 32),
    ("later-bytes", b"Secret", 4000, 32),
    ("built-in-write", b"q7Lm2Xv9Rt4Kp8Wz3Nc6", 0, 32),
    ("built-in-read", b"Hd5Jf1Ys8Bu3Ge7Qa2Vx", 0, 32),
    ("built-in-asset", b"Tz4Mk9Pr6Wn2Lc8Ey5Da", 0, 32),
]

if __name__ == "__main__":
    with open("xrc4_vectors.txt", "w") as f:
        for name, key, skip, count in CASES:
            f.write(f"{name} {key.hex()} {skip} {keystream(key, skip, count).hex()}\n")
