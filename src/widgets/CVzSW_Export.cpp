// The switch's download-script commands for every model and its C code.
#include "widgets/CVzSW.h"

#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/VzGlobals.h"
#include "export/CVzButtonArray.h"
#include "export/DEMO_MACRO.h"
#include "media/CVzPicture.h"
#include "memory/MemRef.h"
#include "shapes/CVzRect.h"

using Vizmo_Define::CLng;
using Vizmo_Define::HexDigits;
using Vizmo_Define::Int;

// Reads the model code from the document, or from the global CurrentKsvType when the switch has no
// document; the press and release lists are exported and counted only when this is true.
bool CVzSW::extendedModel() const {
    const int model = Parent() ? Parent()->KSVTYPE : CurrentKsvType;
    return model == 2 || model == 4 || model == 5;
}

int CVzSW::currentPage() const { return Parent() ? Parent()->GetCurrentPage() : 0; }

// ------------------------------------------------------------------ KSV850 and KSV740

void CVzSW::exportLook(ScriptOut& out, const char* prefix, bool pressed) const {
    // The far corner is inclusive: left 10 and width 50 give x1 10 and x2 59.
    const qint64 x1 = CLng(left()), y1 = CLng(top());
    const qint64 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    const QString fore = m_fore.GetVz256Color();
    // The pressed look takes OnColor only when IsChangeColor is set; otherwise both looks fill
    // with OffColor.
    const QString fill = (pressed && IsChangeColor != 0 ? OnColor : OffColor).GetVz256Color();
    // The look's prefix and the drawing command, e.g. "SU,DS,".
    const QByteArray head(prefix);
    auto cmd = [&](const char* command) { return QByteArray(head + command); };
    switch (FrameType) {
    case Frame3D: {
        // Pressed, the two edge colours swap places, so the upper and left edges take LineColorBR
        // and the lower and right ones LineColorUL.
        const CVzColor& first = pressed ? LineColorBR : LineColorUL;
        const CVzColor& second = pressed ? LineColorUL : LineColorBR;
        ScriptLineBuilder(cmd(",DS,").constData())
            .num(x1)
            .field(y1)
            .field(x2)
            .field(y2)
            .field(OffSet)
            .field(fill)
            .field(first.GetVz256Color())
            .field(second.GetVz256Color())
            .line(out);
        break;
    }
    case FrameRound:
        if (!IsEllipseLook()) {
            // The body sits at the top left and its shadow lower right; pressed, the body
            // moves onto the shadow's place and the shadow takes the body's.
            const qint64 raisedX = CLng(left() + OffSet), raisedY = CLng(top() + OffSet);
            // With left 10, top 20, width 50, height 30 and OffSet 2, the normal look writes the
            // shadow at 12,22,59,49 and the body at 10,20,57,47; pressed, the shadow goes to
            // 10,20,57,47 and the body to 12,22,59,49.
            const qint64 lowX = pressed ? Int(left()) : x1, lowY = pressed ? Int(top()) : y1;
            // With OffSet 0 the shadow line is skipped and only the body is written.
            if (OffSet > 0) {
                ScriptLineBuilder b(cmd(",DN,").constData());
                if (pressed)
                    b.num(lowX).field(lowY).field(x2 - OffSet).field(y2 - OffSet);
                else
                    b.num(raisedX).field(raisedY).field(x2).field(y2);
                b.field(RoundR).field(fore).field(fore).line(out);
            }
            ScriptLineBuilder b(cmd(",DN,").constData());
            if (pressed)
                b.num(raisedX).field(raisedY).field(x2).field(y2);
            else
                b.num(x1).field(y1).field(x2 - OffSet).field(y2 - OffSet);
            b.field(RoundR).field(fill).field(fore).line(out);
        } else {
            // Both looks use the same ellipses and differ only in fill: width 50, height 30 and
            // OffSet 2 give radii 24 and 14, the body centred at left + 24, top + 14 and the
            // shadow OffSet further right and down.
            const qint64 rx = Int((width() - OffSet) / 2), ry = Int((height() - OffSet) / 2);
            if (OffSet > 0)
                ScriptLineBuilder(cmd(",DC,").constData())
                    .num(CLng(left() + rx + OffSet))
                    .field(CLng(top() + ry + OffSet))
                    .field(rx)
                    .field(ry)
                    .field(fore)
                    .field(fore)
                    .line(out);
            ScriptLineBuilder(cmd(",DC,").constData())
                .num(CLng(left() + rx))
                .field(CLng(top() + ry))
                .field(rx)
                .field(ry)
                .field(fill)
                .field(fore)
                .line(out);
        }
        break;
    case FrameBitmap: {
        // A look whose picture is -1 writes no line; the picture is placed at the box's top left
        // whatever the box's size.
        const short picture = pressed ? OnBitmap : OffBitmap;
        if (picture != -1) ScriptLineBuilder(cmd(",DI,").constData()).num(Int(left())).field(Int(top())).field(picture).line(out);
        break;
    }
    case FrameBox:
        ScriptLineBuilder(cmd(",DB,").constData()).num(x1).field(y1).field(x2).field(y2).field(fill).field(fore).line(out);
        break;
    default:  // the transparent frame shows nothing
        break;
    }
}

