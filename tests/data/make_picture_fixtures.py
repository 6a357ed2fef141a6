#!/usr/bin/env python3
"""Writes the picture fixtures: a project with two pictures and three images, and the
download scripts it must give with its bitmaps, every code worked out here from the
colour reduction and the data-line rules.

pictures_project.evz is written as a save writes it (model code 4, pictures in the
256-colour mode), so loading and saving it gives the same bytes. Its page 1 has a
transparent background and holds images of pictures 3 and 0 and one of the empty
slot 7 (which writes nothing). pictures_mK.txt is the script for model code K with
the bitmaps asked for (the KSV730 writes them anyway). Run it from anywhere; it
writes next to itself.
"""
from make_evz_fixtures import memory_sections, num, settings, write, EMPTY_PAGE_LISTS, NO_PICTURES

# slot -> (width, height, pixels 00RRGGBB row by row)
PICTURES = {
    0: (2, 1, [0xFFFFFF, 0x0000FF]),
    3: (17, 2, [((c * 15) << 16) | ((r * 100) << 8) | (c * 13) for r in range(2) for c in range(17)]),
}
IMAGES = [(10, 20, 3), (300, 0, 0), (5, 5, 7)]


def channels(p):
    return (p >> 16) & 255, (p >> 8) & 255, p & 255


def display(p, mode):
    r, g, b = channels(p)
    if mode == 0:
        return r // 64 * 85, g // 64 * 85, b // 64 * 85
    return r // 32 * 36, g // 32 * 36, b // 64 * 85


def code256(p, mode):
    r, g, b = display(p, mode)
    return r // 32 * 32 + g // 32 * 4 + b // 64


def code64(p, mode):
    r, g, b = display(p, mode)
    return (r // 64 * 4 + g // 64) * 4 + b // 64


def data_lines(w, h, pixels, code):
    out = ["%d, %d" % (w, h)]
    for row in range(h):
        codes = ["%02x" % code(p) for p in pixels[row * w:(row + 1) * w]]
        for i in range(0, w, 16):
            chunk = codes[i:i + 16]
            out.append(",".join(chunk) + ("," if len(chunk) == 16 else ""))
        if w % 16 == 0:
            out.append("")
    return out


def blocks(code, mode):
    out = []
    for slot, (w, h, pixels) in sorted(PICTURES.items()):
        out += ["B%d" % slot] + data_lines(w, h, pixels, lambda p: code(p, mode))
    return out


def picture_section():
    out = ["PICTURES"]
    for i in range(1024):
        out += ["INDEX", num(i)]
        if i in PICTURES:
            w, h, pixels = PICTURES[i]
            out += ["PICTURE", "%d,%d," % (w, h) + "".join("%X," % p for p in pixels) + "1,0,False,"]
    return out + ["PICTURES_END"]


def project():
    buf, cnt, txt, grf = memory_sections(buffers=(0, 0, 0, 0))
    images = []
    for x, y, index in IMAGES:
        images += ["IMAGE", "%d,%d,%d," % (x, y, index)]
    return buf + ["FONTSET", "FONTSETEND"] + picture_section() + cnt + txt + grf + [
        "DOCWIDTH", num(320), "DOCHEIGHT", num(240),
        "COMMON_IO", "IOACTIONS", "END_IOACTIONS",
    ] + images + ["PAGE", "1,-1,絵,False", "<-SCRIPT", num(0), "", "SCRIPT->"] + EMPTY_PAGE_LISTS + \
        settings([0] * 8, "False", 4, (2, 1, 5), 1, "False", "False", "False") + [
        "MAINTENANCE", num(0), num(3), num(0), num(0), num(0), num(0), "False", "MAINTENANCE_END",
        "DATAEND",
    ]


def ksv850():
    memories = ["MS%03d,,0,0,65535,0" % i for i in range(256)] + ["MT%03d,,40," % i for i in range(256)]
    return blocks(code256, 1) + ["P0,{"] + memories + ["UR,1,2,5", "MWS,Page,1", "}"] + \
        ["P1,P{", "MI", "ME", "DI,10,20,3", "DI,300,0,0", "}"]


def ksv730():
    return blocks(code64, 0) + ["P1", "{", "I", "lB3,10,20", "lB0,300,0", "}"]


def demo():
    return blocks(code256, 0) + ["P", "ff,ff,00,04", "", "00,00,00,00",
                                 ";bitmap", "14,00,00,00", "00,0a,00,14", "00,00,00,03",
                                 ";bitmap", "14,00,00,00", "01,2c,00,00", "00,00,00,00",
                                 "", "00,00,00,00", "!"]


write("pictures_project.evz", project())
write("pictures_m4.txt", ksv850())
write("pictures_m0.txt", ksv730())
write("pictures_m3.txt", demo())
