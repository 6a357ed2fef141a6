#!/usr/bin/env python3
"""Writes the download-script fixtures: one project per model code and the exact script
each must give, every line written out by hand from the rules of the command sets.

script_mK.evz is the project with KSV_TYPE K; script_mK.txt is what the file export
("vizmo-cli script") writes for it, the maintenance line included (the project enables
it). Run it from anywhere; it writes next to itself.
"""
from make_evz_fixtures import memory_sections, num, rec, settings, write, EMPTY_PAGE_LISTS

# Memory actions: memType, DestType, DestMemIndex, IsRefDest, OPCODE, SrcType,
# SrcMemIndex, IsRefSrc, Value, Value2, DestRefIndex, DestRefOffset, SrcRefIndex,
# SrcRefOffset, MemSelectMode.
INC_MS001 = rec([1, 1, 1, "False", 1, 5, -1, "False", "1", "", -1, -1, -1, -1, 0])   # MS001 += 1
NEXT_PAGE = rec([0, 2, -1, "False", 1, 0, -1, "False", "", "", -1, -1, -1, -1, 0])   # next page
CLEAR_MS000 = rec([1, 1, 0, "False", 0, 5, -1, "False", "0", "", -1, -1, -1, -1, 0])  # MS000 = 0

WHITE, BLACK, RED, BLUE = 16776444, 0, 252, 16711680  # screen values of the 256-colour models


def project(model):
    buf, cnt, txt, grf = memory_sections(
        counters={0: ["COM", "温度", 0, -1, 0, 25, 0, 100, 0, 1, "True"]},
        texts={1: ["IO", "ﾒｯｾｰｼﾞ", 0, -1, 0, "ABC", 16, "True"]},
        buffers=(1, 0, 1, 0))
    return buf + ["FONTSET", "FONTSETEND", "PICTURES", "PICTURES_END"] + cnt + txt + grf + [
        "DOCWIDTH", num(320), "DOCHEIGHT", num(240),
        # common I/O: bit 7 high, bit 6 low, no buzzer, 0.5 s, then MS001 += 1
        "COMMON_IO", "IOACTIONS", "IO", "128,192,1,5,", "<MEM_ACTION>", INC_MS001, "<END MEM ACTION>",
        "END_IOACTIONS",
        # page 1: a box and an ellipse, a next-page action on opening
        "RECT", "10,20,100,50,%d,%d,False," % (BLACK, WHITE),
        "ELLIPSE", "200,30,41,41,%d,-1,False," % BLUE,
        # a right-aligned text of two lines, a comma in the first: box 33 x 32 at (30, 100)
        "TEXT", "30,100,%d,%d,1,0,A,B\x13漢字\x15False\x151\x15" % (RED, WHITE),
        "PAGE", "1,%d,トップ,False" % WHITE,
        "<-SCRIPT", num(0), "", "SCRIPT->",
        "<MEM_ACTION>", NEXT_PAGE, "<END MEM ACTION>",
        "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END",
        # page 3: transparent background, no common I/O, a rounded box, a macro
        "ROUNDRECT", "0,0,30,30,%d,%d,5,False," % (RED, BLACK),
        "PAGE", "3,-1,三,True",
        "<-SCRIPT", num(1), "LDV 5 1000:", "END:", "", "SCRIPT->",
    ] + EMPTY_PAGE_LISTS + [
        # page 5: only a counter handler (MS000 > 50 -> MS000 = 0)
        "PAGE", "5,%d,ハンドラ,False" % WHITE,
        "<-SCRIPT", num(0), "", "SCRIPT->",
        "<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS",
        "IFS", "IF", rec([30, 40, 1, 50, 0, "False", "カウンタハンドラ0", "False", -1, -1, 0]),
        "<TRUE_MA>", "<MEM_ACTION>", CLEAR_MS000, "<END MEM ACTION>", "IFS_END",
        # page 7: nothing on it
        "PAGE", "7,%d,空,False" % WHITE,
        "<-SCRIPT", num(0), "", "SCRIPT->",
    ] + EMPTY_PAGE_LISTS + settings([0, 0, 0, 0, 0, 0, 0, 1], "True", model, (2, 1, 5), 3, "False", "False", "False") + [
        "MAINTENANCE", num(0), num(3), num(0), num(0), num(0), num(0), "True", "MAINTENANCE_END",
        "DATAEND",
    ]