// The switch block opens with SW and its settings lines, then the action lists, then each look
// followed by its label, and ends with the closing line.
void CVzSW::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const int page = currentPage();
    const qint64 lw = LineWidth;
    ScriptLineBuilder("SW").line(out);
    // The touch area is the box inset by LineWidth on each side: left 10, width 50 and LineWidth 3
    // give 13 to 57.
    ScriptLineBuilder("SL,")
        .num(CLng(left() + lw))
        .field(CLng(top() + lw))
        .field(CLng(left() + width() - lw))
        .field(CLng(top() + height() - lw))
        .line(out);
    ScriptLineBuilder("SR,").num(IsBuzzer).line(out);
    ScriptLineBuilder("SI,").num(EventTriga).line(out);
    ScriptLineBuilder("ST,").num(Delay).line(out);
    ScriptLineBuilder("SA,").num(IsUseRepeat).line(out);
    // The basic list always goes out; the press and release lists follow under SC and SO only for
    // the extended models.
    MemActions.ExportKsv850(out, p, page);
    if (extendedModel()) {
        PressMA.ExportKsv850(out, p, page, QStringLiteral("SC,"));
        ReleaseMA.ExportKsv850(out, p, page, QStringLiteral("SO,"));
    }

    const char* normal = "SU";
    const char* pressed = "SP";
    const char* closing = "SE";
    // In the alternate form the SE written below closes the switch block, and the looks go into
    // the LP block whose LM line tests the state memory against 0: the normal look under LT, the
    // pressed look under LF, closed by LE instead of SE.
    if (AlternateFlag >= 0) {
        // Each touch toggles the state memory; the look follows it.
        const QString m = Vizmo_Define::MemRefText(Vizmo_Define::MemCounter, AlternateFlag, false, -1, -1);
        ScriptLineBuilder("MA,").str(m).ascii(",X,1").line(out);
        ScriptLineBuilder("SE").line(out);
        ScriptLineBuilder("LP").line(out);
        ScriptLineBuilder("LM,").str(m).ascii(",=,0").line(out);
        normal = "LT";
        pressed = "LF";
        closing = "LE";
    }
    exportLook(out, normal, false);
    // Each label is written with its look's prefix and a comma, such as "SU,"; the pressed look
    // reuses m_Label when IsSameLabel is set.
    m_Label.ExportKsv850(out, p, QLatin1String(normal) + QLatin1Char(','));
    exportLook(out, pressed, true);
    (IsSameLabel ? m_Label : m_label2).ExportKsv850(out, p, QLatin1String(pressed) + QLatin1Char(','));
    ScriptLineBuilder(closing).line(out);
    // This fixed 15 matches the 15 in ExportSizeKsv850; the lists and labels are handed p
    // themselves.
    p.Add(15);
}

