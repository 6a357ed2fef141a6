#pragma once
#include "memory/CVzMemAction.h"

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class CVzDoc;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ucMemRefField;

// What the six memory action dialogs share: the operation list "アクション種類", the
// destination memory "操作対象ﾒﾓﾘ", operand fields whose labels follow the operation,
// "登録" and "戻る". A dialog describes its operations in a table; the base shows the
// fields an operation needs, checks them and builds the action from them.
class frmActionBase : public QDialog {
    Q_OBJECT
public:
    // Fills the dialog from the action (mode 1) or starts empty, runs it modally and
    // on "登録" writes the built action into action. False when "戻る" closed it.
    bool showform(CVzMemAction& action, int mode);

    // Fills the controls (done by showform): mode 1 selects the action's operation and
    // fills its fields; any other mode starts with no operation. Fields the dialogs do
    // not edit (MemSelectMode) are kept from action in the result.
    void LoadFrom(const CVzMemAction& action, int mode);
    // The "登録" path: checks every shown field and, when all are valid, builds the
    // action, keeps it as Result() and accepts the dialog. Refusals are told through
    // the document's ui.
    bool Register();
    const CVzMemAction& Result() const { return m_result; }

    // Index of the chosen operation in the list, -1 for none.
    int OperationIndex() const;
    // Names of the operations offered, in list order.
    QStringList OperationNames() const;

    QComboBox* cmbAction() const { return m_cmbAction; }
    ucMemRefField* ucDest() const { return m_dest; }
    ucMemRefField* ucSrc() const { return m_src; }
    QLineEdit* txtValue() const { return m_value; }
    QLineEdit* txtValue2() const { return m_value2; }
    QLabel* lblValue() const { return m_lblValue; }
    QLabel* lblValue2() const { return m_lblValue2; }
    QLabel* lblSrc() const { return m_lblSrc; }
    QGroupBox* fraBits() const { return m_bitsBox; }
    // The check box of bit 0..7.
    QCheckBox* chkBit(int bit) const { return m_bits[static_cast<size_t>(bit)]; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdBack() const { return m_back; }

protected:
    // How the operand of an operation is given.
    enum class Operand { None, Constant, TwoConstants, Memory, Bits };
    // How a constant is checked.
    enum class ConstKind { Number, Text, Page, Port };

    struct Operation {
        QString name{};
        short opcode = 0;
        short srcType = 0;              // CVzMemAction::SrcKind; 0 when nothing is read
        Operand operand = Operand::None;
        QString label{};                  // first constant or the source memory
        QString label2{};                 // second constant (Value2)
        short memType = 0;              // the action's memType; 0 takes the dialog's
        int srcMemType = 1;             // kind of a memory source: 1 counter, 2 text
        bool srcTyped = true;           // false: the source comes from "選択"/"間接指定" only
        QString fixedValue{};             // Value of an operation without operand
        QString bitsCaption{};            // caption of the eight bit check boxes
    };

    frmActionBase(CVzDoc& doc, const QString& title, short destType, short memType, ConstKind constKind,
                  QWidget* parent);

    // The destination memory field: kind (1 counter, 2 text, 4 buffer), the memory
    // list's client keyword, and whether the indirect form is offered. Dialogs without
    // a destination memory (page, ports) do not call it.
    void setDestination(int memType, const QString& client, bool indirect);
    // The memory list's client keyword for the source field.
    void setSourceClient(const QString& client);
    void addOperation(const Operation& op);

    CVzDoc& m_doc;

private:
    void operationChanged();
    void sourceKindChanged();
    int sourceKind() const;
    // Leaving a constant field: half-width form, or "ｴﾗｰ!!" (with the range message of
    // page and port numbers). False when the text is not a valid constant.
    bool commitConstant(QLineEdit* field, bool tellRange);
    bool constantValid(QLineEdit* field, bool tellRange);
    int matchOperation(const CVzMemAction& action) const;

    short m_destType;
    short m_memType;
    ConstKind m_constKind;
    bool m_hasDest = false;
    std::vector<Operation> m_ops;
    CVzMemAction m_result;

    QComboBox* m_cmbAction;
    QLabel* m_lblDest;
    ucMemRefField* m_dest;
    QLabel* m_lblValue;
    QLineEdit* m_value;
    QLabel* m_lblValue2;
    QLineEdit* m_value2;
    QLabel* m_lblSrc;
    ucMemRefField* m_src;
    QGroupBox* m_bitsBox;
    std::array<QCheckBox*, 8> m_bits{};
    QPushButton* m_ok;
    QPushButton* m_back;
    bool m_committing = false;
};
