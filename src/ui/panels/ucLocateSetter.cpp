/*
 * Builds the position bar's four number fields, the type field and the lock box, fills them from
 * the document's selection and turns typed values into moves and resizes. setDoc connects the
 * document's selection, move and resize signals; a selection change rewrites every field, a move
 * or resize only the matching pair. An event filter on each control applies an edited field on
 * Enter or when it loses focus after an edit, and hands Tab, Backtab, Escape and the arrow keys to
 * the main window through KeyForward. The lock box shows the grey state only for mixed locks; its
 * pressed and clicked signals together set one lock for every selected object.
 */
#include "ui/panels/ucLocateSetter.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/Vizmo_Define.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// A number typed into a field: the whole text, blanks around it allowed.
bool numberOf(const QString& text, double& value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// The value goes through Vizmo_Define::CLng, so the fields never show a fraction.
QString whole(double v) { return QString::number(Vizmo_Define::CLng(v)); }

} // namespace

ucLocateSetter::ucLocateSetter(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    // Each call appends a caption and its field to the row, so the order of the calls below is the
    // left-to-right order on screen.
    auto field = [&](const QString& caption, const QString& tip, int width) {
        row->addWidget(new QLabel(caption, this));
        auto* edit = new QLineEdit(this);
        edit->setToolTip(tip);
        edit->setFixedWidth(width);
        row->addWidget(edit);
        return edit;
    };
    txtLeft = field(QStringLiteral("左"), QStringLiteral("ｵﾌﾞｼﾞｪｸﾄのX位置指定"), 44);
    txtTop = field(QStringLiteral("上"), QStringLiteral("ｵﾌﾞｼﾞｪｸﾄのY位置指定"), 44);
    txtWidth = field(QStringLiteral("幅"), QStringLiteral("ｵﾌﾞｼﾞｪｸﾄの幅設定"), 44);
    txtHeight = field(QStringLiteral("高さ"), QStringLiteral("ｵﾌﾞｼﾞｪｸﾄの高さ設定"), 44);
    txtType = field(QStringLiteral("ﾀｲﾌﾟ"), QStringLiteral("ｵﾌﾞｼﾞｪｸﾄのﾀｲﾌﾟ表示"), 120);
    // The type field only displays; the filter never applies it.
    txtType->setReadOnly(true);
    for (QLineEdit* e : {txtLeft, txtTop, txtWidth, txtHeight}) e->setAlignment(Qt::AlignRight);

    chkLock = new QCheckBox(QStringLiteral("位置を固定"), this);
    chkLock->setToolTip(QStringLiteral("ここをﾁｪｯｸすると移動・ｻｲｽﾞ変更しません"));
    row->addWidget(chkLock);
    row->addStretch(1);

    // The filter sits on all six controls, so Tab and arrow keys reach the main window from the
    // lock box too.
    for (QWidget* w : {static_cast<QWidget*>(txtLeft), static_cast<QWidget*>(txtTop),
                       static_cast<QWidget*>(txtWidth), static_cast<QWidget*>(txtHeight),
                       static_cast<QWidget*>(txtType), static_cast<QWidget*>(chkLock)})
        w->installEventFilter(this);
    // pressed records the box's state before Qt toggles it; clicked then applies the change, and
    // only after such a press.
    connect(chkLock, &QCheckBox::pressed, this, &ucLocateSetter::onLockPressed);
    connect(chkLock, &QCheckBox::clicked, this, &ucLocateSetter::onLockClicked);
    // With no document yet, this leaves every field empty and disabled.
    onObjectSelected();
}

void ucLocateSetter::setDoc(CVzDoc* doc) {
    if (m_doc) disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    // The old document's object must not be resized through the new one, so the single-object
    // pointer is cleared first.
    m_single = nullptr;
    if (m_doc) {
        connect(m_doc, &CVzDoc::ObjectSelected, this, &ucLocateSetter::onObjectSelected);
        connect(m_doc, &CVzDoc::ObjectMove, this, &ucLocateSetter::onObjectMove);
        connect(m_doc, &CVzDoc::ObjectReSize, this, &ucLocateSetter::onObjectReSize);
        // A destroyed document must not be reached again, so both pointers are cleared.
        connect(m_doc, &QObject::destroyed, this, [this] {
            m_doc = nullptr;
            m_single = nullptr;
        });
    }
    onObjectSelected();
}

void ucLocateSetter::onObjectSelected() {
    // Width and height start disabled and are only enabled below for exactly one resizable object.
    txtWidth->setEnabled(false);
    txtHeight->setEnabled(false);
    m_single = nullptr;
    Qt::CheckState lock = Qt::Unchecked;
    if (m_doc && m_doc->IsSelect()) {
        const auto& sel = m_doc->GetSelectObj();
        txtLeft->setText(whole(m_doc->SelectLeft()));
        txtTop->setText(whole(m_doc->SelectTop()));
        txtWidth->setText(whole(m_doc->SelectWidth()));
        txtHeight->setText(whole(m_doc->SelectHeight()));
        txtLeft->setEnabled(true);
        txtTop->setEnabled(true);
        // One object shows its kind's display name; several show their count instead, and the size
        // fields stay disabled.
        if (sel.size() == 1) {
            m_single = sel.front();
            txtType->setText(Vizmo_Define::ObjectTypeDisplayName(m_single->VzType()));
            txtWidth->setEnabled(m_single->IsResizeble());
            txtHeight->setEnabled(m_single->IsResizeble());
        } else {
            txtType->setText(QString::number(sel.size()) + QStringLiteral(" 個のｵﾌﾞｼﾞｪｸﾄ"));
        }
        // Counting the locked objects: three selected with one locked gives the grey state, all
        // three gives checked, none gives unchecked.
        std::size_t locked = 0;
        for (const CVzObject* o : sel)
            if (o->IsMoveLock) ++locked;
        if (locked == sel.size()) lock = Qt::Checked;
        else if (locked > 0) lock = Qt::PartiallyChecked;
    } else {
        for (QLineEdit* e : {txtLeft, txtTop, txtWidth, txtHeight, txtType}) e->clear();
        txtLeft->setEnabled(false);
        txtTop->setEnabled(false);
    }
    // Grey only as a display of mixed locks; the user's clicks toggle between two states.
    chkLock->setTristate(lock == Qt::PartiallyChecked);
    chkLock->setCheckState(lock);
}

