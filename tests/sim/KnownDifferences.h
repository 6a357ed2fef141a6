#pragma once
// Where a page the terminal draws from the download script may differ from the page the
// editor draws: the one list the page-match test applies. One row a line.
//
// what:   what differs
// why:    what the terminal does differently, cannot draw, or is not read yet
// model:  the model code the row applies to (-1 every model)
// vzType: the objects whose dots the rule covers (group members included); nullptr for
//         the whole page
// rule:   how the comparison treats those dots (see KnownRule)
// words:  command words (comma-separated) whose lines the simulator may leave unread
//         under this row; "*" any, "" none

enum class KnownRule {
    SkipModel,       // nothing is compared on the model's pages
    EmbossCorners,   // the dots (right, top) and (right - 1, top + 1) of the box are not compared
    EmptyImageBox,   // the box of an image whose picture slot is empty is not compared
    Pictures256,     // in the box, the terminal shows the 256-colour code of the editor's dot
    GreyStep,        // both grey; levels at most one step apart (17, or one of the four levels)
    HalfDotLines,    // the rows of a text line placed at a half dot, over the text's width + 1, are not compared
    FrameBand,       // a band along the box's edge is not compared: a rounded box's radius wide, a framed box's rings (at least 1); the whole box of any other kind
    UnalignedLines,  // the rows of a text line that does not start at the text's left edge, over the text's width + 1, are not compared
};

struct KnownDifference {
    const char* what;
    const char* why;
    int model;
    const char* vzType;
    KnownRule rule;
    const char* words;
};

inline constexpr KnownDifference kKnownDifferences[] = {
    {"two corner dots of an embossed frame", "the terminal draws the frame's eight lines in the order sent, so the right outer line paints the top-right corner and the inner right line the dot below-left of it; the editor paints the upper-left colour first and the lower-right after", -1, "EMBOSSRECT", KnownRule::EmbossCorners, ""},
    {"an image whose picture slot is empty", "the editor shows a red crossed box where the image stands; nothing is sent, the terminal shows nothing", -1, "IMAGE", KnownRule::EmptyImageBox, ""},
    {"picture colours on the KSV740", "the editor previews KSV740 pictures in 64 colours and sends the 256-colour codes of those dots, which the terminal shows as 256-colour levels (0, 36 ... 252; blue 0, 85, 170, 255)", 2, "IMAGE", KnownRule::Pictures256, ""},
    {"a centred or right-aligned text line that falls at a half dot", "the editor rounds the line's x half to even on screen, the script cuts it (DO x = Int), so the terminal draws it one dot to the left", -1, "TEXT", KnownRule::HalfDotLines, ""},
    {"grey levels on the KSV640", "the editor shows 17 x (luminance / 17) or, in four-level mode, 80 x (that / 80), blue-tinted in blue mode; the script sends luminance / 16 (pictures: without dithering) and the terminal shows code x 17 in grey", 5, nullptr, KnownRule::GreyStep, ""},
    {"rounded boxes on the KSV730", "the KSV730 has no rounded box: the script sends a plain box (fill B1, outline B0) in its place, so the corners are square", 0, "ROUNDRECT", KnownRule::FrameBand, ""},
    {"framed boxes on the KSV730", "the KSV730 script sends a framed box as its fill (B1) and outline (B0) without the frame, which the editor draws over the edge in place of the outline", 0, "3DRECT", KnownRule::FrameBand, ""},
    {"embossed frames on the KSV730", "the KSV730 script sends an embossed frame as its fill (B1) and outline (B0), which the editor does not draw, without the frame it does draw", 0, "EMBOSSRECT", KnownRule::FrameBand, ""},
    {"right-aligned and centred texts on the KSV730", "the KSV730 script has no alignment: it places a text by its left edge (m) and sends all its lines in one P line, so every line starts at the left edge", 0, "TEXT", KnownRule::UnalignedLines, ""},
};
