#pragma once
#include <QWidget>

class QLineEdit;
class QTimer;
class QToolButton;

// A number field with a decrease and an increase button, used by almost every dialog.
// The buttons step by one within Min..Max and repeat while held (first after 1000 ms,
// then every 60 ms); typed text is taken when the field is left (Enter counts as
// leaving): limited to Min..Max and rounded half to even, a text that is not a number
// is replaced by the count. Writing Count from code neither limits nor signals.
class ucNumberCounter : public QWidget {
    Q_OBJECT
public:
    explicit ucNumberCounter(QWidget* parent = nullptr);

    // The value shown; -1 while the counter is empty.
    int Count() const;
    // Ends the empty state and shows the value; no limit is applied and nothing is signalled.
    void setCount(int value);
    // Writing either value empties the counter until the next count is written.
    void setEmptyData(bool value);
    bool EmptyData() const { return m_empty; }
    int Min() const { return m_min; }
    // Values below -999999999 are ignored.
    void setMin(int value);
    int Max() const { return m_max; }
    // Values of 1000000000 or more are ignored.
    void setMax(int value);
    int columwidth() const { return m_columwidth; }
    // Width of the field in pixels; the buttons follow it.
    void setColumwidth(int width);

    // Takes the field's text as leaving the field does.
    void Commit();

    QLineEdit* field() const { return m_field; }
    QToolButton* decreaseButton() const { return m_down; }
    QToolButton* increaseButton() const { return m_up; }
    // The auto-repeat timer (active while a button is held); its timeout performs one step.
    QTimer* repeatTimer() const { return m_timer; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void CountChanged(int count);
    void KeyForward(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(bool up);
    void startRepeat(bool up);
    void stopRepeat();
    void repeatTick();
    void showCount();
    void placeChildren();

    QLineEdit* m_field;
    QToolButton* m_down;
    QToolButton* m_up;
    QTimer* m_timer;
    bool m_repeatUp = false;
    int m_count = 1;
    bool m_empty = false;
    int m_min = 1;
    int m_max = 1000;
    int m_columwidth = 40;
};