void ucLocateSetter::onObjectMove(short x, short y) {
    // Values from the document's move signal are shown as they come, without going through CLng.
    txtLeft->setText(QString::number(x));
    txtTop->setText(QString::number(y));
}

void ucLocateSetter::onObjectReSize(short width, short height) {
    txtWidth->setText(QString::number(width));
    txtHeight->setText(QString::number(height));
}

bool ucLocateSetter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter applies an editable field and is taken, so it goes no further; in the type
            // field it falls through to normal handling.
            if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit != txtType) {
                fieldLeft(edit);
                return true;
            }
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // These keys never move the text cursor or the focus inside the bar; the main window
            // gets them and they stop here.
            Q_EMIT KeyForward(key->key(), key->modifiers());
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving a field that the user edited applies it.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit != txtType && edit->isModified())
            fieldLeft(edit);
    }
    return QWidget::eventFilter(watched, event);
}

void ucLocateSetter::fieldLeft(QLineEdit* field) {
    if (field == txtLeft || field == txtTop) applyPosition(field);
    else if (field == txtWidth || field == txtHeight) applySize(field);
    // Clearing the flag keeps the focus loss that follows an Enter from applying the same value
    // again.
    field->setModified(false);
}

void ucLocateSetter::applyPosition(QLineEdit* field) {
    double typed = 0;
    // Nothing is moved without a document, a selection and a number in the field just left; the
    // fields are then refilled from the selection.
    if (!m_doc || !m_doc->IsSelect() || !numberOf(field->text(), typed)) {
        onObjectSelected();  // not a number: the fields show the selection again
        return;
    }
    double x = 0, y = 0;
    // Both fields are read even though only one was left, so a move can change both coordinates.
    numberOf(txtLeft->text(), x);  // a field that holds no number counts as 0
    numberOf(txtTop->text(), y);
    // The selection's corner before the move; with the selection at (100, 50) and 120 typed into
    // the left field, MoveSet gets (100, 50, 120, 50).
    const double bx = Vizmo_Define::CLng(m_doc->SelectLeft());
    const double by = Vizmo_Define::CLng(m_doc->SelectTop());
    // The move is clamped to the page against the selection as it is now.
    m_doc->UpdateSelectBounds();
    m_doc->MoveSet(bx, by, Vizmo_Define::CLng(x), Vizmo_Define::CLng(y));
    // The field shows where the selection actually ended up, which can differ from the typed
    // value.
    if (m_doc->IsSelect()) {
        const double v = field == txtLeft ? m_doc->SelectLeft() : m_doc->SelectTop();
        field->setText(QString::number(Vizmo_Define::Int(v)));
    }
    Q_EMIT RedrawRequested();
}

void ucLocateSetter::applySize(QLineEdit* field) {
    double typed = 0;
    if (!m_doc || !m_single || !numberOf(field->text(), typed)) {
        onObjectSelected();
        return;
    }
    const bool horizontal = field == txtWidth;
    // Example: the selection starts at x 600 on a page 640 wide and 100 is typed as width; the sum
    // 700 passes 640, so n becomes 40.
    qint32 n = Vizmo_Define::CLng(typed);
    const double origin = horizontal ? m_doc->SelectLeft() : m_doc->SelectTop();
    const int extent = horizontal ? m_doc->DocWidth() : m_doc->DocHeight();
    // When the origin itself lies past the page, e.g. 700 on a 640-wide page, n becomes -60 and
    // the check below refuses it.
    if (origin + n > extent) n = static_cast<qint32>(extent - origin);
    // A negative size would turn the object over past its own origin: refused.
    if (n < 0) {
        onObjectSelected();
        return;
    }
    // Only the single selected object is resized; with several selected the size fields are
    // disabled and m_single is null.
    if (horizontal) m_single->setWidth(n);
    else m_single->setHeight(n);
    Q_EMIT RedrawRequested();
    // All fields are refilled after the resize, then the edited one is set from the selection's
    // new size.
    onObjectSelected();
    field->setText(QString::number(Vizmo_Define::Int(horizontal ? m_doc->SelectWidth() : m_doc->SelectHeight())));
}

void ucLocateSetter::onLockPressed() {
    m_lockPressed = true;
    m_lockBefore = chkLock->checkState();
}

void ucLocateSetter::onLockClicked() {
    // A clicked signal without a preceding press in the box is ignored.
    if (!m_lockPressed) return;
    m_lockPressed = false;
    // Grey and unchecked both become checked; checked becomes unchecked.
    const bool lock = m_lockBefore != Qt::Checked;
    // Leaving tristate off keeps the user's clicks from ever reaching the grey state.
    chkLock->setTristate(false);
    chkLock->setCheckState(lock ? Qt::Checked : Qt::Unchecked);
    if (!m_doc) return;
    // Every selected object gets the same lock, whatever it held before.
    for (CVzObject* o : m_doc->GetSelectObj()) o->IsMoveLock = lock;
    // The document is told of the change only when something was selected.
    if (m_doc->IsSelect()) m_doc->MemChanged();
}
