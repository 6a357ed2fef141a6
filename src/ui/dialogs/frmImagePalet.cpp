/*
 * Manages the document's picture list and picks a slot from it. The left column browses folders
 * through a file system tree and lists the image files of the chosen folder, previewing each one
 * as the import reads it. The thumbnail widget selects the slot whose number and size are shown on
 * the right. Imports from a file or the clipboard, and deletions, change vzImageList at once and
 * mark the document changed; OK only records the folder in BmpLibPath and the chosen slot in
 * result. The static showform and GetBmpIndex wrap the two uses: editing an image's picture
 * number, and choosing a slot for a switch or lamp.
 */
#include "ui/dialogs/frmImagePalet.h"

#include "ui/dialogs/DialogPlacement.h"
#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "media/CVzPictures.h"
#include "shapes/CVzImage.h"
#include "ui/dialogs/ucPictureThumbs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The image files the list offers: Windows bitmaps and JPEG files, and PNG and GIF.
const QStringList kPatterns = {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                               QStringLiteral("*.png"), QStringLiteral("*.gif")};
// The preview box size. Larger images are scaled down into it, keeping their aspect ratio; smaller
// ones are shown at their own size.
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 120;
} // namespace

frmImagePalet::frmImagePalet(CVzDoc& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc),
      m_dirModel(new QFileSystemModel(this)), m_dirs(new QTreeView(this)), m_files(new QListWidget(this)),
      m_path(new QLabel(this)), m_preview(new QLabel(this)), m_thumbs(new ucPictureThumbs(this)),
      m_no(new QLabel(this)), m_height(new QLabel(this)), m_width(new QLabel(this)),
      m_add(new QPushButton(QStringLiteral("転送ピクチャリストに追加"), this)),
      m_clip(new QPushButton(QStringLiteral("クリックボードから追加"), this)),
      m_diza(new QCheckBox(QStringLiteral("取込む時にディザリングする"), this)),
      m_gray16(new QCheckBox(QStringLiteral("16階調で取り込む"), this)),
      m_delete(new QPushButton(QStringLiteral("転送ピクチャリストから削除"), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this)) {
    setObjectName(QStringLiteral("frmImagePalet"));
    setWindowTitle(QStringLiteral("ビットマップ登録"));
    setModal(true);
    m_dirs->setObjectName(QStringLiteral("Dir1"));
    m_files->setObjectName(QStringLiteral("File1"));
    m_path->setObjectName(QStringLiteral("lblPath"));
    m_preview->setObjectName(QStringLiteral("picPreview"));
    m_thumbs->setObjectName(QStringLiteral("ucPictureThumbs"));
    m_no->setObjectName(QStringLiteral("lblNo"));
    m_height->setObjectName(QStringLiteral("lblHeight"));
    m_width->setObjectName(QStringLiteral("lblWidth"));
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    m_clip->setObjectName(QStringLiteral("cmdClipboard"));
    m_diza->setObjectName(QStringLiteral("chkDiza"));
    m_gray16->setObjectName(QStringLiteral("chkGray16"));
    m_delete->setObjectName(QStringLiteral("cmdDelete"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Only OK is the default button, so Enter triggers OK even when another button has focus.
    for (QPushButton* b : {m_add, m_clip, m_delete, m_cancel}) b->setAutoDefault(false);
    m_ok->setDefault(true);

    // The folders: a tree of the file system (Linux has no drives to choose).
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // The model reads folders in the background from the root onward, so rows for the start folder
    // may not exist yet when setFolder first runs.
    m_dirModel->setRootPath(QDir::rootPath());
    m_dirs->setModel(m_dirModel);
    // Only the name column is shown; size, type and date are hidden.
    for (int c = 1; c < m_dirModel->columnCount(); ++c) m_dirs->hideColumn(c);
    m_dirs->header()->hide();
    m_dirs->setFixedSize(220, 160);
    m_files->setFixedSize(220, 130);
    m_path->setFixedWidth(220);
    // The path text can be selected with the mouse so it can be copied.
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setWordWrap(true);
    m_preview->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray;"));

    // The tree fills as the file system model reads folders: keep the current folder
    // in view as its parents arrive.
    // Rows arrive folder by folder and are sorted later, which moves them: each change
    // brings the folder back into view once the view has laid the rows out.
    auto* follow = new QTimer(this);
    // A zero-interval single-shot timer: each signal in a burst restarts it, so showFolderInTree
    // runs once, after control returns to the event loop and the view has handled the model
    // changes.
    follow->setSingleShot(true);
    follow->setInterval(0);
    connect(follow, &QTimer::timeout, this, &frmImagePalet::showFolderInTree);
    const auto followSoon = [this, follow] {
        // Once the user has handled the tree (m_followFolder false), model updates no longer move
        // it.
        if (m_followFolder) follow->start();
    };
    connect(m_dirModel, &QFileSystemModel::directoryLoaded, this, followSoon);
    connect(m_dirModel, &QAbstractItemModel::layoutChanged, this, followSoon);
    connect(m_dirModel, &QAbstractItemModel::rowsInserted, this, followSoon);
    // Clicks arrive at the viewport, scrollbar drags and wheel turns at the scrollbar, and keys at
    // the tree itself, so all three are watched.
    m_dirs->viewport()->installEventFilter(this);
    m_dirs->verticalScrollBar()->installEventFilter(this);
    m_dirs->installEventFilter(this);
    // Picking a folder in the tree relists its files. setFolder returns early for the folder it
    // already shows, which ends the round trip when setFolder itself sets the tree's current
    // index.
    connect(m_dirs->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid()) setFolder(m_dirModel->filePath(index));
            });
    // Moving to a file previews it.
    connect(m_files, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { fileChosen(item); });
    // A double-click imports the file straight into the selected slot, as the add button does.
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item) AddFile(QDir(m_folder).filePath(item->text()));
    });
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_files->currentItem()) AddFile(QDir(m_folder).filePath(item->text()));
    });
    connect(m_clip, &QPushButton::clicked, this, [this] { AddClipboard(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Accept(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A new thumbnail selection refreshes the number and size labels.
    connect(m_thumbs, &ucPictureThumbs::SelectedChanged, this, [this] { showSelected(); });

    // 16 grey levels instead of 4 is a choice only on a four-level panel.
    m_gray16->setVisible(Mono4Mode);

    auto* left = new QVBoxLayout;
    left->addWidget(m_dirs);
    left->addWidget(m_path);
    left->addWidget(m_files);
    auto* previewBox = new QGroupBox(QStringLiteral("プレビュー"), this);
    (new QVBoxLayout(previewBox))->addWidget(m_preview, 0, Qt::AlignCenter);
    left->addWidget(previewBox);
    left->addStretch(1);

    auto* numbers = new QVBoxLayout;
    numbers->addWidget(m_no);
    numbers->addWidget(m_height);
    numbers->addWidget(m_width);
    numbers->addSpacing(12);
    numbers->addWidget(m_add);
    numbers->addWidget(m_clip);
    numbers->addWidget(m_diza);
    numbers->addWidget(m_gray16);
    numbers->addSpacing(12);
    numbers->addWidget(m_delete);
    numbers->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    numbers->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(left);
    layout->addWidget(m_thumbs, 0, Qt::AlignTop);
    layout->addLayout(numbers);

    m_thumbs->setPictures(&m_doc.vzImageList);
    const QString start = m_doc.BmpLibPath;
    // Opens in the remembered BmpLibPath when that is still an existing folder, otherwise in the
    // process's current directory.
    setFolder(!start.isEmpty() && QFileInfo(start).isDir() ? start : QDir::currentPath());
    // Fills the labels for the slot selected at start.
    showSelected();
}

frmImagePalet::~frmImagePalet() = default;

void frmImagePalet::showFolderInTree() {
    // The index stays invalid until the model has loaded this path; the next model signal tries
    // again.
    const QModelIndex index = m_dirModel->index(m_folder);
    if (!index.isValid()) return;
    // Every ancestor is expanded so the folder's row can be seen.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) m_dirs->expand(p);
    // Setting the current index only when it differs avoids a redundant currentChanged.
    if (m_dirs->currentIndex() != index) m_dirs->setCurrentIndex(index);
    m_dirs->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

bool frmImagePalet::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    // Any press, wheel turn or key stops the following for the rest of this dialog's life. The
    // event itself is passed on unchanged.
    case QEvent::KeyPress: m_followFolder = false; break;
    default: break;
    }
    return QDialog::eventFilter(watched, e);
}

int frmImagePalet::selectedIndex() const { return m_thumbs->selected(); }

void frmImagePalet::setSelectedIndex(int index) {
    m_thumbs->setSelected(index);
    // The labels are refreshed here directly, after the thumbnails take the new selection.
    showSelected();
}

void frmImagePalet::setFolder(const QString& path) {
    // absolutePath puts relative paths into the same form as the stored folder before comparing.
    // Returning on an equal folder stops the tree loop and avoids relisting the files.
    const QString folder = QDir(path).absolutePath();
    if (folder == m_folder) return;
    m_folder = folder;
    m_path->setText(QDir::toNativeSeparators(folder));
    const QModelIndex index = m_dirModel->index(folder);
    // The tree is synchronised only if the model already knows the folder; otherwise the follow
    // timer selects it once the folder loads.
    if (index.isValid() && m_dirs->currentIndex() != index) {
        m_dirs->setCurrentIndex(index);
        m_dirs->scrollTo(index);
    }
    m_files->clear();
    QDir dir(folder);
    dir.setNameFilters(kPatterns);
    // Only readable files are listed, and the name patterns match without regard to case because
    // the filter lacks QDir::CaseSensitive.
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    m_files->addItems(dir.entryList());
    // No file of the new list is chosen yet, so the preview is emptied.
    m_preview->clear();
}

void frmImagePalet::fileChosen(QListWidgetItem* item) {
    m_preview->clear();
    if (!item) return;
    // Read as the import reads it: what it cannot take is said here at once, not only
    // when the picture is added.
    QString why;
    const QImage image = CVzPicture::ReadFile(QDir(m_folder).filePath(item->text()), &why);
    if (image.isNull()) {
        // Shows the reason the reader gave, or a generic text when it gave none.
        m_preview->setText(why.isEmpty() ? tr("画像を表示できません") : why);
        return;
    }
    QImage shown = image;
    // For example, 640×480 becomes 160×120 and 400×100 becomes 160×40, while a 100×50 image is
    // shown unscaled.
    if (image.width() > kPreviewWidth || image.height() > kPreviewHeight)
        shown = image.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_preview->setPixmap(QPixmap::fromImage(shown));
}

void frmImagePalet::showSelected() {
    const int index = selectedIndex();
    const CVzPicture* pic = m_doc.vzImageList.getPicture(index);
    // A slot counts as filled only when it holds a picture that is not empty; otherwise the size
    // labels show nothing after the "=".
    const bool filled = pic && !pic->IsEmpty();
    m_no->setText(QStringLiteral("NO.　=　") + QString::number(index));
    m_height->setText(QStringLiteral("高さ　=　") + (filled ? QString::number(pic->height()) : QString()));
    m_width->setText(QStringLiteral("幅　　=　") + (filled ? QString::number(pic->width()) : QString()));
    // Repaints the thumbnails so that imports and deletions show at once.
    m_thumbs->area()->update();
}

// Whether an object other than the one being edited shows the picture in the slot. A
// property dialog edits a copy of an image on the page: that image is the one edited.
bool frmImagePalet::isUsed(int index) const {
    const CVzObject* edited = m_image;
    if (m_image && m_doc.PropertySource()) edited = m_doc.PropertySource();
    return m_doc.IsUsedBitmap(index, edited);
}

bool frmImagePalet::importPicture(const QString& source, const QString& shownName, const QImage* image) {
    const int index = selectedIndex();
    // Overwriting a slot that another object shows needs a Yes; any other answer cancels the
    // import.
    if (isUsed(index) &&
        m_doc.Ui().Question(QStringLiteral("このピクチャは、ほかのオブジェクトも参照しています\n上書きしますか？")) !=
            CVzUi::Answer::Yes)
        return false;
    auto picture = std::make_unique<CVzPicture>();
    // The new picture's colour mode follows the document's KSVTYPE.
    picture->setColormode(CVzPictures::NewPictureMode(m_doc.KSVTYPE));
    const short diza = m_diza->isChecked() ? 1 : 0;
    // "16階調で取り込む": the import sees a sixteen-level panel for this one picture.
    const bool mono4 = Mono4Mode;
    if (!m_gray16->isHidden() && m_gray16->isChecked()) Mono4Mode = false;
    QString error;
    // A clipboard image is converted from memory and a file is converted from its path, both
    // against the document's width and height and with the dither choice.
    const bool ok = image ? picture->SetImage(*image, m_doc.DocWidth(), m_doc.DocHeight(), diza, &error)
                          : picture->SetPicture(source, m_doc.DocWidth(), m_doc.DocHeight(), diza, &error);
    // The global is restored before the result is examined, so it is back on failure as well as on
    // success.
    Mono4Mode = mono4;
    if (!ok) {
        QString text = shownName + QStringLiteral(" を取り込めません");
        if (!error.isEmpty()) text += QLatin1Char('\n') + error;
        m_doc.Ui().Message(text);
        return false;
    }
    // The list takes ownership of the new picture, replacing whatever the slot held.
    m_doc.vzImageList.SetPicture(index, std::move(picture));
    m_doc.MemChanged();
    // The selection moves to the next slot so that repeated imports fill consecutive slots. From
    // slot Max it stays at Max and says that the list is full.
    if (index + 1 > CVzPictures::Max) {
        m_doc.Ui().Message(QStringLiteral("ビットマップがいっぱいです"));
        setSelectedIndex(CVzPictures::Max);
    } else {
        setSelectedIndex(index + 1);
    }
    return true;
}

bool frmImagePalet::AddFile(const QString& path) {
    return importPicture(path, QFileInfo(path).fileName(), nullptr);
}

bool frmImagePalet::AddClipboard() {
    QImage image;
    // When there is no clipboard, the image stays null and is passed on as it is.
    if (const QClipboard* clipboard = QGuiApplication::clipboard()) image = clipboard->image();
    // The shown name appears in the failure message.
    return importPicture(QStringLiteral("ClipBoard"), QStringLiteral("クリップボード"), &image);
}

bool frmImagePalet::DeleteSelected() {
    const int index = selectedIndex();
    // A slot that another object shows cannot be emptied.
    if (isUsed(index)) {
        m_doc.Ui().Message(QStringLiteral("このピクチャは、使用中です削除できません"));
        return false;
    }
    // Deleting an empty slot changes nothing and still counts as success.
    if (m_doc.vzImageList.getPicture(index)) {
        m_doc.vzImageList.ErasePicture(index);
        m_doc.MemChanged();
    }
    showSelected();
    return true;
}

bool frmImagePalet::Accept() {
    // The folder is remembered even when OK is then refused.
    m_doc.BmpLibPath = m_folder;
    const int index = selectedIndex();
    const CVzPicture* pic = m_doc.vzImageList.getPicture(index);
    // On an empty slot, OK is refused with a message unless the dialog is in chooser mode, where
    // it closes with -1.
    if (!pic || pic->IsEmpty()) {
        if (!m_chooser) {
            m_doc.Ui().Message(QStringLiteral("有効なピクチャが選択されていません"));
            return false;
        }
        m_result = -1;
    } else {
        m_result = index;
    }
    accept();
    return true;
}

bool frmImagePalet::runModal() {
    CentreOnScreen(*this);
    return exec() == QDialog::Accepted;
}

bool frmImagePalet::showform(CVzImage& image, QWidget* parent) {
    CVzDoc* doc = image.Parent();
    if (!doc) return false;
    // The dialog works on the image's document and starts at the image's current picture number.
    frmImagePalet dlg(*doc, parent);
    dlg.setEditImage(&image);
    dlg.setSelectedIndex(image.Index);
    if (!dlg.runModal()) return false;
    // Chooser mode is off here, so an accepted dialog always returns a filled slot; after cancel
    // the Index is left as it was.
    image.Index = dlg.result();
    return true;
}

// A negative index starts the selection at slot 0, but cancel returns the index as passed: -1
// stays -1.
int frmImagePalet::GetBmpIndex(CVzDoc& doc, int index, QWidget* parent) {
    frmImagePalet dlg(doc, parent);
    dlg.setChooserMode(true);
    dlg.setSelectedIndex(index < 0 ? 0 : index);
    if (!dlg.runModal()) return index;
    return dlg.result();
}
