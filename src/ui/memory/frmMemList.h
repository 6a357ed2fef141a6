#pragma once
#include <QDialog>
#include <QString>

#include <array>

class CVzDoc;
class QAction;
class QButtonGroup;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class ucMemUses;

// "メモリ管理": the project's counter, text and graph memories (and the buffer codes),
// opened in one of four modes. All entry points are modal and change the document only
// through the memory dialogs they open.
class frmMemList : public QDialog {
    Q_OBJECT
public:
    enum Mode { ListMode, ChoiceMode, IndexMode, LonMode };
    // The kinds, numbered as the memory type codes.
    enum Kind { KindCounter = 1, KindText = 2, KindGraf = 3, KindBuffer = 4 };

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

    // Sets the window up as the entry points do before showing it: the kinds the client
    // keyword allows (empty: those of the mode), the starting kind and the selected
    // index of that kind (-1: none).
    void Prepare(const QString& client, int memType, int memIndex);

    // The kind shown and the index selected in it (-1: none; buffers: 300..503).
    int kind() const { return m_kind; }
    int selectedIndex() const;
    // Selects an index of the kind shown and scrolls it into view.
    void setSelectedIndex(int index);
    // True after "選択".
    bool chosen() const { return m_chosen; }

    // "編集": the dialog of the selected memory; afterwards the list is repainted and the
    // document told when something changed.
    void EditSelected();
    // The LON definition file: load or save through the counter list, errors and
    // skipped lines reported through the document's ui. True when the file was read or
    // written.
    bool LoadLonFile(const QString& path);
    bool SaveLonFile(const QString& path);

    QRadioButton* kindButton(int kind) const;
    // The buffer code's option button (300..303, 400..403, 500..503), or nullptr.
    QRadioButton* bufferButton(int code) const;
    // The painted list (click positions are its own pixels, rows 20 pixels from the top).
    QWidget* listWidget() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    QPushButton* cmdSelect() const { return m_select; }
    QPushButton* cmdEdit() const { return m_edit; }
    QPushButton* cmdClose() const { return m_close; }
    QMenuBar* menuBar() const { return m_menuBar; }
    QAction* mnuLoad() const { return m_load; }
    QAction* mnuSave() const { return m_save; }
    // "使用箇所" of the selected memory (list mode only; null otherwise).
    ucMemUses* usesList() const { return m_uses; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class MemListCanvas;
    void showKind(int kind);
    void clickedAt(int y);
    void moveSelection(int step);
    void updateHeader();
    void choose();
    void loadLonFromDialog();
    void saveLonFromDialog();
    void centre();
    void showUses();

    CVzDoc& m_doc;
    Mode m_mode;
    int m_kind = KindCounter;
    // The selected index per kind (index 0 unused).
    std::array<int, 5> m_selected{-1, -1, -1, -1, -1};
    bool m_chosen = false;

    QMenuBar* m_menuBar;
    QAction* m_load;
    QAction* m_save;
    std::array<QRadioButton*, 5> m_kinds{};
    QWidget* m_header;
    QScrollArea* m_scroll;
    QWidget* m_canvas;
    QWidget* m_buffers;
    QButtonGroup* m_bufferGroup;
    QStackedWidget* m_stack;
    QPushButton* m_select;
    QPushButton* m_edit;
    QPushButton* m_close;
    ucMemUses* m_uses = nullptr;
};
