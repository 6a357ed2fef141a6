#pragma once
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps out of a dialog's text fields the characters that the project file (CP932)
// cannot hold, which would otherwise be saved as "?" without a word: an edit that
// brings one in is undone and the characters are named to the user.
namespace TextFieldGuard {

using Show = std::function<void(const QString&)>;

// "「✓」は端末で表示できない文字のため入力できません" for the refused characters.
QString Refusal(const QString& characters);

void Watch(QLineEdit* field, const Show& show);
void Watch(QPlainTextEdit* field, const Show& show);
// Watches every one-line and plain-text field below root that exists now.
void WatchAll(QWidget* root, const Show& show);

} // namespace TextFieldGuard
