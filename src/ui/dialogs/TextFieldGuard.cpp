/*
 * Keeps characters that frmStringInput::UnencodableChars reports out of Qt text fields by undoing
 * any edit that brings them in. Each watched field gets its own State, which the change-signal
 * lambda shares and which holds the last text accepted. A refused edit puts that text back and
 * moves the cursor back by the length the edit added. The caller's show callback then gets the
 * message from Refusal. WatchAll puts the guard on the one-line and plain-text fields that exist
 * under a widget when it is called.
 */
#include "ui/dialogs/TextFieldGuard.h"

#include "ui/dialogs/frmStringInput.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <memory>

namespace TextFieldGuard {

QString Refusal(const QString& characters) {
    // Going through QCoreApplication::translate under the "TextFieldGuard" context lets the
    // message be translated; %1 takes the refused characters as they were found.
    return QCoreApplication::translate("TextFieldGuard", "「%1」は端末で表示できない文字のため入力できません")
        .arg(characters);
}

namespace {

// The text last seen without refused characters, and a flag against the field's own
// change signal while it is put back.
struct State {
    QString good;
    bool restoring = false;
};

} // namespace

void Watch(QLineEdit* field, const Show& show) {
    // The lambda holds this shared state, so it lives as long as the connection, and every field
    // has its own copy.
    auto state = std::make_shared<State>();
    state->good = field->text();
    QObject::connect(field, &QLineEdit::textChanged, field, [field, show, state](const QString& now) {
        // setText below emits textChanged again, and this flag makes that nested call return at
        // once.
        if (state->restoring) return;
        const QString bad = frmStringInput::UnencodableChars(now);
        if (bad.isEmpty()) {
            state->good = now;
            return;
        }
        // The cursor moves back by the length the edit added. For example, pasting two characters
        // at the end of "abc" leaves the cursor at 5, and 5 - (5 - 3) = 3. The qBound below keeps
        // the result inside the restored text when the edit also removed characters.
        const int cursor = field->cursorPosition() - int(now.size() - state->good.size());
        state->restoring = true;
        field->setText(state->good);
        field->setCursorPosition(qBound(0, cursor, int(state->good.size())));
        state->restoring = false;
        if (show) show(Refusal(bad));
    });
}

void Watch(QPlainTextEdit* field, const Show& show) {
    auto state = std::make_shared<State>();
    state->good = field->toPlainText();
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, show, state] {
        if (state->restoring) return;
        const QString now = field->toPlainText();
        const QString bad = frmStringInput::UnencodableChars(now);
        if (bad.isEmpty()) {
            state->good = now;
            return;
        }
        const int cursor = field->textCursor().position() - int(now.size() - state->good.size());
        // setPlainText emits textChanged synchronously, which the flag turns into a no-op.
        state->restoring = true;
        field->setPlainText(state->good);
        QTextCursor c = field->textCursor();
        c.setPosition(qBound(0, cursor, int(state->good.size())));
        field->setTextCursor(c);
        state->restoring = false;
        if (show) show(Refusal(bad));
    });
}

void WatchAll(QWidget* root, const Show& show) {
    // Fields created after this call are not watched; they need their own Watch call.
    for (QLineEdit* e : root->findChildren<QLineEdit*>()) Watch(e, show);
    for (QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>()) Watch(e, show);
}

} // namespace TextFieldGuard
