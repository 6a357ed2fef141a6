#pragma once
#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/EvzTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>

#include <gtest/gtest.h>

// Answers the document's and the window's questions from a script and records every
// message, so that tests see what a user would have been asked and told.
class ScriptedUi : public CVzUi {
public:
    std::deque<Answer> answers;  // taken front first; No when empty
    QStringList questions;
    QStringList messages;
    bool acceptProperties = true;

    Answer Question(const QString& text, bool /*allowCancel*/) override {
        questions << text;
        if (answers.empty()) return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Message(const QString& text, const QString& /*caption*/) override { messages << text; }
    bool EditProperties(CVzObject&) override { return acceptProperties; }
    void SetClipboardImage(const QImage&) override {}
};

namespace uitest {

// Runs step on the modal dialog of type T once it is the active one (checked on every
// pass of the event loop). Schedule it before the click that opens the dialog. Gives up
// after `passes` passes, closing whatever modal window is open, so a dialog that never
// shows fails the test instead of hanging it.
template <class T> void whenModal(std::function<void(T&)> step, int passes = 2000) {
    QTimer::singleShot(0, qApp, [step, passes] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (w && w->isVisible()) {
            step(*w);
        } else if (passes > 0) {
            whenModal<T>(step, passes - 1);
        } else {
            ADD_FAILURE() << "expected dialog did not open: " << T::staticMetaObject.className();
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        }
    });
}

// Types into a line edit as the user does and leaves it by a focus change (Enter would
// also press the dialog's default button). Key clicks carry ASCII only; other text
// arrives as an input method puts it.
inline void typeText(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// The project file as the document writes it now.
using evztest::saveEvz;
inline QByteArray projectBytes(CVzDoc& doc) { return saveEvz(doc); }

} // namespace uitest
