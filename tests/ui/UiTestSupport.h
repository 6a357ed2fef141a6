#pragma once
#include "core/CVzUi.h"

#include <QStringList>

#include <deque>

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
