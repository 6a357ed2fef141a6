/*
 * Answers the document's CVzUi calls with Qt dialogs. Each dialog is owned by the main window, or
 * by whichever modal dialog is open at the time of the call. A message goes first to frmAlarm, and
 * otherwise to a QMessageBox whose icon is chosen from the text. Property editing, font-set
 * editing and object choice are handed to their dialog classes.
 */
#include "ui/main/WidgetUi.h"

#include "core/CVzObject.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmBmpFonts.h"
#include "ui/dialogs/frmChooseObject.h"
#include "ui/transfer/frmAlarm.h"

#include <QApplication>

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

namespace {
const QString kTitle = QStringLiteral("Vizmo");

// A message asked for while a dialog is open belongs over that dialog.
QWidget* ownerFor(QWidget* fallback) {
    // activeModalWidget is null when no modal dialog is up; the fallback window then owns the box.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : fallback;
}
} // namespace

CVzUi::Answer WidgetUi::Question(const QString& text, bool allowCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (allowCancel) buttons |= QMessageBox::Cancel;
    // Yes is the default button, so Enter answers Yes.
    switch (QMessageBox::question(ownerFor(m_owner), kTitle, text, buttons, QMessageBox::Yes)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result, such as Escape or closing the box, is Cancel when Cancel was offered and
    // No otherwise.
    default: return allowCancel ? Answer::Cancel : Answer::No;
    }
}

CVzUi::Answer WidgetUi::QuestionWithTitle(const QString& text, const QString& caption) {
    const auto button = QMessageBox::question(ownerFor(m_owner), caption.isEmpty() ? kTitle : caption, text,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Everything but Yes, including closing the box, counts as No.
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void WidgetUi::Message(const QString& text, const QString& caption) {
    QWidget* owner = ownerFor(m_owner);
    // The transfer's warnings and notices have their own window.
    if (frmAlarm::ShowForCaption(text, caption, owner)) return;
    // An empty caption falls back to the program title.
    QMessageBox box(MessageIcon(text), caption.isEmpty() ? kTitle : caption, text, QMessageBox::Ok, owner);
    box.exec();
}

QMessageBox::Icon WidgetUi::MessageIcon(const QString& text) {
    static const QStringList failures = {
        QStringLiteral("失敗"),     QStringLiteral("ｴﾗｰ"),         QStringLiteral("エラー"),
        QStringLiteral("開けません"), QStringLiteral("読み込めません"), QStringLiteral("読込めません"),
        QStringLiteral("できませんでした"),
    };
    // A text containing any listed word, anywhere in it, is Critical; the first match decides.
    for (const QString& word : failures)
        if (text.contains(word)) return QMessageBox::Critical;
    return QMessageBox::Warning;
}

bool WidgetUi::EditProperties(CVzObject& object) {
    // Without a preview callback the dialog opens without live updates. The lambda holds object by
    // reference, so it is only valid while this call runs.
    if (!preview) return EditObjectProperties(m_owner, object);
    return EditObjectProperties(m_owner, object, [this, &object] { preview(object); });
}

void WidgetUi::SetClipboardImage(const QImage& image) {
    // Nothing is copied when the application has no clipboard.
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(image);
}

CVzObject* WidgetUi::ChooseObject(const std::vector<CVzObject*>& objects) {
    return frmChooseObject::Choose(m_owner, objects);
}

// The font-set dialog also gets this object as its CVzUi, so its own questions come through the
// same boxes.
bool WidgetUi::EditFontSet(CVzFontSet& set, int setNo) { return frmBmpFonts::showform(set, setNo, *this, m_owner); }