// Mirrors ExportKsv850 term for term, including the model check and the choice of pressed label,
// so the total agrees with the progress that export adds.
long CVzSW::ExportSizeKsv850() const {
    long size = MemActions.ExportSizeKsv850() + 15;
    if (extendedModel()) size += PressMA.ExportSizeKsv850() + ReleaseMA.ExportSizeKsv850();
    size += m_Label.ExportSizeKsv850();
    size += IsSameLabel ? m_Label.ExportSizeKsv850() : m_label2.ExportSizeKsv850();
    return size;
}

// ------------------------------------------------------------------ KSV730

void CVzSW::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    const qint64 x1 = CLng(left()), y1 = CLng(top());
    const qint64 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    auto box = [&](const char* command) { ScriptLineBuilder(command).num(x1).field(y1).field(x2).field(y2).line(out); };
    // The box is first filled in m_back, then drawn again with B0 in the fore colour unless that
    // is transparent.
    ScriptLineBuilder("cf").str(m_back.VzColor()).line(out);
    box("B1,");
    if (!m_fore.isTransparent()) {
        ScriptLineBuilder("cf").str(m_fore.VzColor()).line(out);
        box("B0,");
    }
    // This 4 and the 10 below make the 14 of ExportSizeKsv730, however many lines were written.
    p.Add(4);

    // Here LineWidth is the edge width drawn, not the touch inset it is on the other models; the
    // loop runs 0 to LineWidth, so LineWidth 3 gives four lines per edge.
    if (LineWidth > 0) {
        // The raised edges, one line per dot of the width; here the far edges are
        // left + width and top + height.
        const double l = left(), t = top(), r = left() + width(), b = top() + height();
        auto line = [&](double xa, double ya, double xb, double yb) {
            ScriptLineBuilder("L").num(Int(xa)).field(Int(ya)).field(Int(xb)).field(Int(yb)).line(out);
        };
        ScriptLineBuilder("cf").str(LineColorUL.VzColor()).line(out);
        for (int i = 0; i <= LineWidth; ++i) {
            line(l + i, t + i, l + i, b - i);
            line(l + i, t + i, r - i, t + i);
        }
        // The lower and right edges are drawn after the upper and left ones, so where they meet at
        // the lower left and upper right corners the LineColorBR dots are the ones left.
        ScriptLineBuilder("cf").str(LineColorBR.VzColor()).line(out);
        for (int i = 0; i <= LineWidth; ++i) {
            line(r - i, b - i, l + i, b - i);
            line(r - i, b - i, r - i, t + i);
        }
    }
    // The touch key.
    ScriptLineBuilder("T000,").num(x1).field(y1).field(x2).field(y2).ascii(",1").line(out);
    // The key line above always carries number 000 and the whole box, with no LineWidth inset.
    p.Add(10);
}

// ------------------------------------------------------------------ demonstration unit

