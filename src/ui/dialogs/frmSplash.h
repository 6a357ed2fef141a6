#pragma once
#include <QWidget>

class QLabel;

// The window shown while the editor starts: the program's picture with its name and
// "Version " + major.minor.revision, borderless and centred on the screen.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // "Version " followed by the program's major, minor and revision numbers ("0.1.0").
    static QString VersionText();
    // The program's version with exactly three numbers: the application's version when
    // set, else the version the program was built as.
    static QString VersionNumbers();
    // The program's icon at the given side, from the resources.
    static QPixmap ProgramIcon(int side);

    // Shows the window centred on the screen it is on.
    void ShowCentered();

    QLabel* picLogo() const { return m_picture; }
    QLabel* lblVersion() const { return m_version; }

private:
    QLabel* m_picture;
    QLabel* m_version;
};
