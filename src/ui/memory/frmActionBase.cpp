/*
 * Runs a modal dialog that edits one memory action. It offers an operation list, a destination
 * reference field, two constant fields, a source reference field and eight bit boxes. Subclasses
 * fill the operation table with addOperation; operationChanged then shows only the widgets the
 * chosen operation's operand needs. showform calls LoadFrom, which matches a stored action to an
 * operation and fills its fields. Register commits and checks those fields, builds a CVzMemAction,
 * and refuses it unless ScriptLine(1) yields a command. m_result holds the loaded action and then
 * the built one, and showform copies it back only on acceptance.
 */
#include "ui/memory/frmActionBase.h"

#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/Vizmo_Define.h"
#include "memory/MemRef.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/ucMemRefField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Written into a constant field that fails the check; a field still showing it counts as invalid
// without a second message.
const QString ErrorText = QStringLiteral("ｴﾗｰ!!");

// A number as the terminal's constants are typed: decimal with an optional sign,
// fraction and exponent, or "&h" hexadecimal / "&o" octal.
bool IsNumericText(const QString& text) {
    // Compiled once. "-1.5e3", ".5", "&hFF" and "&o17" match; "1e", "&h" and "&o8" do not.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$|^\\s*&[hH][0-9A-Fa-f]+\\s*$|"
                       "^\\s*&[oO][0-7]+\\s*$"));
    return number.match(text).hasMatch();
}

// Reference fields of an action as the memory field keeps them; a direct reference
// keeps the action's "no index counter" values.
void StoreReference(const ucMemRefField& f, short& index, bool& isRef, short& refIndex, short& refOffset) {
    // A direct reference stores -1 in both refIndex and refOffset.
    isRef = f.isRef();
    index = static_cast<short>(f.memIndex());
    refIndex = isRef ? static_cast<short>(f.refIndex()) : short(-1);
    refOffset = isRef ? static_cast<short>(f.refOffset()) : short(-1);
}

void LoadReference(ucMemRefField& f, int kind, short index, bool isRef, short refIndex, short refOffset) {
    // A direct reference with a negative index means no memory was recorded, so the field is left
    // empty.
    if (!isRef && index < 0) {
        f.clearReference();
        return;
    }
    // Buffer codes live in the counter index space from 300 on.
    const int type = kind == Vizmo_Define::MemCounter && !isRef && index >= 300 ? int(Vizmo_Define::MemBuffer) : kind;
    f.setReference(type, isRef ? 0 : index, isRef, refIndex, refOffset);
}

} // namespace

