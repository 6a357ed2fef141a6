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
    {"every page of the KSV730", "expected to differ: KSV730 set not read yet", 0, nullptr, KnownRule::SkipModel, "*"},
    {"two corner dots of an embossed frame", "the terminal draws the frame's eight lines in the order sent, so the right outer line paints the top-right corner and the inner right line the dot below-left of it; the editor paints the upper-left colour first and the lower-right after", -1, "EMBOSSRECT", KnownRule::EmbossCorners, ""},
    {"an image whose picture slot is empty", "the editor shows a red crossed box where the image stands; nothing is sent, the terminal shows nothing", -1, "IMAGE", KnownRule::EmptyImageBox, ""},
    {"picture colours on the KSV740", "the editor previews KSV740 pictures in 64 colours and sends the 256-colour codes of those dots, which the terminal shows as 256-colour levels (0, 36 ... 252; blue 0, 85, 170, 255)", 2, "IMAGE", KnownRule::Pictures256, ""},
    {"grey levels on the KSV640", "the editor shows 17 x (luminance / 17) or, in four-level mode, 80 x (that / 80), blue-tinted in blue mode; the script sends luminance / 16 (pictures: without dithering) and the terminal shows code x 17 in grey", 5, nullptr, KnownRule::GreyStep, ""},
};
