#pragma once
#include <QDialog>
#include <QImage>

#include <memory>

class CVzDoc;
class CVzImage;
class QCheckBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeView;
class ucPictureThumbs;

// "ビットマップ登録": the project's picture list. Pictures are imported from image files
// or the clipboard into the selected slot, or removed from it; OK returns the selected
// slot. The list is edited at once; only the choice of slot waits for OK.
class frmImagePalet : public QDialog {
    Q_OBJECT
public:
    frmImagePalet(CVzDoc& doc, QWidget* parent = nullptr);
    ~frmImagePalet() override;

    // Edits image.Index (the caller's copy of an image object); true after OK.
    static bool showform(CVzImage& image, QWidget* parent = nullptr);
    // The slot chosen for a switch or lamp, starting at index (0 when -1): the slot after
    // OK, -1 when OK was given on an empty slot, index itself after cancel.
    static int GetBmpIndex(CVzDoc& doc, int index, QWidget* parent = nullptr);

    // The image whose picture number is edited (none in the switch and lamp use).
    void setEditImage(CVzImage* image) { m_image = image; }
    // In the switch and lamp use OK on an empty slot closes with no slot.
    void setChooserMode(bool chooser) { m_chooser = chooser; }
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // The slot OK closed with (-1 for none).
    int result() const { return m_result; }

    // The folder the file list shows.
    QString folder() const { return m_folder; }
    void setFolder(const QString& path);

    // Imports the file into the selected slot (the add button with that file chosen).
    bool AddFile(const QString& path);
    // Imports the clipboard's image into the selected slot.
    bool AddClipboard();
    // Empties the selected slot unless an object shows it.
    bool DeleteSelected();
    // OK: true when the dialog closes.
    bool Accept();

    QTreeView* Dir1() const { return m_dirs; }
    QListWidget* File1() const { return m_files; }
    QLabel* picPreview() const { return m_preview; }
    ucPictureThumbs* thumbs() const { return m_thumbs; }
    QLabel* lblNo() const { return m_no; }
    QLabel* lblHeight() const { return m_height; }
    QLabel* lblWidth() const { return m_width; }
    QPushButton* cmdAdd() const { return m_add; }
    QPushButton* cmdClipboard() const { return m_clip; }
    QCheckBox* chkDiza() const { return m_diza; }
    QCheckBox* chkGray16() const { return m_gray16; }
    QPushButton* cmdDelete() const { return m_delete; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    // Notices the user taking the folder tree in hand (see m_followFolder).
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showFolderInTree();

    bool runModal();
    void fileChosen(QListWidgetItem* item);
    void showSelected();
    bool isUsed(int index) const;
    // Stores an imported picture in the selected slot and moves the selection on.
    bool importPicture(const QString& source, const QString& shownName, const QImage* image);

    CVzDoc& m_doc;
    CVzImage* m_image = nullptr;
    bool m_chooser = false;
    int m_result = -1;
    QString m_folder;
    // The tree keeps the current folder in view while the file system model fills and
    // sorts it, until the user clicks, scrolls or types in it.
    bool m_followFolder = true;
    QFileSystemModel* m_dirModel;
    QTreeView* m_dirs;
    QListWidget* m_files;
    QLabel* m_path;
    QLabel* m_preview;
    ucPictureThumbs* m_thumbs;
    QLabel* m_no;
    QLabel* m_height;
    QLabel* m_width;
    QPushButton* m_add;
    QPushButton* m_clip;
    QCheckBox* m_diza;
    QCheckBox* m_gray16;
    QPushButton* m_delete;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
