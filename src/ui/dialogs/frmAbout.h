#pragma once
#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

// The about box "ﾊﾞｰｼﾞｮﾝ情報": icon, name, version and a link to the maker's web page.
// The link is blue and underlined, shows a hand over it, turns dark blue while pressed
// and opens the page in the web browser when clicked.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* WebAddress = "https://vizmo.example.org/";
    static const QColor LinkColor;
    static const QColor LinkPressedColor;

    explicit frmAbout(QWidget* parent = nullptr);

    // What opens the web page; the desktop's browser unless replaced.
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { m_open = std::move(opener); }

    QLabel* lblLink() const { return m_link; }
    QLabel* lblVersion() const { return m_version; }
    QPushButton* cmdOK() const { return m_ok; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLinkColor(const QColor& color);

    QLabel* m_link;
    QLabel* m_version;
    QPushButton* m_ok;
    bool m_pressed = false;
    std::function<bool(const QUrl&)> m_open;
};