// The window flags ask for a title bar without the usual window buttons, leaving "登録" and "戻る" to
// close it.
frmActionBase::frmActionBase(CVzDoc& doc, const QString& title, short destType, short memType, ConstKind constKind,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc),
      m_destType(destType), m_memType(memType), m_constKind(constKind), m_cmbAction(new QComboBox(this)),
      m_lblDest(new QLabel(QStringLiteral("操作対象ﾒﾓﾘ"), this)), m_dest(new ucMemRefField(this)),
      m_lblValue(new QLabel(this)), m_value(new QLineEdit(this)), m_lblValue2(new QLabel(this)),
      m_value2(new QLineEdit(this)), m_lblSrc(new QLabel(this)), m_src(new ucMemRefField(this)),
      m_bitsBox(new QGroupBox(this)), m_ok(new QPushButton(QStringLiteral("登録"), this)),
      m_back(new QPushButton(QStringLiteral("戻る"), this)) {
    setWindowTitle(title);
    setModal(true);
    // The object names let each control be looked up by name.
    m_cmbAction->setObjectName(QStringLiteral("cmbAction"));
    m_cmbAction->setPlaceholderText(QStringLiteral("操作内容を選択してください"));
    m_cmbAction->setMinimumContentsLength(24);
    m_dest->setObjectName(QStringLiteral("ucDest"));
    m_src->setObjectName(QStringLiteral("ucSrc"));
    m_value->setObjectName(QStringLiteral("txtValue"));
    m_value2->setObjectName(QStringLiteral("txtValue2"));
    m_lblValue->setObjectName(QStringLiteral("lblValue"));
    m_lblValue2->setObjectName(QStringLiteral("lblValue2"));
    m_lblSrc->setObjectName(QStringLiteral("lblSrc"));
    m_bitsBox->setObjectName(QStringLiteral("fraBits"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_back->setObjectName(QStringLiteral("cmdBack"));
    // Enter ends the typing in a field; it does not register.
    m_ok->setAutoDefault(false);
    m_back->setAutoDefault(false);
    // A label with a buddy shows "&&" as one ampersand.
    m_lblValue->setBuddy(m_value);
    m_lblValue2->setBuddy(m_value2);

    for (ucMemRefField* f : {m_dest, m_src}) {
        f->setDoc(&doc);
        f->setFailMode(ucMemRefField::FailMode::Restore);
        f->setUnsetText(QString());
    }
    m_dest->setPlaceholderText(QStringLiteral("操作ﾒﾓﾘ"));
    // The destination stays hidden until a subclass calls setDestination.
    m_lblDest->setVisible(false);
    m_dest->setVisible(false);

    auto* bitsLayout = new QGridLayout(m_bitsBox);
    bitsLayout->addWidget(new QLabel(QStringLiteral("BIT7<--------------->BIT0"), m_bitsBox), 0, 0, 1, 8);
    // Bit 7 goes in column 0 and bit 0 in column 7, matching the caption above; m_bits is indexed
    // by bit number, so bit 5 sits in column 2.
    for (int bit = 7; bit >= 0; --bit) {
        auto* box = new QCheckBox(m_bitsBox);
        box->setObjectName(QStringLiteral("chkBit%1").arg(bit));
        m_bits[static_cast<size_t>(bit)] = box;
        bitsLayout->addWidget(box, 1, 7 - bit);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("アクション種類"), this), 0, 0);
    grid->addWidget(m_cmbAction, 0, 1);
    grid->addWidget(m_lblDest, 1, 0);
    grid->addWidget(m_dest, 1, 1);
    grid->addWidget(m_lblValue, 2, 0);
    grid->addWidget(m_value, 2, 1);
    grid->addWidget(m_lblValue2, 3, 0);
    grid->addWidget(m_value2, 3, 1);
    grid->addWidget(m_lblSrc, 4, 0);
    grid->addWidget(m_src, 4, 1);
    grid->addWidget(m_bitsBox, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_back);
    auto* layout = new QVBoxLayout(this);
    // With a fixed size constraint, the dialog shrinks and grows as operand widgets are hidden and
    // shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_cmbAction, &QComboBox::currentIndexChanged, this, [this] { operationChanged(); });
    for (QLineEdit* field : {m_value, m_value2})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { commitConstant(field, true); });
    connect(m_src, &ucMemRefField::ReferenceChanged, this, [this] { sourceKindChanged(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Register(); });
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
    // Run once with no operation chosen, so every operand widget starts hidden.
    operationChanged();
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { m_doc.Ui().Message(m); });
}

void frmActionBase::setDestination(int memType, const QString& client, bool indirect) {
    // m_hasDest gates the destination's load, commit and store in LoadFrom and Register.
    m_hasDest = true;
    m_dest->setMemType(memType);
    // Only a buffer destination may take buffer codes.
    m_dest->setAllowBuffer(memType == Vizmo_Define::MemBuffer);
    m_dest->setClient(client);
    m_dest->setIndirectAllowed(indirect);
    m_dest->clearReference();
    m_lblDest->setVisible(true);
    m_dest->setVisible(true);
}

void frmActionBase::setSourceClient(const QString& client) { m_src->setClient(client); }

void frmActionBase::addOperation(const Operation& op) {
    // m_ops and the combo items stay in the same order, so the combo index is the index into
    // m_ops.
    m_ops.push_back(op);
    m_cmbAction->addItem(op.name);
}

int frmActionBase::OperationIndex() const { return m_cmbAction->currentIndex(); }

