/*
 * Builds the modal settings dialog as four groups under a tab strip, loads them from the document
 * and the global grey-mode flags, and writes them back from one of two OK buttons. The tab strip's
 * currentChanged signal drives showGroup, which shows one group and hides the rest. Model choice
 * goes through chooseModel, which may ask before converting and remembers the grey-only options
 * while a colour model is chosen. The grid fields are checked by the event filter on leaving or
 * Enter, and again by the general OK before anything is stored.
 */
#include "ui/dialogs/frmViewOption.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"
#include "core/VzGlobals.h"
#include "ui/panels/ucNumberCounter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Index i is the same in both tables and in m_groups: tab i shows group i, whose object name is
// its key.
const char* const GroupKeys[4] = {"VIEW", "PORT", "SAVE", "KSV"};
const char* const GroupCaptions[4] = {"表示", "通信", "保存", "機種"};

const QString BadValue = QStringLiteral("入力された値に誤りがあります");

// The question asked before a document of an older model becomes a KSV850/650 one.
QString modelChangeQuestion(short from) {
    // Code 1 gets the first wording; every other code gets the second, which ends with a yes/no
    // question.
    if (from == 1)
        return QStringLiteral("KSV850形式のﾃﾞｰﾀをKSV650/850Rev2形式にした場合\n"
                              "ｽｲｯﾁに設定していたﾒﾓﾘｱｸｼｮﾝが,自動作成されたﾒﾓﾘｱｸｼｮﾝ扱いと\n"
                              "なります。");
    return QStringLiteral("KSV740形式のﾃﾞｰﾀをKSV850/650形式にした場合\n"
                          "時計/ｶﾚﾝﾀﾞｰの欠落が発生しｳﾝﾀﾒﾓﾘの再定義が\n"
                          "必要となります。よろしいですか？");
}

// A grid pitch as the field holds it: a number whose rounded value is 1 to 100.
bool gridValue(const QString& text, qint32& value) {
    // Refused: text that is not a number, a non-finite value, or one that rounds outside 1 to 100.
    // For example "0.4" rounds to 0 and is refused, while "100" gives 100. value is written only
    // when the result is true.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    const double rounded = Vizmo_Define::RoundEven(v);
    if (rounded < -32768 || rounded > 32767) return false;
    if (rounded < 1 || rounded > 100) return false;
    value = static_cast<qint32>(rounded);
    return true;
}
// The speed text as a whole number (its leading number; 0 when there is none).
qint32 speedValue(const QString& text) {
    try {
        return Vizmo_Define::CLng(Vizmo_Define::Val(text));
    } catch (...) {
        return 0;  // a number too large for a double
    }
}
} // namespace

// m_autoSave starts at the passed interval, so AutoSaveInterval returns it unchanged unless the
// general OK stores a new one. The mode text is compared exactly, so "new" gives the settings
// mode.
frmViewOption::frmViewOption(QWidget* parent, CVzDoc* doc, const QString& mode, int autoSaveInterval)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc),
      m_newMode(mode == QLatin1String("NEW")), m_autoSave(autoSaveInterval) {
    setObjectName(QStringLiteral("frmViewOption"));
    setWindowTitle(QStringLiteral("設定"));
    setModal(true);
    buildGroups();
    load(autoSaveInterval);
}

