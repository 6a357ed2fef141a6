/*
 * Builds the about dialog: an icon, a bold name, the version text from frmSplash, and a label that
 * behaves as a link. The dialog's event filter handles the label's mouse events. A left press
 * darkens the label. A left release restores the colour and, if the pointer is still over the
 * label, hands the web address to m_open. m_open defaults to QDesktopServices::openUrl and can be
 * replaced through setUrlOpener.
 */
#include "ui/dialogs/frmAbout.h"

#include "ui/dialogs/frmSplash.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

const QColor frmAbout::LinkColor = QColor(0, 0, 255);
const QColor frmAbout::LinkPressedColor = QColor(0, 0, 136);

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent),
      m_link(new QLabel(QString::fromLatin1(WebAddress), this)),
      m_version(new QLabel(frmSplash::VersionText(), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_open([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);
    // Removes the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(frmSplash::ProgramIcon(64));
    auto* name = new QLabel(QStringLiteral("Vizmo"), this);
    name->setObjectName(QStringLiteral("lblName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    m_version->setObjectName(QStringLiteral("lblVersion"));

    m_link->setObjectName(QStringLiteral("lblLink"));
    QFont underlined = m_link->font();
    underlined.setUnderline(true);
    m_link->setFont(underlined);
    m_link->setCursor(Qt::PointingHandCursor);
    // Installing the filter on the label routes its mouse events to eventFilter before the label
    // sees them.
    m_link->installEventFilter(this);
    setLinkColor(LinkColor);

    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(m_version);
    texts->addWidget(m_link);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAbout::setLinkColor(const QColor& color) {
    QPalette pal = m_link->palette();
    // A QLabel paints its text with the WindowText role, so changing that role in the palette
    // recolours the link.
    pal.setColor(QPalette::WindowText, color);
    m_link->setPalette(pal);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_link) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_pressed = true;
                setLinkColor(LinkPressedColor);
                // Returning true consumes the press. Qt still routes the matching release to this
                // label, even when it happens outside.
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // m_pressed makes a release count only after a left press on the label. Other releases
            // fall through to the base filter.
            if (m_pressed && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_pressed = false;
                setLinkColor(LinkColor);
                // position() is in the label's own coordinates, so a release dragged off the label
                // only restores the colour, the same way a button behaves. An empty opener is
                // skipped.
                if (m_link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()) && m_open)
                    m_open(QUrl(QString::fromLatin1(WebAddress)));
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Other events, and events of other watched objects, get the base handling.
    return QDialog::eventFilter(watched, event);
}
