/*
 * Keeps a fixed table of 1024 picture slots, each owning at most one CVzPicture by unique_ptr, and
 * moves them between the project file, the download script and C source. Every store goes through
 * SetPicture, so the ChangedPic signal reaches listeners on each replacement, including pictures
 * read by Loadevz. Loadevz reads INDEX lines that pick the current slot and PICTURE blocks that
 * fill it, and the chosen slot stays in force until the next INDEX. The export methods and their
 * size counters walk the slots in the same ascending order and skip empty or IsEmpty pictures
 * alike.
 */
#include "media/CVzPictures.h"

#include "core/CVzUi.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"

CVzPictures::CVzPictures(QObject* parent) : QObject(parent) {}

CVzPictures::~CVzPictures() = default;

bool CVzPictures::SetPicture(int index, std::unique_ptr<CVzPicture> picture) {
    // Max is inclusive, so 1023 is accepted and 1024 is refused. A null picture is accepted and
    // empties the slot.
    if (index < 0 || index > Max) return false;
    if (m_slots[size_t(index)]) {
        // Listeners (image objects) see the new size while the old picture still stands.
        const int w = picture ? picture->width() : 0;
        // Replacing with a null picture reports a size of 0 x 0.
        const int h = picture ? picture->height() : 0;
        // A first store into an empty slot raises no signal.
        Q_EMIT ChangedPic(index, w, h);
    }
    m_slots[size_t(index)] = std::move(picture);
    return true;
}

void CVzPictures::ErasePicture(int index) {
    if (index >= 0 && index <= Max) m_slots[size_t(index)].reset();
}

CVzPicture* CVzPictures::getPicture(int index) const {
    return index >= 0 && index <= Max ? m_slots[size_t(index)].get() : nullptr;
}

int CVzPictures::Count() const {
    int n = 0;
    for (const auto& p : m_slots)
        if (p) ++n;
    return n;
}

void CVzPictures::Clear() {
    for (auto& p : m_slots) p.reset();
}

void CVzPictures::SetMode(short ksvType) {
    // The same rule as for a new picture, so that opening a project again keeps the
    // colours its pictures were registered with.
    const short mode = NewPictureMode(ksvType);
    // Empty slots are skipped; only existing pictures are changed, and later pictures take their
    // mode from NewPictureMode when they are registered.
    for (auto& p : m_slots)
        if (p) p->setColormode(mode);
}

short CVzPictures::NewPictureMode(short ksvType) {
    // Codes 1 to 4 give 256 colours, 5 gives grey, and anything else, including 0, negative codes
    // and 6 or more, falls through to 64 colours.
    if (ksvType >= 1 && ksvType <= 4) return CVzPicture::Colors256;
    if (ksvType == 5) return CVzPicture::Grey16;
    return CVzPicture::Colors64;
}

void CVzPictures::ExportKsv730(ScriptOut& out, ProgressSink& count) const {
    for (int i = 0; i <= Max; ++i) {
        const CVzPicture* p = m_slots[size_t(i)].get();
        if (!p || p->IsEmpty()) continue;
        ScriptLineBuilder("B").num(i).line(out);
        // One progress step for the "B<n>" line. ExportSizeKsv730 adds the matching 1 per picture.
        count.Add(1);
        p->Export64Bitmap(out, count);
    }
}

long CVzPictures::ExportSizeKsv730() const {
    long n = 0;
    for (const auto& p : m_slots)
        if (p && !p->IsEmpty()) n += p->ExportSizeBitmap() + 1;
    return n;
}

void CVzPictures::ExportKsv850(ScriptOut& out, ProgressSink& count) const {
    for (int i = 0; i <= Max; ++i) {
        const CVzPicture* p = m_slots[size_t(i)].get();
        if (!p || p->IsEmpty()) continue;
        ScriptLineBuilder("B").num(i).line(out);
        count.Add(1);
        p->Export256Bitmap(out, count);
    }
}

// Reuses the 730 count: one header per picture plus ExportSizeBitmap().
long CVzPictures::ExportSizeKsv850() const { return ExportSizeKsv730(); }

void CVzPictures::ExportC(ScriptOut& out, QStringList* declarations) const {
    for (int i = 0; i <= Max; ++i) {
        const CVzPicture* p = m_slots[size_t(i)].get();
        if (!p || p->IsEmpty()) continue;
        // The extern line is added only for slots that also get an array in out, so the names in
        // the declarations and the definitions match.
        if (declarations)
            *declarations << QStringLiteral("extern const unsigned char bitmapdata_B%1[];").arg(i);
        ScriptLineBuilder("const unsigned char bitmapdata_B").num(i).ascii("[]={").line(out);
        p->ExportC(out);
        ScriptLineBuilder("};").line(out);
    }
}

void CVzPictures::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("PICTURES"));
    for (int i = 0; i <= Max; ++i) {
        // INDEX is written for every slot, including empty ones, so a file always has 1024 INDEX
        // lines. On loading, an INDEX with no PICTURE after it only moves the current slot.
        w.line(QStringLiteral("INDEX"));
        w.number(i);
        if (const CVzPicture* p = m_slots[size_t(i)].get(); p && !p->IsEmpty()) p->SaveEvz(w);
    }
    w.line(QStringLiteral("PICTURES_END"));
}

void CVzPictures::Loadevz(EvzReader& r, CVzUi& ui) {
    // -1 marks "no INDEX read yet". The check before a PICTURE refuses a picture in that state.
    int index = -1;
    for (;;) {
        const QString line = r.readLineIn("PICTURES");
        if (line == QLatin1String("PICTURES_END")) return;
        if (line == QLatin1String("INDEX")) {
            const QString text = r.readLineIn("PICTURES");
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            // The header states that a bad section throws, so v is stored only after it passed the
            // range check.
            if (!ok || v < 0 || v > Max) r.fail(QStringLiteral("INDEX: invalid picture number \"%1\"").arg(text));
            index = v;
        } else if (line == QLatin1String("PICTURE")) {
            if (index < 0) r.fail(QStringLiteral("PICTURE without INDEX"));
            auto picture = std::make_unique<CVzPicture>();
            // The picture is read in full before any question is asked. Declining the overwrite
            // then leaves the reader positioned after the block, and the next line is still parsed
            // correctly.
            picture->Loadevz(r);
            if (m_slots[size_t(index)]) {
                const QString question = QStringLiteral("ビットマップ") + QString::number(index) +
                                         QStringLiteral("は既に存在します。上書きしますか？");
                // Any answer other than Yes keeps the existing picture and drops the one just
                // read.
                if (ui.Question(question) != CVzUi::Answer::Yes) continue;
            }
            SetPicture(index, std::move(picture));
        } else {
            r.fail(QStringLiteral("unexpected line in PICTURES: \"%1\"").arg(line.left(40)));
        }
    }
}