void CVzSW::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    const QString nl = QStringLiteral("\r\n");
    const QString topLeft = DemoCoord(x1) + QLatin1Char(',') + DemoCoord(y1) + nl;
    const QString bottomRight = DemoCoord(x2) + QLatin1Char(',') + DemoCoord(y2) + nl;
    const QString event = HexDigits(event_macro, 2);

    QString record;
    switch (FrameType) {
    case Frame3D:
        // The background rect record comes only when neither the fore colour nor OffColor is
        // transparent; the SW record with the edge colours always follows.
        if (!m_fore.isTransparent() && !OffColor.isTransparent())
            record += QStringLiteral(";rect") + nl + QStringLiteral("10,00,") + m_fore.GetVz256Color() +
                      QLatin1Char(',') + OffColor.GetVz256Color() + nl + topLeft + bottomRight;
        p.Add(3);
        record += QStringLiteral(";SW") + nl + QStringLiteral("20,") + event + QLatin1Char(',') +
                  LineColorUL.GetVz256Color() + QLatin1Char(',') + LineColorBR.GetVz256Color() + nl;
        break;
    case FrameBitmap:
        record += QStringLiteral(";BMPSW") + nl + QStringLiteral("21,") + event + QLatin1Char(',') +
                  HexDigits(OffBitmap, 2) + QLatin1Char(',') + HexDigits(OnBitmap, 2) + nl;
        break;
    case FrameClear:
        record += QStringLiteral(";ClEARSW") + nl + QStringLiteral("22,") + event + QStringLiteral(",00,00") + nl;
        break;
    default:  // the rounded and box frames have no form on this unit
        break;
    }
    // The rounded and box frames leave record empty, so nothing is written, though progress is
    // still added.
    if (!record.isEmpty()) {
        CVzUi* ui = Parent() ? &Parent()->Ui() : nullptr;
        // Every record ends with the box corners again, 00,00 and the macro block built from
        // str_macro; ui is null when there is no document.
        record += topLeft + bottomRight + QStringLiteral("00,00") + DEMO_MACRO::MacroBlock(str_macro, ui);
        // The whole record is lowered, macro text and markers included, so ";ClEARSW" goes out as
        // ";clearsw".
        Vizmo_Define::WriteText(record.toLower(), out);
    }
    p.Add(28);
}

// ------------------------------------------------------------------ C

