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
    SampleBox,           // the object's box and one dot more right and below are not compared
    SwitchFrameCorners,  // a raised-frame switch: the dots (right, top) and (left, bottom) are not compared
    LampTrueLook,        // a lamp whose condition holds for the start values: its box and labels are not compared
    CounterSample,       // a counter box is compared only while its start value is 0 and its sign is not "when negative"
    TextSample,          // a text box is compared only when its text memory starts with the box's own name
    GuideDots,           // in a transparent switch's box, dots the editor shows in the guide grey are not compared
    WarningMark,         // the exclamation mark's dots at the top-left of an unbound widget are not compared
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
    {"every page of the KSV850 demonstration unit", "its script is a listing of record bytes, not the command language the simulator reads; the simulator refuses the model as a whole", 3, nullptr, KnownRule::SkipModel, "*"},
    {"two corner dots of an embossed frame", "the terminal draws the frame's eight lines in the order sent, so the right outer line paints the top-right corner and the inner right line the dot below-left of it; the editor paints the upper-left colour first and the lower-right after", -1, "EMBOSSRECT", KnownRule::EmbossCorners, ""},
    {"an image whose picture slot is empty", "the editor shows a red crossed box where the image stands; nothing is sent, the terminal shows nothing", -1, "IMAGE", KnownRule::EmptyImageBox, ""},
    {"picture colours on the KSV740", "the editor previews KSV740 pictures in 64 colours and sends the 256-colour codes of those dots, which the terminal shows as 256-colour levels (0, 36 ... 252; blue 0, 85, 170, 255)", 2, "IMAGE", KnownRule::Pictures256, ""},
    {"a centred or right-aligned text line that falls at a half dot", "the editor rounds the line's x half to even on screen, the script cuts it (DO x = Int), so the terminal draws it one dot to the left", -1, "TEXT", KnownRule::HalfDotLines, ""},
    {"grey levels on the KSV640", "the editor shows 17 x (luminance / 17) or, in four-level mode, 80 x (that / 80), blue-tinted in blue mode; the script sends luminance / 16 (pictures: without dithering) and the terminal shows code x 17 in grey", 5, nullptr, KnownRule::GreyStep, ""},
    {"rounded boxes on the KSV730", "the KSV730 has no rounded box: the script sends a plain box (fill B1, outline B0) in its place, so the corners are square", 0, "ROUNDRECT", KnownRule::FrameBand, ""},
    {"framed boxes on the KSV730", "the KSV730 script sends a framed box as its fill (B1) and outline (B0) without the frame, which the editor draws over the edge in place of the outline", 0, "3DRECT", KnownRule::FrameBand, ""},
    {"embossed frames on the KSV730", "the KSV730 script sends an embossed frame as its fill (B1) and outline (B0), which the editor does not draw, without the frame it does draw", 0, "EMBOSSRECT", KnownRule::FrameBand, ""},
    {"operator widgets on the KSV730", "the KSV730 command set has no widgets but its touch key: a switch is sent as a raised key of its fill colour without its looks and labels, a text box as its background box, and lamps, counter boxes, graphs, meters and clocks send nothing; the editor still shows each widget's own look", 0, "SW,LAMP,TEXTBOX,COUNTERBOX,BARGRAF,CHARTGRAF,TREND,METER,CLOCK_CALENDAR", KnownRule::SampleBox, ""},
    {"right-aligned and centred texts on the KSV730", "the KSV730 script has no alignment: it places a text by its left edge (m) and sends all its lines in one P line, so every line starts at the left edge", 0, "TEXT", KnownRule::UnalignedLines, ""},
    {"bar and line graphs", "the editor draws a sample staircase (and a grey guide box when the background is transparent); the terminal draws the graph memories' values, all 0 at the start; the KSV740 and KSV730 sets have no graphs at all", -1, "BARGRAF", KnownRule::SampleBox, ""},
    {"line graphs", "as bar graphs; the editor's line also reaches one dot right of the box", -1, "CHARTGRAF", KnownRule::SampleBox, ""},
    {"trend graphs", "the editor draws a sample curve and a guide box; the simulator keeps no buffer samples and shows the empty field", -1, "TREND", KnownRule::SampleBox, ""},
    {"meters", "the editor fills 70 % of the box as a sample; the terminal fills by the counter's value (0 at the start)", -1, "METER", KnownRule::SampleBox, ""},
    {"clock and calendar", "the editor shows the format's sample letters (YYYY, HH ...); the terminal shows its own date and time, and only the KSV740 set has them", -1, "CLOCK_CALENDAR", KnownRule::SampleBox, ""},
    {"two corner dots of a raised-frame switch", "the editor outlines the switch in its ForeColor before the raised edges, which leave the top-right and bottom-left dots in that colour; the DS line carries no outline colour, so the terminal shows the fill there", -1, "SW", KnownRule::SwitchFrameCorners, ""},
    {"a lamp whose condition holds at the start", "the editor shows the false look (the true look only with its view switch, which is not sent); the terminal shows the look its condition picks from the memory", -1, "LAMP", KnownRule::LampTrueLook, ""},
    {"counter boxes", "the editor shows a sample 0 led by the sign of the sign type (\"-\" for \"when negative\"); the terminal shows the counter's value and a blank sign cell for a value that is not negative; a full-width counter's sign takes a full cell on the terminal and half of one in the editor; the plain KSV850 set has no bitmap fonts and no sign settings (half-width digits, no sign cell)", -1, "COUNTERBOX", KnownRule::CounterSample, ""},
    {"text boxes", "the editor shows the box's name as a sample; the terminal shows the text memory", -1, "TEXTBOX", KnownRule::TextSample, ""},
    {"the guide box of a transparent switch", "the editor hatches a transparent switch in grey while guides are shown; nothing of it is sent", -1, "SW", KnownRule::GuideDots, ""},
    {"the warning mark of a widget without memory", "the editor marks a lamp, counter box, text box or meter without memory (and a keypad without destination) with a red exclamation mark; the terminal shows the widget only", -1, "LAMP,COUNTERBOX,TEXTBOX,METER,GROUP", KnownRule::WarningMark, ""},
};