// Creates every widget with its object name, stacks the four groups one under the other (showGroup
// leaves one visible) and connects the signals; values come later from load.
void frmViewOption::buildGroups() {
    m_tabStrip = new QTabBar(this);
    m_tabStrip->setObjectName(QStringLiteral("tabOption"));
    for (int i = 0; i < 4; ++i) {
        m_tabStrip->addTab(QString::fromUtf8(GroupCaptions[i]));
        m_tabStrip->setTabData(i, QString::fromLatin1(GroupKeys[i]));
        m_groups[i] = new QGroupBox(this);
        m_groups[i]->setObjectName(QString::fromLatin1(GroupKeys[i]));
    }

    // "表示"
    m_viewGrid = new QCheckBox(QStringLiteral("グリッド表示する"), m_groups[0]);
    m_viewGrid->setObjectName(QStringLiteral("chkViewGride"));
    m_gridW = new QLineEdit(QStringLiteral("5"), m_groups[0]);
    m_gridW->setObjectName(QStringLiteral("txtGrideW"));
    m_gridH = new QLineEdit(QStringLiteral("5"), m_groups[0]);
    m_gridH->setObjectName(QStringLiteral("txtGrideH"));
    m_snap = new QCheckBox(QStringLiteral("図形をグリッドに合わせる"), m_groups[0]);
    m_snap->setObjectName(QStringLiteral("chkSnap"));
    m_guide = new QCheckBox(QStringLiteral("図形のガイドを表示する"), m_groups[0]);
    m_guide->setObjectName(QStringLiteral("chkGuide"));
    // Both pitch fields are watched by this dialog's eventFilter, which checks them on focus loss
    // and on Enter.
    for (QLineEdit* f : {m_gridW, m_gridH}) {
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->setMaximumWidth(60);
        f->installEventFilter(this);
    }
    auto* view = new QGridLayout(m_groups[0]);
    view->addWidget(m_viewGrid, 0, 0, 1, 2);
    view->addWidget(new QLabel(QStringLiteral("X方向グリッドピッチ"), m_groups[0]), 1, 0);
    view->addWidget(m_gridW, 1, 1);
    view->addWidget(new QLabel(QStringLiteral("Y方向グリッドピッチ"), m_groups[0]), 2, 0);
    view->addWidget(m_gridH, 2, 1);
    view->addWidget(m_snap, 3, 0, 1, 2);
    view->addWidget(m_guide, 4, 0, 1, 2);

    // "通信"
    m_port = new QComboBox(m_groups[1]);
    m_port->setObjectName(QStringLiteral("cmbPort"));
    m_port->setEditable(true);
    m_speed = new QComboBox(m_groups[1]);
    m_speed->setObjectName(QStringLiteral("cmbBoud"));
    m_speed->setEditable(true);
    auto* port = new QGridLayout(m_groups[1]);
    port->addWidget(new QLabel(QStringLiteral("ポート番号"), m_groups[1]), 0, 0);
    port->addWidget(m_port, 0, 1);
    port->addWidget(new QLabel(QStringLiteral("転送速度"), m_groups[1]), 1, 0);
    port->addWidget(m_speed, 1, 1);
    port->setRowStretch(2, 1);

    // "保存"
    m_autoSaveCounter = new ucNumberCounter(m_groups[2]);
    m_autoSaveCounter->setObjectName(QStringLiteral("ucAutoSave"));
    auto* save = new QGridLayout(m_groups[2]);
    save->addWidget(new QLabel(QStringLiteral("自動ﾊﾞｯｸｱｯﾌﾟ間隔(分)"), m_groups[2]), 0, 0);
    save->addWidget(m_autoSaveCounter, 0, 1);
    save->setRowStretch(1, 1);

    // "機種"
    m_op850 = new QRadioButton(QStringLiteral("KSV850\nKSV650"), m_groups[3]);
    m_op850->setObjectName(QStringLiteral("opKSV850"));
    m_op640 = new QRadioButton(QStringLiteral("KSV640"), m_groups[3]);
    m_op640->setObjectName(QStringLiteral("opKSV640"));
    m_models = new QButtonGroup(this);
    // The button ids are the model codes that chooseModel and m_chosen use: 4 for the KSV850/650
    // button, 5 for the KSV640 one.
    m_models->addButton(m_op850, 4);
    m_models->addButton(m_op640, 5);
    m_mono4 = new QCheckBox(QStringLiteral("4階調で使用"), m_groups[3]);
    m_mono4->setObjectName(QStringLiteral("chkMono4"));
    m_blue = new QCheckBox(QStringLiteral("ﾌﾞﾙｰﾓｰﾄﾞ"), m_groups[3]);
    m_blue->setObjectName(QStringLiteral("chkBlue"));
    m_portrait = new QCheckBox(QStringLiteral("縦表示にする"), m_groups[3]);
    m_portrait->setObjectName(QStringLiteral("chkPortrait"));
    m_ksvOk = new QPushButton(QStringLiteral("OK"), m_groups[3]);
    m_ksvOk->setObjectName(QStringLiteral("cmdKsvOK"));
    auto* ksv = new QGridLayout(m_groups[3]);
    ksv->addWidget(new QLabel(QStringLiteral("KSV機種名の入力"), m_groups[3]), 0, 0, 1, 2);
    ksv->addWidget(m_op850, 1, 0);
    ksv->addWidget(m_op640, 2, 0);
    ksv->addWidget(m_mono4, 2, 1);
    ksv->addWidget(m_blue, 3, 1);
    ksv->addWidget(m_portrait, 4, 0, 1, 2);
    ksv->addWidget(m_ksvOk, 5, 1, Qt::AlignRight);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));

    auto* layout = new QVBoxLayout(this);
    // A fixed size constraint lets the dialog shrink and grow to fit the one group that showGroup
    // leaves visible.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_tabStrip);
    for (QGroupBox* g : m_groups) layout->addWidget(g);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    connect(m_tabStrip, &QTabBar::currentChanged, this, &frmViewOption::showGroup);
    // idClicked comes only from a click, so the setChecked calls in showChosenModel never re-enter
    // chooseModel.
    connect(m_models, &QButtonGroup::idClicked, this, [this](int id) { chooseModel(static_cast<short>(id)); });
    connect(m_portrait, &QCheckBox::toggled, this, &frmViewOption::portraitToggled);
    connect(m_ksvOk, &QPushButton::clicked, this, &frmViewOption::modelOk);
    connect(m_ok, &QPushButton::clicked, this, &frmViewOption::generalOk);
}