QString CVzSW::cLook(bool pressed) const {
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    const QString fore = m_fore.GetVzC256Color();
    const CVzColor& fillColour = pressed && IsChangeColor != 0 ? OnColor : OffColor;
    const QString fill = fillColour.GetVzC256Color();
    const QString box = QStringLiteral("%1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
    auto stmt = [](const QString& s) { return QStringLiteral("\t\t") + s + QStringLiteral("\r\n"); };

    QString all;
    switch (FrameType) {
    case Frame3D:
        // The normal look always paints the background rectangle; the pressed look does so only
        // when its fill differs from OffColor by RGB, so with IsChangeColor 0 it writes the
        // framerect alone.
        if (!pressed || fillColour.RGBColor() != OffColor.RGBColor())
            all += stmt(QStringLiteral("rectangle(%1,%2,%3);").arg(box, fore, fill));
        all += stmt(QStringLiteral("framerect(%1,%2,%3,%4);")
                        .arg(box, (pressed ? LineColorBR : LineColorUL).GetVzC256Color(),
                             (pressed ? LineColorUL : LineColorBR).GetVzC256Color())
                        .arg(OffSet));
        break;
    case FrameRound:
        if (!IsEllipseLook()) {
            const QString raised =
                QStringLiteral("%1,%2,%3,%4").arg(CLng(left() + OffSet)).arg(CLng(top() + OffSet)).arg(x2).arg(y2);
            if (OffSet > 0) {
                const QString shadow = pressed ? QStringLiteral("%1,%2,%3,%4")
                                                     .arg(Int(left()))
                                                     .arg(Int(top()))
                                                     .arg(Int(x2 - OffSet))
                                                     .arg(Int(y2 - OffSet))
                                               : raised;
                // %3 stands twice, so the shadow is filled and outlined in the fore colour.
                all += stmt(QStringLiteral("rectangleR(%1,%2,%3,%3);").arg(shadow).arg(RoundR).arg(fore));
            }
            const QString body =
                pressed ? raised : QStringLiteral("%1,%2,%3,%4").arg(x1).arg(y1).arg(x2 - OffSet).arg(y2 - OffSet);
            all += stmt(QStringLiteral("rectangleR(%1,%2,%3,%4);").arg(body).arg(RoundR).arg(fore, fill));
        } else {
            const qint32 rx = Int((width() - OffSet) / 2), ry = Int((height() - OffSet) / 2);
            if (OffSet > 0)
                all += stmt(QStringLiteral("ellipse(%1,%2,%3,%4,%5,%5);")
                                .arg(CLng(left() + rx + OffSet))
                                .arg(CLng(top() + ry + OffSet))
                                .arg(rx)
                                .arg(ry)
                                .arg(fore));
            all += stmt(QStringLiteral("ellipse(%1,%2,%3,%4,%5,%6);")
                            .arg(CLng(left() + rx))
                            .arg(CLng(top() + ry))
                            .arg(rx)
                            .arg(ry)
                            .arg(fore, fill));
        }
        break;
    case FrameBitmap: {
        const short picture = pressed ? OnBitmap : OffBitmap;
        // Only pictures that hold dots have an array to draw from.
        const CVzPicture* p = Parent() ? Parent()->vzImageList.getPicture(picture) : nullptr;
        // The array name is bitmapdata_B followed by the look's picture number, and the picture is
        // placed at the box's top left.
        if (p && !p->IsEmpty())
            all += stmt(QStringLiteral("fnBitmapPattern(%1,%2,(unsigned char *)bitmapdata_B%3);")
                            .arg(x1)
                            .arg(y1)
                            .arg(picture));
        break;
    }
    case FrameBox:
        all += stmt(QStringLiteral("rectangle(%1,%2,%3);").arg(box, fore, fill));
        break;
    default:
        break;
    }
    return all;
}

// Registers the box in the shared button array, adds its define and the prototypes and bodies of
// its Release and Press drawing functions to the shared export texts, and writes only the
// EntryButton line to out.
void CVzSW::ExportC(ScriptOut& out) const {
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    const QString nl = QStringLiteral("\r\n");
    CExportTexts& texts = CExportTexts::Current();
    // The define takes the number AddArray returns and the generated comment shows it less one as
    // the array index: a return of 4 gives BT_ at 4 and ButtonArray No = 3.
    const int n = texts.Buttons.AddArray(x1, y1, x2, y2);
    // The caption names the button's define and drawing functions; a caption that another
    // switch of the export already gave takes "_2", "_3" ...
    const QString c = texts.SwitchName(m_caption, this);

    texts.ButtonDefines += QStringLiteral("#define BT_") + c + QLatin1Char(' ') + QString::number(n) + nl;
    texts.ButtonPrototypes += QStringLiteral("void Draw") + c + QStringLiteral("Release();") + nl;
    texts.ButtonPrototypes += QStringLiteral("void Draw") + c + QStringLiteral("Press();") + nl;

    QString& f = texts.DrawingFunctions;
    f += QStringLiteral("/*ﾎﾞﾀﾝの定義 ButtonArray No = ") + QString::number(n - 1) + QStringLiteral("  */") + nl;
    f += QStringLiteral("\t/*押されていない時の絵柄*/") + nl;
    f += QStringLiteral("\tvoid Draw") + c + QStringLiteral("Release(){") + nl;
    f += cLook(false);
    f += m_Label.ExportCstr();
    f += QStringLiteral("\t}") + nl;
    f += QStringLiteral("\t/*押されている時の絵柄*/") + nl;
    f += QStringLiteral("\tvoid Draw") + c + QStringLiteral("Press(){") + nl;
    f += cLook(true);
    // The press body draws the second label only when the labels differ; with IsSameLabel set it
    // has the pressed look alone.
    if (!IsSameLabel) f += m_label2.ExportCstr();
    f += QStringLiteral("\t}") + nl;
    f += QStringLiteral("/* ﾎﾞﾀﾝ定義終了 */") + nl;

    Vizmo_Define::WriteText(QStringLiteral("\tEntryButton(%1,%2,%3,%4,BT_%5,Draw%5Release,Draw%5Press);")
                                    .arg(x1)
                                    .arg(y1)
                                    .arg(x2)
                                    .arg(y2)
                                    .arg(c) +
                                nl,
                            out);
}