QStringList frmActionBase::OperationNames() const {
    QStringList names;
    for (const Operation& op : m_ops) names << op.name;
    return names;
}

void frmActionBase::operationChanged() {
    const int i = OperationIndex();
    // An index of -1 or out of range leaves op null and the operand None, which hides every
    // operand widget.
    const Operation* op = i >= 0 && i < int(m_ops.size()) ? &m_ops[size_t(i)] : nullptr;
    const Operand operand = op ? op->operand : Operand::None;
    const bool constant = operand == Operand::Constant || operand == Operand::TwoConstants;
    m_lblValue->setVisible(constant);
    m_value->setVisible(constant);
    m_lblValue2->setVisible(operand == Operand::TwoConstants);
    m_value2->setVisible(operand == Operand::TwoConstants);
    m_lblSrc->setVisible(operand == Operand::Memory);
    m_src->setVisible(operand == Operand::Memory);
    m_bitsBox->setVisible(operand == Operand::Bits);
    if (!op) return;
    if (constant) m_lblValue->setText(op->label);
    if (operand == Operand::TwoConstants) m_lblValue2->setText(op->label2);
    if (operand == Operand::Memory) {
        m_lblSrc->setText(op->label);
        // A source of another kind than the one held is forgotten, not reinterpreted.
        if (m_src->acceptedType() != op->srcMemType) {
            m_src->setMemType(op->srcMemType);
            m_src->clearReference();
        }
        // When srcTyped is false, the source can be set only through the field's list or indirect
        // form.
        m_src->field()->setReadOnly(!op->srcTyped);
    }
    if (operand == Operand::Bits) m_bitsBox->setTitle(op->bitsCaption);
}

// The memory list of "選択" may offer more kinds than the operation reads (the serial
// port's list shows counters and texts). A memory of another kind moves the dialog to the
// operation that reads that kind, so the field and the registered action name the same
// memory; when there is none, the choice is refused.
void frmActionBase::sourceKindChanged() {
    const int i = OperationIndex();
    if (i < 0 || i >= int(m_ops.size()) || !m_src->isSet()) return;
    const Operation& op = m_ops[size_t(i)];
    const int kind = sourceKind();
    // sourceKind counts a buffer as a counter, so a buffer chosen for a counter operation is kept.
    if (op.operand != Operand::Memory || kind == op.srcMemType) return;
    for (size_t j = 0; j < m_ops.size(); ++j) {
        const Operation& other = m_ops[j];
        if (other.operand != Operand::Memory || other.srcMemType != kind || other.opcode != op.opcode ||
            other.srcType != op.srcType)
            continue;
        // The reference is saved first because setCurrentIndex runs operationChanged, which clears
        // a source of a different kind; it is then set again on the new operation.
        const int type = m_src->memType(), index = m_src->memIndex(), refIndex = m_src->refIndex(),
                  refOffset = m_src->refOffset();
        const bool isRef = m_src->isRef();
        m_cmbAction->setCurrentIndex(int(j));
        m_src->setReference(type, index, isRef, refIndex, refOffset);
        return;
    }
    // No operation reads this kind, so the choice is dropped.
    m_src->clearReference();
    m_doc.Ui().Message(tr("入力に誤りがあります"));
}

// The kind of memory the source field holds, buffers counted as counters.
int frmActionBase::sourceKind() const {
    return m_src->memType() == Vizmo_Define::MemBuffer ? Vizmo_Define::MemCounter : m_src->memType();
}

bool frmActionBase::commitConstant(QLineEdit* field, bool tellRange) {
    // A check already running makes a nested call return true at once, so a message box that takes
    // focus cannot start a second check.
    if (m_committing) return true;
    m_committing = true;
    const bool ok = constantValid(field, tellRange);
    m_committing = false;
    return ok;
}