void frmViewOption::load(int autoSaveInterval) {
    m_viewGrid->setChecked(m_doc->IsViewGride());
    m_snap->setChecked(m_doc->IsSnap());
    m_guide->setChecked(m_doc->IsDrawGuide);
    m_gridW->setText(QString::number(m_doc->GrideW));
    m_gridH->setText(QString::number(m_doc->GrideH));
    for (int i = 1; i <= 5; ++i) m_port->addItem(QStringLiteral("COM%1").arg(i));
    // The port and speed boxes are editable, so a document value outside the list, such as COM7,
    // is still shown as the current text.
    m_port->setCurrentText(m_doc->PortNo);
    for (const char* s : {"4800", "9600", "19200", "38400"}) m_speed->addItem(QString::fromLatin1(s));
    m_speed->setCurrentText(QString::number(m_doc->ComSpeed));
    // m_chosen starts at the document's code, which may be neither 4 nor 5; in that case no model
    // button is ticked.
    m_chosen = m_doc->KSVTYPE;
    int w = 0, h = 0;
    m_doc->GetDocSize(w, h);
    {
        // Showing the page's orientation is not a choice of a new size.
        const QSignalBlocker block(m_portrait);
        // Portrait when the page is taller than it is wide: a 240 by 320 page ticks the box, a
        // square one leaves it clear.
        m_portrait->setChecked(w < h);
    }
    m_autoSaveCounter->setMin(0);
    m_autoSaveCounter->setMax(60);
    m_autoSaveCounter->setCount(autoSaveInterval != 0 ? autoSaveInterval : 0);

    showChosenModel();
    // The kept values start from the global flags, so while a colour model is chosen
    // storeGreyOptions hands them back unchanged.
    m_mono4Kept = Mono4Mode;
    m_blueKept = BlueMode;

    // In the new-document mode only the model group and its own OK are reachable; otherwise the
    // general OK is the only way out, since reject does nothing.
    if (m_newMode) {
        m_tabStrip->hide();
        m_ok->hide();
        m_portrait->setEnabled(true);
        showGroup(3);
    } else {
        m_ksvOk->hide();
        m_portrait->setEnabled(false);
        showGroup(0);
    }
    showGreyOptions();
}

// 4 grey levels and the blue mode exist only on the KSV640: for the colour models they are
// shown off and cannot be ticked.
void frmViewOption::showGreyOptions() {
    // Only code 5 enables the boxes; for any other code they are unticked on screen, while the
    // kept values stay as they were.
    const bool grey = m_chosen == 5;
    m_mono4->setEnabled(grey);
    m_blue->setEnabled(grey);
    m_mono4->setChecked(grey && m_mono4Kept);
    m_blue->setChecked(grey && m_blueKept);
}

void frmViewOption::showGroup(int index) {
    for (int i = 0; i < 4; ++i) m_groups[i]->setVisible(i == index);
    // Changing the tab index emits currentChanged, which calls showGroup again; the index then
    // matches, so the calls stop. In the new-document mode the hidden tab strip is left alone.
    if (!m_newMode && m_tabStrip->currentIndex() != index) m_tabStrip->setCurrentIndex(index);
}

// Only the KSV850/650 and the KSV640 can be chosen. A document of another model shows
// no choice until one is made.
void frmViewOption::showChosenModel() {
    // An exclusive group will not let its checked button be cleared, so exclusivity is dropped
    // while both buttons are set; with a code other than 4 or 5, both buttons end up clear.
    m_models->setExclusive(false);
    m_op850->setChecked(m_chosen == 4);
    m_op640->setChecked(m_chosen == 5);
    m_models->setExclusive(true);
}

