#pragma once
#include <QDialog>
#include <QString>

class CVzDoc;

// "メモリ管理": the project's counter, text and graph memories (and the buffer codes),
// opened in one of four modes. All entry points are modal and change the document only
// through the memory dialogs they open.
class frmMemList : public QDialog {
    Q_OBJECT
public:
    enum Mode { ListMode, ChoiceMode, IndexMode, LonMode };

    explicit frmMemList(CVzDoc& doc, Mode mode, QWidget* parent = nullptr);

    // Browse and edit all kinds but the buffers; "閉じる" closes.
    static void OpenListMode(CVzDoc& doc, QWidget* parent = nullptr);
    // Choose a memory. client restricts the kinds ("COUNTER", "TEXT", "GRAF", "BUFF",
    // "BUFF+COUNTER", "SW"); the window opens on memType/memIndex. True after "選択", with
    // the choice as a direct reference in the five parts.
    static bool showform(CVzDoc& doc, const QString& client, int& memType, int& memIndex, bool& isRef,
                         int& refIndex, int& refOffset, QWidget* parent = nullptr);
    // Choose a memory number of one kind; the chosen index, or -1.
    static int GetIndex(CVzDoc& doc, int memType, QWidget* parent = nullptr);
    // Counter memories as LON shared memories, with the definition file menu.
    static void LonSettingMode(CVzDoc& doc, QWidget* parent = nullptr);

private:
    CVzDoc& m_doc;
    Mode m_mode;
};
