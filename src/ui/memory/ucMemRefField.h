#pragma once
#include <QString>
#include <QWidget>

class CVzDoc;
class QLineEdit;
class QPushButton;

// A memory reference as every dialog edits it: the reference text (MS005, MT(MS010+4),
// MB1S, MG03), "選択" to pick the memory from the memory list and "間接指定" for an
// indirect reference. Typed text is parsed when the field is left (Enter counts as
// leaving); text that is not a reference of the field's kind shows "入力に誤りがあります"
// through the document's ui and then either restores the stored reference or clears it.
class ucMemRefField : public QWidget {
    Q_OBJECT
public:
    // What a typing error does to the stored reference.
    enum class FailMode { Restore, Clear };

    explicit ucMemRefField(QWidget* parent = nullptr);
    ~ucMemRefField() override;

    void setDoc(CVzDoc* doc);
    CVzDoc* doc() const { return m_doc; }
    // The kind accepted: 1 counter, 2 text, 3 graph, 0 counter or text. allowBuffer adds
    // the buffer codes MB0..MB3C (type 4, index 300..503) to counters.
    void setMemType(int memType);
    int acceptedType() const { return m_accept; }
    void setAllowBuffer(bool allow) { m_allowBuffer = allow; }
    bool allowBuffer() const { return m_allowBuffer; }
    // The memory list's client keyword for "選択"; by default the one of the kind
    // ("COUNTER", "TEXT", "GRAF", "BUFF+COUNTER", "SW").
    void setClient(const QString& client) { m_client = client; }
    QString client() const;
    void setFailMode(FailMode mode) { m_failMode = mode; }
    // The greyed placeholder shown in the empty field while no memory is set ("未設定"
    // unless changed); the placeholder given by setPlaceholderText shows when this is empty.
    void setUnsetText(const QString& text);
    void setPlaceholderText(const QString& text);
    // Hides "間接指定" (graph memories have no indirect form).
    void setIndirectAllowed(bool allowed);

    // The stored reference; type is the parsed or chosen kind (4 for a buffer code).
    void setReference(int memType, int memIndex, bool isRef = false, int refIndex = -1, int refOffset = -1);
    void clearReference();
    int memType() const { return m_type; }
    int memIndex() const { return m_index; }
    bool isRef() const { return m_isRef; }
    int refIndex() const { return m_refIndex; }
    int refOffset() const { return m_refOffset; }
    // A memory is set: a direct index of 0 or more, or an indirect reference with its
    // index counter.
    bool isSet() const;
    // The reference text as shown when set ("" when unset).
    QString referenceText() const;

    // Takes the field's text now, as leaving the field does; false when it was refused.
    bool Commit();

    QLineEdit* field() const { return m_field; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* indirectButton() const { return m_indirect; }

Q_SIGNALS:
    // The stored reference changed (typed, chosen or cleared).
    void ReferenceChanged();

private:
    void choose();
    void chooseIndirect();
    void showReference();
    bool accepts(int parsedType) const;

    CVzDoc* m_doc = nullptr;
    QLineEdit* m_field;
    QPushButton* m_select;
    QPushButton* m_indirect;
    int m_accept = 1;
    bool m_allowBuffer = false;
    QString m_client;
    FailMode m_failMode = FailMode::Restore;
    QString m_unsetText;
    QString m_placeholder;
    int m_type = 1;
    int m_index = -1;
    bool m_isRef = false;
    int m_refIndex = -1;
    int m_refOffset = -1;
    bool m_committing = false;
};
