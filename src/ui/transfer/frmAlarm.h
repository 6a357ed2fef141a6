#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The notice window of the transfer window: a message, a picture and "閉じる". As a
// warning its caption is "警告" and the warning picture shows; as information its
// caption is "Vizmoｲﾝﾌｫﾒｰｼｮﾝ" and the picture is hidden.
class frmAlarm : public QDialog {
    Q_OBJECT
public:
    explicit frmAlarm(QWidget* parent = nullptr);

    // Sets the text and the kind (warning or information).
    void SetAlarm(const QString& text, bool warning);

    // Shows the window modally and returns when "閉じる" is pressed.
    static void ShowWarning(const QString& text, QWidget* parent = nullptr);
    static void ShowInformation(const QString& text, QWidget* parent = nullptr);
    // The kind from a notice caption (TransferText::WarningCaption or InformationCaption);
    // false for any other caption.
    static bool ShowForCaption(const QString& text, const QString& caption, QWidget* parent = nullptr);

    QLabel* lblMessage() const { return m_message; }
    QLabel* picWarning() const { return m_picture; }
    QPushButton* cmdClose() const { return m_close; }

private:
    QLabel* m_message;
    QLabel* m_picture;
    QPushButton* m_close;
};
