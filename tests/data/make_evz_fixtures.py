#!/usr/bin/env python3
"""Writes the project and parts file fixtures of the file tests.

Every line below is written out by hand as the file must look; this script only
encodes the lines as CP932 and ends each with CR LF, so the bytes are certain.
Run it from anywhere; it writes next to itself.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = "\x15"  # field terminator of the newer records


def write(name, lines):
    data = b"".join(line.encode("cp932") + b"\r\n" for line in lines)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# Settings block written after the pages, in file order.
def settings(counters, wide, ksv, ar, start, parts, mono4, blue):
    out = ["OBJCOUNTER"] + [num(c) for c in counters] + ["OBJCOUNTEREND"]
    out += ["ISUSEWIDECONTRAST", wide, "KSV_TYPE", num(ksv)]
    out += ["AR_START", num(ar[0]), "AR_CYCLE", num(ar[1]), "AR_CHANGE", num(ar[2])]
    out += ["START_PAGE", num(start), "PARTSWITHMEMINFO", parts, "MONO4MODE", mono4, "BULEMODE", blue]
    return out


def num(v):
    """A number on its own line: a blank before a non-negative value, one after."""
    return (" " if v >= 0 else "") + str(v) + " "


def rec(fields):
    """A record of the newer form: every field followed by 0x15."""
    return "".join(str(f) + SEP for f in fields)


def memory_sections(counters=None, texts=None, graphs=None, buffers=(1, 1, 1, 1)):
    """The four memory sections in full, as a save writes them: 256 counter records,
    256 text records, 20 graph records and four buffer flags. Entries of the dicts
    replace the default record of that index."""
    counters = counters or {}
    texts = texts or {}
    graphs = graphs or {}
    # SendToPort, Name, IndexCounter, BlockStart, BlockSize, Value, LowerLimit,
    # UpperLimit, Status, isloop, isnotDefault
    counter_default = ["", "-", 0, -1, 0, 0, 0, 65535, 0, 0, "False"]
    # SendToPort, Name, IndexCounter, BlockStart, BlockSize, Value, Length, isnotDefault
    text_default = ["", "", 0, -1, 0, "", 40, "False"]
    buf = ["BUFFER_MEM"] + [num(b) for b in buffers] + ["BUFFER_MEM_END"]
    cnt = ["MEM_COUNTER"] + [rec(counters.get(i, counter_default)) for i in range(256)] + ["MEM_COUNTEREND"]
    txt = ["MEM_TEXT"] + [rec(texts.get(i, text_default)) for i in range(256)] + ["MEM_TEXTEND"]
    grf = ["MEM_GRAPH"] + [rec([graphs.get(i, "")]) for i in range(20)] + ["MEM_GRAPHEND"]
    return buf, cnt, txt, grf


# The picture section of a save with no pictures: every slot number, nothing else.
NO_PICTURES = ["PICTURES"] + [l for i in range(1024) for l in ("INDEX", num(i))] + ["PICTURES_END"]

EMPTY_PAGE_LISTS = ["<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END"]

# --------------------------------------------------------------------------------
# boxes_project.evz: boxes of all five kinds on pages 1 and 3, page 2 empty. Written
# exactly as a save writes it, so loading and saving it gives the same bytes. The
# colours are screen values of model 4 (already reduced), so they read back the same.
#   0 black, 252 = (252,0,0), 16711680 = (0,0,255), 16776444 = (252,252,255) white,
#   11168876 = (108,108,170), 5589064 = (72,72,85), 11187380 = (180,180,170).
BUF, CNT, TXT, GRF = memory_sections(
    counters={0: ["", "温度", 0, -1, 0, 25, 0, 100, 0, 0, "True"],
              1: ["COM", "湿度", 0, -1, 0, 60, 0, 100, 0, 1, "True"]},
    texts={0: ["", "メッセージ", 0, -1, 0, "ABC", 16, "True"]},
    graphs={0: "グラフ0"},
    buffers=(0, 1, 0, 0))
boxes = BUF + [
    # Font set 1 of 1 x 1 dots: the even digits' glyphs are ink, the others blank.
    "FONTSET", "SETNO", num(1), "FONTWIDTH", num(1), "FONTHEIGHT", num(1)] + [
    line for g in range(13)
    for line in ("FONTSIZE", num(4), "".join(" %d ," % b for b in [128 if g % 2 == 0 else 0, 0, 0, 0, 0]))
] + ["FONT_END", "FONTSETEND",
] + NO_PICTURES + CNT + TXT + GRF + [
    "DOCWIDTH", num(320), "DOCHEIGHT", num(240),
    "COMMON_IO", "IOACTIONS", "IO", "128,192,1,5,", "<MEM_ACTION>", "<END MEM ACTION>", "END_IOACTIONS",
    # page 1
    "RECT", "10,20,100,50,0,16776444,False,",
    "ROUNDRECT", "120,20,60,40,252,11168876,8,True,",
    "ELLIPSE", "200,30,41,41,16711680,-1,False,",
    "PAGE", "1,16776444,メイン画面,False",
    "<-SCRIPT", num(0), "", "SCRIPT->",
    "<MEM_ACTION>",
    SEP.join(["1", "1", "3", "False", "0", "5", "0", "False", "10", "0", "-1", "0", "-1", "0", "0"]) + SEP,
    "<END MEM ACTION>",
    "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END",
    # page 3
    "3DRECT", "5,100,150,80,0,11187380,5589064,11187380,4,False,",
    "EMBOSSRECT", "170,100,140,90,0,-1,5589064,11187380,False,",
    "RECT", "0,0,320,240,-1,-1,True,",
    "PAGE", "3,11168876,ページ３ 設定,True",
    "<-SCRIPT", num(12), "A=1", "' 温度を読む", "B=A+2", "", "SCRIPT->",
    "<MEM_ACTION>", "<END MEM ACTION>",
    "IOACTIONS", "IO", "1,1,0,0,", "<MEM_ACTION>", "<END MEM ACTION>", "END_IOACTIONS",
    "IFS", "IF", SEP.join(["30", "40", "0", "100", "2", "False", "カウンタハンドラ0", "False", "0", "0", "0"]) + SEP,
    "<TRUE_MA>", "<MEM_ACTION>", "<END MEM ACTION>", "IFS_END",
] + settings([3, 1, 0, 2, 0, 0, 0, 1], "True", 4, (2, 1, 5), 3, "False", "True", "False") + [
    "MAINTENANCE", num(2), num(1), num(1), num(3), num(1), num(1), "True", "MAINTENANCE_END",
    "DATAEND",
]
write("boxes_project.evz", boxes)

# --------------------------------------------------------------------------------
# optional_sections.evz: page records with and without their optional sections, and
# a project that has none of the list sections. optional_sections_saved.evz is what
# saving it must write: every section present (the unread ones empty), every page
# record complete, the macro without its empty lines.
optional_in = [
    "DOCWIDTH", num(240), "DOCHEIGHT", num(320),
    # page 1: no "<-SCRIPT"
    "RECT", "1,2,3,4,0,0,False,",
    "PAGE", "1,16776444,一頁目,False",
    "<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END",
    # page 2: a macro with empty lines, no "<MEM_ACTION>"
    "PAGE", "2,252,二,True",
    "<-SCRIPT", num(7), "", "LINE1", "", "", "LINE2", "SCRIPT->",
    "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END",
    # page 3: the page line without its flag, nothing after it; page 4's object follows
    "PAGE", "3,0,Third",
    "ELLIPSE", "10,10,20,20,252,16776444,False,",
    # page 4: a title with commas, only the counter handlers
    "PAGE", "4,16711680,A,B,C,False",
    "IFS", "IFS_END",
    "OBJCOUNTER", num(4), num(5), num(6), "OBJCOUNTEREND",
    "KSV_TYPE", num(1),
    "DATAEND",
]
write("optional_sections.evz", optional_in)

BUF, CNT, TXT, GRF = memory_sections()
optional_saved = BUF + ["FONTSET", "FONTSETEND"] + NO_PICTURES + CNT + TXT + GRF + [
    "DOCWIDTH", num(240), "DOCHEIGHT", num(320),
    "COMMON_IO", "IOACTIONS", "END_IOACTIONS",
    "RECT", "1,2,3,4,0,0,False,",
    "PAGE", "1,16776444,一頁目,False", "<-SCRIPT", num(0), "", "SCRIPT->"] + EMPTY_PAGE_LISTS + [
    "PAGE", "2,252,二,True", "<-SCRIPT", num(7), "LINE1", "LINE2", "", "SCRIPT->"] + EMPTY_PAGE_LISTS + [
    "PAGE", "3,0,Third,False", "<-SCRIPT", num(0), "", "SCRIPT->"] + EMPTY_PAGE_LISTS + [
    "ELLIPSE", "10,10,20,20,252,16776444,False,",
    "PAGE", "4,16711680,A,B,C,False", "<-SCRIPT", num(0), "", "SCRIPT->"] + EMPTY_PAGE_LISTS + \
    settings([4, 5, 6, 0, 0, 0, 0, 0], "False", 1, (2, 1, 5), 1, "False", "True", "False") + [
    "MAINTENANCE", num(0), num(3), num(0), num(0), num(0), num(0), "False", "MAINTENANCE_END",
    "DATAEND",
]
write("optional_sections_saved.evz", optional_saved)

# --------------------------------------------------------------------------------
# unknown_lines.evz: lines that no reader knows, between sections and objects, and an
# object after the last page record (it belongs to no page).
write("unknown_lines.evz", [
    "VIZMO PROJECT",
    "",
    "DOCWIDTH", num(320), "DOCHEIGHT", num(240),
    "SOMETHING_NEW", "1,2,3,",
    "RECT", "10,10,10,10,0,0,False,",
    "<NOT A SECTION>",
    "ELLIPSE", "20,20,10,10,0,0,False,",
    "PAGE", "1,16776444,P1,False",
    "<-SCRIPT", num(0), "", "SCRIPT->",
    "<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END",
    "   ",
    "RECT", "30,30,5,5,0,0,False,",
    "OBJCOUNTER", num(1), "OBJCOUNTEREND",
    "MORE_STUFF",
    "KSV_TYPE", num(4), "START_PAGE", num(1),
    "DATAEND",
])

# --------------------------------------------------------------------------------
# insert_source.evz: the project inserted into boxes_project.evz. Page 1 (occupied in
# the open project), page 2 (empty there) and page 3 (occupied). Its settings, lists
# and counters differ from the open project's, and must not reach it.
write("insert_source.evz", [
    "BUFFER_MEM", num(1), num(1), num(1), num(1), "BUFFER_MEM_END",
    "FONTSET", "FONT", num(2), "FONTSETEND",
    "PICTURES", "INDEX", num(5), "PICTURES_END",
    "MEM_COUNTER", rec(["", "OTHER", 0, -1, 0, 1, 0, 9, 0, 0, "True"]), "MEM_COUNTEREND",
    "MEM_TEXT", rec(["", "OTHER", 0, -1, 0, "X", 8, "True"]), "MEM_TEXTEND",
    "MEM_GRAPH", rec(["OTHER"]), "MEM_GRAPHEND",
    "DOCWIDTH", num(240), "DOCHEIGHT", num(320),
    "COMMON_IO", "IOACTIONS", "IO", "2,2,0,0,", "<MEM_ACTION>", "<END MEM ACTION>", "END_IOACTIONS",
    "RECT", "1,1,11,11,0,0,False,",
    "PAGE", "1,0,挿入1,False",
    "<-SCRIPT", num(1), "X=1", "", "SCRIPT->",
    "<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END",
    "RECT", "2,2,22,22,0,0,False,",
    "ELLIPSE", "3,3,33,33,0,0,False,",
    "PAGE", "2,252,挿入2,True",
    "<-SCRIPT", num(2), "Y=2", "", "SCRIPT->",
    "<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END",
    "ROUNDRECT", "4,4,44,44,0,0,5,False,",
    "PAGE", "3,16711680,挿入3,False",
    "<-SCRIPT", num(3), "", "SCRIPT->",
    "<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END",
] + settings([9, 9, 9, 9, 9, 9, 9, 9], "False", 5, (7, 7, 7), 2, "True", "False", "True") + [
    "MAINTENANCE", num(1), "MAINTENANCE_END",
    "DATAEND",
])

# --------------------------------------------------------------------------------
# three_parts.pvz: the ellipse, the box and the rounded box of page 1 of
# boxes_project.evz, in that selection order.
write("three_parts.pvz", [
    "ELLIPSE", "200,30,41,41,16711680,-1,False,",
    "RECT", "10,20,100,50,0,16776444,False,",
    "ROUNDRECT", "120,20,60,40,252,11168876,8,True,",
    "PVZ_END",
])

# --------------------------------------------------------------------------------
# groups_project.evz: groups as a save writes them. Page 1 holds a locked group of two
# boxes and a nested group (a rounded box and an ellipse), then a box on its own; page
# 2 a group of the framed boxes. groups_flat.evz is the same project with the group
# lines left out: its download script must be the same.
GROUP_PAGE1 = [
    "GROUP",
    "RECT", "10,10,20,20,0,16776444,False,",
    "RECT", "50,40,10,10,252,-1,False,",
    "GROUP",
    "ROUNDRECT", "100,100,60,30,16711680,11168876,6,False,",
    "ELLIPSE", "170,120,41,41,0,16776444,True,",
    "EXTYPE", "", "MOVELOCK", "False", "GROUP_END",
    "EXTYPE", "", "MOVELOCK", "True", "GROUP_END",
    "RECT", "0,200,320,40,0,11168876,False,",
]
GROUP_PAGE2 = [
    "GROUP",
    "3DRECT", "5,100,150,80,0,11187380,5589064,11187380,4,False,",
    "EMBOSSRECT", "170,100,140,90,0,-1,5589064,11187380,False,",
    "EXTYPE", "", "MOVELOCK", "False", "GROUP_END",
]


def groups_project(page1, page2):
    buf, cnt, txt, grf = memory_sections()
    return buf + ["FONTSET", "FONTSETEND"] + NO_PICTURES + cnt + txt + grf + [
        "DOCWIDTH", num(320), "DOCHEIGHT", num(240),
        "COMMON_IO", "IOACTIONS", "END_IOACTIONS",
    ] + page1 + ["PAGE", "1,16776444,グループ画面,False", "<-SCRIPT", num(0), "", "SCRIPT->"] + EMPTY_PAGE_LISTS + \
        page2 + ["PAGE", "2,0,枠,False", "<-SCRIPT", num(0), "", "SCRIPT->"] + EMPTY_PAGE_LISTS + \
        settings([0, 0, 0, 0, 0, 0, 0, 0], "False", 4, (2, 1, 5), 1, "False", "False", "False") + [
        "MAINTENANCE", num(0), num(3), num(0), num(0), num(0), num(0), "False", "MAINTENANCE_END",
        "DATAEND",
    ]


def without_groups(lines):
    out, skip = [], 0
    for line in lines:
        if skip:
            skip -= 1
        elif line in ("GROUP", "GROUP_END"):
            pass
        elif line in ("EXTYPE", "MOVELOCK"):
            skip = 1
        else:
            out.append(line)
    return out


write("groups_project.evz", groups_project(GROUP_PAGE1, GROUP_PAGE2))
write("groups_flat.evz", groups_project(without_groups(GROUP_PAGE1), without_groups(GROUP_PAGE2)))
