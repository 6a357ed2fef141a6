#pragma once
#include <QImage>
#include <QString>

#include <vector>

class CVzFontSet;
class CVzObject;

// Everything the model must ask or show goes through this interface. The editor
// implements it with widgets, the command-line program with standard streams, tests
// with a script of answers. No model code ever opens a window itself.
class CVzUi {
public:
    enum class Answer { Yes, No, Cancel };
    virtual ~CVzUi() = default;

    // A question with Yes and No (and Cancel when allowCancel).
    virtual Answer Question(const QString& text, bool allowCancel = false) = 0;
    // A Yes/No question under a window title of its own.
    virtual Answer QuestionWithTitle(const QString& text, const QString& /*caption*/) { return Question(text); }
    // A notice with one OK button.
    virtual void Message(const QString& text, const QString& caption = QString()) = 0;
    // The property dialog of an object (found from its VzType); true when confirmed.
    virtual bool EditProperties(CVzObject& object) = 0;
    // Puts an image on the system clipboard.
    virtual void SetClipboardImage(const QImage& image) = 0;
    // The object chooser: lists the objects (front-most first) and returns the one the
    // user picked, or none when cancelled. Without a chooser nothing is picked.
    virtual CVzObject* ChooseObject(const std::vector<CVzObject*>& /*objects*/) { return nullptr; }
    // The registration dialog of bitmap font set setNo, editing set in place; true when
    // confirmed. Without a dialog nothing is edited.
    virtual bool EditFontSet(CVzFontSet& /*set*/, int /*setNo*/) { return false; }
};

// Used when nothing is attached: answers every question with a fixed answer, drops
// messages, cancels dialogs.
class CVzNullUi : public CVzUi {
public:
    explicit CVzNullUi(Answer answer = Answer::No) : m_answer(answer) {}
    Answer Question(const QString&, bool) override { return m_answer; }
    void Message(const QString&, const QString&) override {}
    bool EditProperties(CVzObject&) override { return false; }
    void SetClipboardImage(const QImage&) override {}

private:
    Answer m_answer;
};

// The main window as the document sees it.
class CVzView {
public:
    virtual ~CVzView() = default;
    // The page size changed: lay the canvas out again and repaint.
    virtual void DocSizeChanged() {}
    // The model changed: set the menus and tool bars for it.
    virtual void SetMenusForType(short /*ksvType*/) {}
    // The grid and snap flags changed: set the menu check marks.
    virtual void SetGridChecks(bool /*viewGrid*/, bool /*snap*/) {}
    // Text of the zoom box ("50", "100", "200", "300", "400").
    virtual QString ZoomText() const { return QStringLiteral("100"); }
};
