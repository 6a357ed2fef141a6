/*
 * Implements a label: a stack of single-line texts centred under one another and placed by the
 * label's own m_left and m_top. SetString splits text into CVzText lines, and layout stacks them
 * from the top with each line centred on the widest; placePair then centres a paired label on this
 * one after every move. Width is the widest line and height the sum of line heights, both worked
 * out from the lines on each call. Files hold the line records followed by LABEL->, and the
 * exports skip lines with empty text.
 */
#include "shapes/CVzLabel.h"

#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"

#include <algorithm>
#include <limits>

using namespace Vizmo_Define;

namespace {
// Rounds with CLng and then narrows with EvzRecord::ToShort, the type in which the position is
// kept.
short toShort(double v) { return EvzRecord::ToShort(CLng(v)); }
} // namespace

void CVzLabel::setParent(CVzDoc* doc) {
    CVzObject::setParent(doc);
    for (auto& line : m_lines) line->setParent(doc);
}

void CVzLabel::SetString(const QString& text, qint32 colour, qint32 pitch, qint32 size) {
    const QString crlf = QStringLiteral("\r\n");
    QString rest = text;
    do {
        QString piece = CutLine(rest, crlf);
        // An empty piece with text still left becomes a single blank, so a blank line keeps its
        // place; an empty piece with nothing left ends the loop.
        if (piece.isEmpty()) {
            if (rest.isEmpty()) break;
            piece = QStringLiteral(" ");
        }
        // A label line is one line: a stray CR or LF inside it is shown as a blank.
        piece.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        auto line = std::make_unique<CVzText>();
        line->setParent(Parent());
        line->setTEXT(piece);
        line->setBackColor(-1);
        line->setForeColor(colour);
        line->setPitch(pitch);
        line->setSize(size);
        m_lines.push_back(std::move(line));
    } while (!rest.isEmpty());
    // New lines are appended to any already present, then all are placed again.
    layout();
}

void CVzLabel::Clear() { m_lines.clear(); }

double CVzLabel::width() const {
    double w = 0;
    for (const auto& line : m_lines) w = std::max(w, line->width());
    // The width is also kept in m_width, narrowed to a short.
    m_width = toShort(w);
    return m_width;
}

double CVzLabel::height() const {
    double h = 0;
    for (const auto& line : m_lines) h += line->height();
    return h;
}

void CVzLabel::layout() {
    const double w = width();
    double y = m_top;
    for (auto& line : m_lines) {
        line->setTop(y);
        // Each line is centred on the widest: widest 100, a line of 60 at m_left 10 goes to left
        // 30.
        line->setLeft(m_left + (w - line->width()) / 2);
        y += line->height();
    }
}

void CVzLabel::placePair() {
    // Centres the pair on this label: this top 50 and height 20 with a pair 40 high gives the pair
    // top 40.
    if (!pair || pair == this) return;
    pair->m_top = toShort(m_top - (pair->height() - height()) / 2);
    pair->m_left = toShort(m_left - (pair->width() - width()) / 2);
    pair->layout();
}

void CVzLabel::setTop(double v) {
    m_top = toShort(v);
    layout();
    placePair();
}

void CVzLabel::setLeft(double v) {
    m_left = toShort(v);
    layout();
    placePair();
}

void CVzLabel::MoveSet(double dx, double dy) {
    // Going through the setters lays out the lines again and moves the pair as well.
    setLeft(CLng(m_left + dx));
    setTop(CLng(m_top + dy));
}

bool CVzLabel::IsExistPoint(double x, double y) const {
    return m_left <= x && x <= m_left + width() && m_top <= y && y <= m_top + height();
}

QString CVzLabel::TEXT() const {
    QStringList parts;
    for (const auto& line : m_lines) parts << line->TEXT();
    return parts.join(QStringLiteral("\r\n"));
}

// These come from the first line; a label with no lines answers 0.
qint32 CVzLabel::pitch() const { return m_lines.empty() ? 0 : m_lines.front()->pitch(); }
qint32 CVzLabel::size() const { return m_lines.empty() ? 0 : m_lines.front()->size(); }
qint32 CVzLabel::ForeColor() const { return m_lines.empty() ? 0 : m_lines.front()->ForeColor(); }

void CVzLabel::ReDraw(QPainter& hdc) const {
    for (const auto& line : m_lines) line->ReDraw(hdc);
}

std::unique_ptr<CVzLabel> CVzLabel::CopyLabel() const {
    auto copy = std::make_unique<CVzLabel>();
    copy->CVzObject::setParent(Parent());
    copy->IsMoveLock = IsMoveLock;
    copy->m_top = m_top;
    copy->m_left = m_left;
    copy->m_width = m_width;
    // Each line is copied; pair is not set on the copy.
    for (const auto& line : m_lines) copy->m_lines.push_back(std::make_unique<CVzText>(*line));
    return copy;
}

void CVzLabel::Assign(const CVzLabel& other) {
    if (&other == this) return;
    CVzObject::setParent(other.Parent());
    IsMoveLock = other.IsMoveLock;
    m_top = other.m_top;
    m_left = other.m_left;
    m_width = other.m_width;
    m_lines.clear();
    for (const auto& line : other.m_lines) m_lines.push_back(std::make_unique<CVzText>(*line));
}

void CVzLabel::SaveEvz(EvzWriter& w) const {
    for (const auto& line : m_lines) line->SaveEvz(w);
    w.line(QStringLiteral("LABEL->"));
}

void CVzLabel::Loadevz(EvzReader& r) {
    while (true) {
        const QString keyword = r.readLineIn("LABEL");
        if (keyword == QLatin1String("LABEL->")) break;
        std::unique_ptr<CVzObject> o = CreateObjectByType(keyword);
        if (!o) continue;
        o->setParent(Parent());
        o->Loadevz(r);
        // Only texts make a label; another kind's record is read past and dropped.
        if (auto* text = dynamic_cast<CVzText*>(o.get())) {
            o.release();
            m_lines.emplace_back(text);
        }
    }
    if (m_lines.empty()) return;
    // The label's place is the smallest top and left among the loaded lines; the max sentinels are
    // replaced by the first line.
    double t = std::numeric_limits<double>::max(), l = std::numeric_limits<double>::max();
    for (const auto& line : m_lines) {
        t = std::min(t, line->top());
        l = std::min(l, line->left());
    }
    m_top = toShort(t);
    m_left = toShort(l);
}

void CVzLabel::ExportKsv850(ScriptOut& out, ProgressSink& p, const QString& prefix) const {
    for (const auto& line : m_lines) {
        // Progress advances by each written line's own size.
        if (line->text().isEmpty()) continue;
        line->WriteDO(out, prefix);
        p.Add(line->ExportSizeKsv850());
    }
}

void CVzLabel::ExportC(ScriptOut& out) const {
    for (const auto& line : m_lines)
        if (!line->text().isEmpty()) line->ExportC(out);
}

QString CVzLabel::ExportCstr() const {
    QString all;
    for (const auto& line : m_lines)
        if (!line->text().isEmpty()) all += line->ExportCstr();
    return all;
}