bool frmActionBase::constantValid(QLineEdit* field, bool tellRange) {
    const QString text = field->text();
    // Texts are taken as typed; their length is checked on "登録".
    if (m_constKind == ConstKind::Text) return true;
    // An empty field is invalid but is left untouched and reports nothing.
    if (text.isEmpty()) return false;
    if (text == ErrorText) return false;
    const QString half = Vizmo_Define::ToHalfWidth(text).trimmed();
    // The half-width, trimmed text must be a number shorter than 10 characters; "1234567890"
    // becomes "ｴﾗｰ!!".
    if (!IsNumericText(half) || half.size() >= 10) {
        field->setText(ErrorText);
        return false;
    }
    if (m_constKind == ConstKind::Page || m_constKind == ConstKind::Port) {
        // The value the terminal will take ("&h" hexadecimal included).
        const double v = Vizmo_Define::ConstantNumber(half).toDouble();
        // Any page the terminal can show is a target, whether it holds anything yet or not.
        const int top = m_constKind == ConstKind::Page ? m_doc.GetMaxpage() : 255;
        const int bottom = m_constKind == ConstKind::Page ? 1 : 0;
        // Pages run from 1 to GetMaxpage and ports from 0 to 255; "&h100" gives 256 and is refused
        // as a port.
        if (v < bottom || v > top) {
            // The field shows the error before the message, so that leaving it for the
            // message box finds nothing new to check.
            field->setText(ErrorText);
            if (tellRange)
                m_doc.Ui().Message(m_constKind == ConstKind::Page
                                       ? QStringLiteral("ページは1～") + QString::number(top) + QStringLiteral("までです")
                                       : QStringLiteral("0～255範囲で指定してください"));
            return false;
        }
    }
    // The accepted value is stored back in its half-width trimmed form, which Register then
    // records.
    field->setText(half);
    return true;
}

int frmActionBase::matchOperation(const CVzMemAction& a) const {
    // Bit actions are told apart by Value2 being "BIT".
    const bool bits = a.Value2 == QLatin1String("BIT");
    auto same = [&](const Operation& op) {
        if ((op.operand == Operand::Bits) != bits) return false;
        // An operation whose memType is 0 matches an action of any memType.
        return op.opcode == a.OPCODE && (op.memType == 0 || op.memType == a.memType);
    };
    // The first pass also requires the same source type.
    for (size_t i = 0; i < m_ops.size(); ++i)
        if (same(m_ops[i]) && m_ops[i].srcType == a.SrcType) return int(i);
    // An operation without operand does not depend on how its source was recorded.
    for (size_t i = 0; i < m_ops.size(); ++i)
        if (same(m_ops[i]) && m_ops[i].operand == Operand::None && m_ops[i].srcType != CVzMemAction::SrcPage)
            return int(i);
    return -1;
}

void frmActionBase::LoadFrom(const CVzMemAction& action, int mode) {
    // Clears the previous exec result so the dialog can be reused.
    setResult(0);
    // Kept so Register can carry MemSelectMode from the loaded action into the new one.
    m_result = action;
    m_value->clear();
    m_value2->clear();
    m_src->clearReference();
    for (QCheckBox* box : m_bits) box->setChecked(false);
    if (m_hasDest) m_dest->clearReference();
    if (mode != 1) {
        m_cmbAction->setCurrentIndex(-1);
        return;
    }
    const int i = matchOperation(action);
    // Choosing the operation first lets operationChanged set the source kind and clear the field
    // before the stored reference is loaded; the other order would lose it.
    m_cmbAction->setCurrentIndex(i);
    if (m_hasDest)
        LoadReference(*m_dest, m_dest->acceptedType(), action.DestMemIndex, action.IsRefDest, action.DestRefIndex,
                      action.DestRefOffset);
    // With no matching operation, only the destination is shown filled.
    if (i < 0) return;
    const Operation& op = m_ops[size_t(i)];
    switch (op.operand) {
    case Operand::TwoConstants:
        m_value2->setText(action.Value2);
        [[fallthrough]];
    case Operand::Constant:
        m_value->setText(action.Value);
        break;
    case Operand::Memory:
        LoadReference(*m_src, op.srcMemType, action.SrcMemIndex, action.IsRefSrc, action.SrcRefIndex,
                      action.SrcRefOffset);
        break;
    case Operand::Bits: {
        // Example: "&h0F" checks bits 0 to 3. With opcode 7, "&hF0" is complemented to 0x0F and
        // checks the same bits.
        int v = Vizmo_Define::ConstantNumber(action.Value).toInt() & 0xff;
        if (op.opcode == 7) v = ~v & 0xff;  // clearing keeps the complement of the bits
        for (int bit = 0; bit < 8; ++bit) m_bits[size_t(bit)]->setChecked((v >> bit) & 1);
        break;
    }
    case Operand::None:
        break;
    }
}

