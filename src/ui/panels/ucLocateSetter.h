#pragma once
#include <QWidget>

class CVzDoc;
class CVzObject;
class QCheckBox;
class QLineEdit;

// The position bar: left, top, width and height of the selection, the kind of the one
// selected object (or how many are selected) and the three-state lock box. Typing a
// position moves the selection, typing a size resizes the one selected object.
class ucLocateSetter : public QWidget {
    Q_OBJECT
public:
    explicit ucLocateSetter(QWidget* parent = nullptr);

    void setDoc(CVzDoc* doc);
    CVzDoc* doc() const { return m_doc; }

    QLineEdit* txtLeft = nullptr;
    QLineEdit* txtTop = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtType = nullptr;
    QCheckBox* chkLock = nullptr;

Q_SIGNALS:
    // The page needs repainting after a change made from the bar.
    void RedrawRequested();
    // A key the bar does not use itself (Tab, arrows, Escape), for the main window.
    void KeyForward(int key, Qt::KeyboardModifiers mods);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onObjectSelected();
    void onObjectMove(short x, short y);
    void onObjectReSize(short width, short height);
    // The field was left (focus lost or Enter): applies what it holds.
    void fieldLeft(QLineEdit* field);
    void applyPosition(QLineEdit* field);
    void applySize(QLineEdit* field);
    void onLockPressed();
    void onLockClicked();

    CVzDoc* m_doc = nullptr;
    CVzObject* m_single = nullptr;  // the one selected object, when exactly one is
    bool m_lockPressed = false;     // the lock box was pressed by the user
    Qt::CheckState m_lockBefore = Qt::Unchecked;
};
