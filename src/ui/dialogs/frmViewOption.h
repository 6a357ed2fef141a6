#pragma once
#include <QDialog>

class CVzDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class ucNumberCounter;

// "設定": grid, serial port, automatic backup and terminal model. In the new-document
// mode only the model group is shown, with its own OK. Nothing reaches the document
// before one of the OK buttons; there is no cancel.
class frmViewOption : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally. mode "NEW" is the new-document mode; any other text the
    // settings mode. autoSaveInterval (minutes, 0 = off) is read and, on OK, written.
    static void SetForm(QWidget* parent, CVzDoc* doc, const QString& mode, int& autoSaveInterval);

    // Builds and loads the dialog without showing it.
    frmViewOption(QWidget* parent, CVzDoc* doc, const QString& mode, int autoSaveInterval);

    bool isNewMode() const { return m_newMode; }
    // The model code chosen so far.
    short chosenKsvType() const { return m_chosen; }
    // The interval that OK stored (the value passed in until then).
    int AutoSaveInterval() const { return m_autoSave; }
    // Shows the group of a tab (0 "VIEW", 1 "PORT", 2 "SAVE", 3 "KSV").
    void showGroup(int index);

    QTabBar* tabStrip() const { return m_tabStrip; }
    QGroupBox* group(int index) const { return m_groups[index]; }
    QCheckBox* chkViewGride() const { return m_viewGrid; }
    QCheckBox* chkSnap() const { return m_snap; }
    QCheckBox* chkGuide() const { return m_guide; }
    QLineEdit* txtGrideW() const { return m_gridW; }
    QLineEdit* txtGrideH() const { return m_gridH; }
    QComboBox* cmbPort() const { return m_port; }
    QComboBox* cmbBoud() const { return m_speed; }
    ucNumberCounter* ucAutoSave() const { return m_autoSaveCounter; }
    QRadioButton* opKSV850() const { return m_op850; }
    QRadioButton* opKSV640() const { return m_op640; }
    QCheckBox* chkMono4() const { return m_mono4; }
    QCheckBox* chkBlue() const { return m_blue; }
    QCheckBox* chkPortrait() const { return m_portrait; }
    QPushButton* cmdKsvOK() const { return m_ksvOk; }
    QPushButton* cmdOK() const { return m_ok; }

public Q_SLOTS:
    // There is no cancel: Escape and closing do nothing.
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGroups();
    void load(int autoSaveInterval);
    // Checks a grid pitch field; refused text gives the message and the document's value.
    bool checkGridField(QLineEdit* field, qint32 documentValue);
    void chooseModel(short code);
    void showChosenModel();
    void showGreyOptions();
    void storeGreyOptions();
    void portraitToggled(bool portrait);
    void modelOk();
    void generalOk();

    CVzDoc* m_doc;
    bool m_newMode;
    short m_chosen = 4;
    int m_autoSave = 0;
    QTabBar* m_tabStrip = nullptr;
    QGroupBox* m_groups[4] = {};
    QCheckBox* m_viewGrid = nullptr;
    QCheckBox* m_snap = nullptr;
    QCheckBox* m_guide = nullptr;
    QLineEdit* m_gridW = nullptr;
    QLineEdit* m_gridH = nullptr;
    QComboBox* m_port = nullptr;
    QComboBox* m_speed = nullptr;
    ucNumberCounter* m_autoSaveCounter = nullptr;
    QButtonGroup* m_models = nullptr;
    QRadioButton* m_op850 = nullptr;
    QRadioButton* m_op640 = nullptr;
    QCheckBox* m_mono4 = nullptr;
    QCheckBox* m_blue = nullptr;
    // The grey-only choices as last set; a colour model shows them off and disabled
    // without forgetting them.
    bool m_mono4Kept = false;
    bool m_blueKept = false;
    QCheckBox* m_portrait = nullptr;
    QPushButton* m_ksvOk = nullptr;
    QPushButton* m_ok = nullptr;
};