bool frmActionBase::Register() {
    const QString inputError = QStringLiteral("入力ｴﾗｰ");
    const int i = OperationIndex();
    if (i < 0) {
        m_doc.Ui().Message(inputError);
        return false;
    }
    const Operation& op = m_ops[size_t(i)];
    // Fields still being typed in are taken as leaving them would.
    if (m_hasDest && !m_dest->Commit()) return false;
    if (op.operand == Operand::Memory && !m_src->Commit()) return false;
    bool valid = !m_hasDest || m_dest->isSet();
    if (op.operand == Operand::Constant || op.operand == Operand::TwoConstants) {
        if (m_constKind == ConstKind::Text) {
            // Counts CP932 bytes, so 20 full-width characters reach the limit of 40. Only the
            // first constant field is measured.
            if (Cp932::ByteLength(m_value->text()) > 40) {
                m_doc.Ui().Message(QStringLiteral("文字数は半角40文字以下としてください"));
                return false;
            }
        } else {
            // Each constant is checked before valid is read, so both fields show their errors even
            // when the first fails.
            valid = commitConstant(m_value, true) && valid;
            if (op.operand == Operand::TwoConstants) valid = commitConstant(m_value2, true) && valid;
        }
    }
    // The source must be set and of the operation's kind, with buffers counted as counters.
    if (op.operand == Operand::Memory) valid = valid && m_src->isSet() && sourceKind() == op.srcMemType;

    CVzMemAction a;
    a.MemSelectMode = m_result.MemSelectMode;
    // An operation's memType of 0 takes the dialog's memType.
    a.memType = op.memType ? op.memType : m_memType;
    a.DestType = m_destType;
    if (m_hasDest) StoreReference(*m_dest, a.DestMemIndex, a.IsRefDest, a.DestRefIndex, a.DestRefOffset);
    a.OPCODE = op.opcode;
    a.SrcType = op.srcType;
    switch (op.operand) {
    case Operand::None:
        a.Value = op.fixedValue;
        break;
    case Operand::Constant:
        a.Value = m_value->text();
        break;
    case Operand::TwoConstants:
        a.Value = m_value->text();
        a.Value2 = m_value2->text();
        break;
    case Operand::Memory:
        StoreReference(*m_src, a.SrcMemIndex, a.IsRefSrc, a.SrcRefIndex, a.SrcRefOffset);
        break;
    case Operand::Bits: {
        int v = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (m_bits[size_t(bit)]->isChecked()) v |= 1 << bit;
        if (op.opcode == 7) v = ~v & 0xff;  // AND with the complement clears the checked bits
        // Always two uppercase hex digits: bits 0 and 7 give "&h81", and with opcode 7 that
        // becomes "&h7E"; bit 0 alone gives "&h01".
        a.Value = QStringLiteral("&h") + QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
        a.Value2 = QStringLiteral("BIT");
        break;
    }
    }
    // The action must be one the terminal has a command for.
    if (!valid || a.ScriptLine(1).isEmpty()) {
        m_doc.Ui().Message(inputError);
        return false;
    }
    m_result = a;
    accept();
    return true;
}

bool frmActionBase::showform(CVzMemAction& action, int mode) {
    LoadFrom(action, mode);
    adjustSize();
    // Centred on the primary screen's available area; with no primary screen the position is left
    // as is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // On "戻る" the caller's action is not changed.
    if (exec() != QDialog::Accepted) return false;
    action = m_result;
    return true;
}
