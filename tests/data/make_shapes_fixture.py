#!/usr/bin/env python3
"""Writes shapes_project.evz: texts in every size, alignment and colour mix, lines,
rounded boxes whose corners do not fit, even-sized ellipses, wide raised frames and a
box without outline, on two pages. It borrows the memory, font and settings sections of
boxes_project.evz (read next to this script) and replaces its pages.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = "\x15"
BREAK = "\x13"  # line break inside a text record


def page(slot, back, name):
    return ["PAGE", "%d,%d,%s,False" % (slot, back, name), "<-SCRIPT", " 0 ", "", "SCRIPT->",
            "<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END"]


def text(left, top, fore, back, pitch, size, body, align=0):
    return ["TEXT", "%d,%d,%d,%d,%d,%d,%s%sFalse%s%d%s" % (left, top, fore, back, pitch, size, body, SEP, SEP, align, SEP)]


RED, GREEN, BLUE, WHITE, BLACK = 255, 65280, 16711680, 16777215, 0

page1 = (
    text(4, 2, RED, WHITE, 0, 0, "Ab\\ｱｲ漢字 ~") +
    text(4, 22, GREEN, -1, 1, 1, "ｶﾀｶﾅ 全角") +
    text(-6, 60, -1, 65535, 2, 2, "AB字") +
    text(4, 100, BLUE, WHITE, 0, 3, "Z字") +
    text(201, 150, BLACK, 12632256, 1, 0, "ABC" + BREAK + "A" + BREAK + "Ab", 2) +
    text(230, 4, BLACK, WHITE, 3, 0, "R" + BREAK + "RIGHT", 1) +
    ["LINE", "%d,0,5,200,100,230,150,180,330,250,M,1,False," % RED] +
    ["LINE", "%d,0,300,10,300,10,M,1,False," % BLUE] +
    page(1, WHITE, "文字")
)
page2 = (
    ["ELLIPSE", "20,20,40,30,-1,%d,False," % RED] +
    ["ELLIPSE", "80,20,1,1,%d,%d,False," % (BLACK, RED)] +
    ["ELLIPSE", "100,10,15,50,%d,-1,False," % BLUE] +
    ["ROUNDRECT", "10,100,30,20,%d,%d,12,False," % (BLACK, GREEN)] +
    ["ROUNDRECT", "60,100,50,30,%d,-1,0,False," % RED] +
    ["ROUNDRECT", "130,10,70,60,-1,%d,20,False," % BLUE] +
    ["3DRECT", "150,100,60,20,%d,%d,%d,%d,12,False," % (BLACK, 11187380, 5589064, WHITE)] +
    ["3DRECT", "220,100,40,40,%d,-1,%d,%d,1,False," % (BLACK, RED, BLUE)] +
    ["RECT", "250,160,40,40,-1,%d,False," % RED] +
    ["RECT", "300,200,1,30,%d,%d,False," % (BLUE, RED)] +
    page(2, 11168876, "図形")
)


def main():
    with open(os.path.join(HERE, "boxes_project.evz"), "rb") as f:
        base = f.read().decode("cp932").split("\r\n")
    # Everything up to the common I/O actions' end, then the new pages, then the
    # settings from OBJCOUNTER on (four-level grey mode off).
    head_end = base.index("END_IOACTIONS") + 1
    tail = base[base.index("OBJCOUNTER"):]
    tail[tail.index("MONO4MODE") + 1] = "False"
    lines = base[:head_end] + page1 + page2 + tail
    if lines[-1] == "":
        lines.pop()
    data = b"".join(line.encode("cp932") + b"\r\n" for line in lines)
    with open(os.path.join(HERE, "shapes_project.evz"), "wb") as f:
        f.write(data)


main()