def memory_lines(model):
    out = []
    for i in range(256):
        port, value, low, high, loop = ("COM", 25, 0, 100, 1) if i == 0 else ("", 0, 0, 65535, 0)
        line = "MS%03d,%s,%d,%d,%d" % (i, port, value, low, high)
        out.append(line if model == 1 else line + ",%d" % loop)
    for i in range(256):
        port, length, text = ("IO", 16, "'ABC") if i == 1 else ("", 40, "")
        out.append("MT%03d,%s,%s" % (i, port, text) if model == 1 else "MT%03d,%s,%d,%s" % (i, port, length, text))
    return out


COMMON_IO = ["IO", "IL,80,3F", "IR,1", "IT,5", "MA,MS001,+,1,1", "IE"]
HANDLER = ["Is", "If,MS000,>,50", "It,MA,MS000,=,0", "Ie"]


def ksv850(model):
    # colour codes: KSV640 (code 5, sixteen greys) has its own
    white, black, red, blue = ("0f", "00", "04", "01") if model == 5 else ("ff", "00", "e0", "03")
    out = ["P0,{", "UO"] + memory_lines(model)
    if model in (4, 5):
        out += ["MB0,1", "MB2,1"]
    out += ["UR,1,2,5", "MWS,Page,3", "}"]
    out += ["P1,%s{" % white, "MI", "MA,Page,=,2", "ME"] + COMMON_IO + [
        "DB,10,20,109,69,%s,%s" % (white, black), "DC,220,50,20,20,P,%s" % blue,
        "DO,0,1,36,100,%s,%s,'A,B" % (red, white), "DO,0,1,29,116,%s,%s,'漢字" % (red, white), "}"]
    out += ["P3,P{", "MI", "ME", "DN,0,0,29,29,5,%s,%s" % (black, red), "}"]
    out += ["P5,%s{" % white, "MI", "ME"] + COMMON_IO + HANDLER + ["}"]
    return out  # page 7 holds nothing and is left out


def ksv740():
    out = ["P0,{"] + memory_lines(2) + ["MB0,1", "MB2,1", "UR,1,2,5", "MWS,Page,3", "}"]
    out += ["P1,ff{", "MI", "MA,Page,=,2", "ME", "DB,10,20,109,69,ff,00", "DC,220,50,20,20,P,03",
            "DO,0,1,36,100,e0,ff,'A,B", "DO,0,1,29,116,e0,ff,'漢字", "}"]
    out += ["P3,P{", "MI", "ME", "DN,0,0,29,29,5,00,e0", "}"]
    out += ["P5,ff{", "MI", "ME"] + HANDLER + ["}"]
    out += ["P7,ff{", "MI", "ME", "}"]
    return out


def ksv730():
    page_white = ["cf,3,3,3,0", "E0"]
    out = ["P1", "{", "I"] + page_white + [
        "cf,3,3,3,0", "B1,10,20,109,69", "cf,0,0,0,0", "B0,10,20,109,69",  # the box
        "cf,3,0,0,0", "C0,220,50,20,20",                                    # the ellipse's outline
        "cb,3,3,3,0", "cf,0,0,3,0", "r0,0", "w,1", "m30,131", "PA,B\x13漢字",   # the text
        "}"]
    out += ["P3", "{", "I", "cf,0,0,0,0", "B1,0,0,29,29", "cf,0,0,3,0", "B0,0,0,29,29", "}"]
    out += ["P5", "{", "I"] + page_white + ["}"]
    out += ["P7", "{", "I"] + page_white + ["}"]
    return out


def demo():
    end = ["", "00,00,00,00", "!"]
    out = ["P", "00,ff,00,04", "", "00,00,00,00",
           ";rect", "10,00,00,ff", "00,0a,00,14", "00,6d,00,45",
           ";ellipse", "11,00,03,p", "00,dc,00,32", "00,14,00,14",
           ";text", "13,00,e0,ff", "00,1e,00,64", "41,2c,42,13", "8a,bf,8e,9a"] + ["00,00,00,00"] * 8 + [
           "", "00,00,00,00"] + end
    out += ["P", "ff,ff,00,10", "f0,05,00,00", "00,00,03,E8", "00,00,00,00", "", "00,00,00,00",
            ";rect", "10,00,e0,00", "00,00,00,00", "00,1d,00,1d"] + end
    out += ["P", "00,ff,00,04", "", "00,00,00,00"] + end
    out += ["P", "00,ff,00,04", "", "00,00,00,00"] + end
    return out


MAINTENANCE_LINE = ["FI,0,3,1,000,0,0"]
EXPECTED = {0: ksv730(), 1: ksv850(1), 2: ksv740(), 3: demo(), 4: ksv850(4), 5: ksv850(5)}
for model, lines in EXPECTED.items():
    write("script_m%d.evz" % model, project(model))
    write("script_m%d.txt" % model, lines + MAINTENANCE_LINE)
