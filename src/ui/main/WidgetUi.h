#pragma once
#include "core/CVzUi.h"

#include <QMessageBox>

#include <functional>

class QWidget;

// The editor's answers to the document: message boxes for questions and notices, the
// property dialog of each object kind, the object chooser and the system clipboard.
class WidgetUi : public CVzUi {
public:
    explicit WidgetUi(QWidget* owner) : m_owner(owner) {}
    Answer Question(const QString& text, bool allowCancel = false) override;
    Answer QuestionWithTitle(const QString& text, const QString& caption) override;
    void Message(const QString& text, const QString& caption = QString()) override;
    bool EditProperties(CVzObject& object) override;
    void SetClipboardImage(const QImage& image) override;
    CVzObject* ChooseObject(const std::vector<CVzObject*>& objects) override;
    bool EditFontSet(CVzFontSet& set, int setNo) override;

    // The icon a notice gets: every notice the document sends is a refusal or a fault, so a
    // failed read, write or print is critical and everything else a warning.
    static QMessageBox::Icon MessageIcon(const QString& text);

    // Shows an object being edited in a dialog that edits live (set by the main window).
    std::function<void(const CVzObject&)> preview;

private:
    QWidget* m_owner;
};