void frmViewOption::chooseModel(short code) {
    // Clicking the model that is already chosen does nothing, so the question is never asked for
    // it.
    if (code == m_chosen) return;
    // Only the settings mode asks, and only when moving to code 4 from a document whose code is 1
    // or 2; any answer but Yes puts the buttons back and changes nothing.
    if (!m_newMode && code == 4 && (m_doc->KSVTYPE == 1 || m_doc->KSVTYPE == 2)) {
        if (m_doc->Ui().Question(modelChangeQuestion(m_doc->KSVTYPE)) != CVzUi::Answer::Yes) {
            showChosenModel();  // back to the previous choice
            return;
        }
    }
    // Leaving the KSV640 saves its ticks, so returning to it shows them again.
    if (m_chosen == 5) {
        m_mono4Kept = m_mono4->isChecked();
        m_blueKept = m_blue->isChecked();
    }
    m_chosen = code;
    showGreyOptions();
    // The portrait box stays usable only in the new-document mode.
    m_portrait->setEnabled(m_newMode);
}

void frmViewOption::portraitToggled(bool portrait) {
    // In the new-document mode the document is resized as soon as the box changes: 240 by 320 for
    // portrait, 320 by 240 otherwise.
    if (!m_newMode) return;
    if (portrait)
        m_doc->SetDocSize(240, 320);
    else
        m_doc->SetDocSize(320, 240);
}

bool frmViewOption::checkGridField(QLineEdit* field, qint32 documentValue) {
    qint32 value = 0;
    if (gridValue(field->text(), value)) return true;
    m_doc->Ui().Message(BadValue);
    // The field gets back the document's stored value, not the last text that passed the check.
    field->setText(QString::number(documentValue));
    return false;
}

bool frmViewOption::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_gridW || watched == m_gridH) {
        auto* field = static_cast<QLineEdit*>(watched);
        // The document value is read when the event arrives, so a refused entry falls back to what
        // the document holds at that moment.
        const qint32 documentValue = field == m_gridW ? m_doc->GrideW : m_doc->GrideH;
        if (event->type() == QEvent::FocusOut) {
            checkGridField(field, documentValue);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                checkGridField(field, documentValue);
                // Enter is consumed after the check, so it does not go on to the field or the
                // dialog.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmViewOption::storeGreyOptions() {
    // With a colour model chosen, the globals get the kept values rather than the cleared boxes,
    // so the KSV640 settings survive a switch to another model.
    Mono4Mode = m_chosen == 5 ? m_mono4->isChecked() : m_mono4Kept;
    BlueMode = m_chosen == 5 ? m_blue->isChecked() : m_blueKept;
}

void frmViewOption::modelOk() {
    // The model OK stores only the model and the grey options; grid, port and backup values are
    // left as loaded.
    m_doc->SetKsvType(m_chosen);
    storeGreyOptions();
    accept();
}

void frmViewOption::generalOk() {
    // The grid fields are checked as leaving them would; a refused one keeps the dialog open.
    const bool widthOk = checkGridField(m_gridW, m_doc->GrideW);
    // If the width is refused the height is not checked, so only one message appears.
    if (!widthOk || !checkGridField(m_gridH, m_doc->GrideH)) return;
    m_autoSaveCounter->Commit();

    m_doc->PortNo = m_port->currentText();
    m_doc->ComSpeed = speedValue(m_speed->currentText());
    m_doc->SetKsvType(m_chosen);
    storeGreyOptions();
    m_doc->SaveVer = true;
    // The text has already passed gridValue, so the stored pitch lies between 1 and 100.
    m_doc->GrideW = Vizmo_Define::CLng(m_gridW->text().trimmed().toDouble());
    m_doc->GrideH = Vizmo_Define::CLng(m_gridH->text().trimmed().toDouble());
    m_doc->IsDrawGuide = m_guide->isChecked();
    m_doc->setIsViewGride(m_viewGrid->isChecked());
    m_doc->setIsSnap(m_snap->isChecked());
    // A negative count is stored as 0, the same as no automatic backup.
    m_autoSave = m_autoSaveCounter->Count() > 0 ? m_autoSaveCounter->Count() : 0;
    accept();
}

void frmViewOption::SetForm(QWidget* parent, CVzDoc* doc, const QString& mode, int& autoSaveInterval) {
    // Without a document nothing is shown and the interval is left as it was.
    if (!doc) return;
    frmViewOption dlg(parent, doc, mode, autoSaveInterval);
    dlg.adjustSize();
    // The dialog is centred on the primary screen's free area; without a primary screen it keeps
    // its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = dlg.rect();
        r.moveCenter(screen->availableGeometry().center());
        dlg.move(r.topLeft());
    }
    // Both OK buttons accept. After the model OK, AutoSaveInterval is still the value passed in,
    // so the caller's interval comes back unchanged.
    if (dlg.exec() == QDialog::Accepted) autoSaveInterval = dlg.AutoSaveInterval();
}
