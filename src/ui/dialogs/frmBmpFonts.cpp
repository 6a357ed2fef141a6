/*
 * Runs the dialog that edits a bitmap font set. It works on its own CVzFontSet copy, m_set, and
 * shows a row of glyph buttons over a preview strip, two size counters and a File menu for .ibf
 * files. The size is set in two steps. While the set has no size, the counters and the decide
 * button are enabled. Once sized, only the modify button is enabled; after a confirmation it
 * resets the size to zero, which the question says discards the registered glyphs. Every glyph
 * button pops up one shared menu that imports a picture into that glyph. refresh resyncs the
 * controls and the preview after each change. OK is refused until PictureFull holds, and showform
 * copies the set back only after acceptance.
 */
#include "ui/dialogs/frmBmpFonts.h"

#include "core/UserFolders.h"
#include "ui/dialogs/DialogPlacement.h"
#include "core/CVzUi.h"
#include "ui/panels/ucNumberCounter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Width of one glyph column: its button and its cell of the preview strip.
constexpr int CellWidth = 64;
// This is the height of the preview strip under the buttons.
constexpr int CellHeight = 48;

// The character, an ideographic space and "登録", as the glyph buttons always read.
QString glyphCaption(int glyph) {
    return QStringLiteral("  ") + CVzFontSet::Character(glyph) + QStringLiteral("　  登録");
}

const QString kFontFilter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｫﾝﾄﾌｧｲﾙ(*.ibf)");

} // namespace

frmBmpFonts::frmBmpFonts(CVzUi& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_ui(ui),
      m_width(new ucNumberCounter(this)), m_height(new ucNumberCounter(this)),
      m_decide(new QPushButton(QStringLiteral("決定"), this)), m_modify(new QPushButton(QStringLiteral("修正"), this)),
      m_glyphMenu(new QMenu(this)), m_preview(new QLabel(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmBmpFonts"));
    setWindowTitle(QStringLiteral("ビットマップフォント登録"));
    setModal(true);

    // Both sizes run from 8 to 48 and start at 16.
    for (ucNumberCounter* c : {m_width, m_height}) {
        c->setMin(8);
        c->setMax(48);
        c->setCount(16);
    }
    m_width->setObjectName(QStringLiteral("txtWidth"));
    m_height->setObjectName(QStringLiteral("txtHeight"));
    m_decide->setObjectName(QStringLiteral("cmdDecide"));
    m_decide->setToolTip(QStringLiteral("ｻｲｽﾞを指定せずに画像登録を行なうと最初に登録した画像のｻｲｽﾞになります"));
    m_modify->setObjectName(QStringLiteral("cmdModify"));
    m_preview->setObjectName(QStringLiteral("picFonts"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default off, Enter in the dialog activates only OK.
    for (QPushButton* b : {m_decide, m_modify, m_cancel}) b->setAutoDefault(false);
    m_ok->setDefault(true);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_save = file->addAction(QStringLiteral("保存(&S)"));
    m_save->setObjectName(QStringLiteral("mnuSave"));
    m_open = file->addAction(QStringLiteral("読み込み(&O)"));
    m_open->setObjectName(QStringLiteral("mnuOpen"));

    m_glyphMenu->setObjectName(QStringLiteral("mnuGlyph"));
    QAction* fromClipboard = m_glyphMenu->addAction(QStringLiteral("クリップボードから追加"));
    fromClipboard->setObjectName(QStringLiteral("mnuClipboard"));
    QAction* fromFile = m_glyphMenu->addAction(QStringLiteral("ファイルから追加"));
    fromFile->setObjectName(QStringLiteral("mnuFromFile"));

    auto* sizeBox = new QGroupBox(QStringLiteral("サイズ"), this);
    auto* sizeLayout = new QHBoxLayout(sizeBox);
    sizeLayout->addWidget(new QLabel(QStringLiteral("幅"), sizeBox));
    sizeLayout->addWidget(m_width);
    sizeLayout->addSpacing(12);
    sizeLayout->addWidget(new QLabel(QStringLiteral("高さ"), sizeBox));
    sizeLayout->addWidget(m_height);
    sizeLayout->addSpacing(12);
    sizeLayout->addWidget(m_decide);
    sizeLayout->addWidget(m_modify);
    sizeLayout->addStretch(1);

    auto* glyphs = new QGridLayout;
    glyphs->setHorizontalSpacing(0);
    // Every cell as wide as the widest button caption needs, so that "登録" is never cut.
    int cellWidth = CellWidth;
    for (int i = 0; i < CVzFontSet::Glyphs; ++i)
        cellWidth = std::max(cellWidth, fontMetrics().horizontalAdvance(glyphCaption(i)) + 16);
    for (int i = 0; i < CVzFontSet::Glyphs; ++i) {
        auto* b = new QPushButton(glyphCaption(i), this);
        b->setObjectName(QStringLiteral("cmdFont%1").arg(i));
        b->setAutoDefault(false);
        b->setFixedWidth(cellWidth);
        glyphs->addWidget(b, 0, i);
        m_glyphButtons[static_cast<size_t>(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i, b] {
            // The menu is shared by all the buttons, so the glyph number is recorded here for the
            // menu actions to read when one is triggered.
            m_menuGlyph = i;
            // The menu opens just below the button's bottom-left corner.
            m_glyphMenu->popup(b->mapToGlobal(QPoint(0, b->height())));
        });
    }
    // The strip's width is the whole row of buttons, so it spans exactly beneath them.
    m_preview->setFixedSize(cellWidth * CVzFontSet::Glyphs, CellHeight);
    glyphs->addWidget(m_preview, 1, 0, 1, CVzFontSet::Glyphs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(sizeBox);
    layout->addLayout(glyphs);
    layout->addLayout(buttons);

    // The pickers are stored functions that the menu handlers call; an empty path from any of them
    // means nothing was chosen.
    chooseImageFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), GlyphFolder(),
                                            QStringLiteral("画像ﾌｧｲﾙ (*.bmp *.jpg *.jpeg *.png *.gif)"));
    };
    chooseOpenFile = [this] { return QFileDialog::getOpenFileName(this, QString(), startFolder(), kFontFilter); };
    chooseSaveFile = [this] {
        QFileDialog dialog(this, QString(), startFolder(), kFontFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("ibf"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked by SaveToFile
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                      : QString();
    };

    connect(m_decide, &QPushButton::clicked, this, &frmBmpFonts::decide);
    connect(m_modify, &QPushButton::clicked, this, &frmBmpFonts::modify);
    // The literal name "ClipBoard" is passed in place of a path. ImportGlyph remembers its folder
    // only if a file of that name exists.
    connect(fromClipboard, &QAction::triggered, this, [this] { ImportGlyph(m_menuGlyph, QStringLiteral("ClipBoard")); });
    connect(fromFile, &QAction::triggered, this, [this] {
        const QString path = chooseImageFile();
        if (!path.isEmpty()) ImportGlyph(m_menuGlyph, path);
    });
    connect(m_save, &QAction::triggered, this, [this] {
        const QString path = chooseSaveFile();
        if (!path.isEmpty()) SaveToFile(path);
    });
    connect(m_open, &QAction::triggered, this, [this] {
        const QString path = chooseOpenFile();
        if (!path.isEmpty()) LoadFromFile(path);
    });
    connect(m_ok, &QPushButton::clicked, this, &frmBmpFonts::tryAccept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // At first m_set has no size, so refresh enables the counters and the decide button.
    refresh();
}

void frmBmpFonts::setFontSet(const CVzFontSet& set, int setNo) {
    m_set = set;
    m_setNo = setNo;
    // refresh leaves the counters alone for an unsized set, so they are reset to 16 here, not left
    // at an earlier set's size.
    if (m_set.width() <= 0 || m_set.height() <= 0) {
        m_width->setCount(16);
        m_height->setCount(16);
    }
    refresh();
}

void frmBmpFonts::refresh() {
    const bool sized = m_set.width() > 0 && m_set.height() > 0;
    // A set counts as sized only when both its width and height are positive; this one flag drives
    // which controls are enabled.
    if (sized) {
        m_width->setCount(m_set.width());
        m_height->setCount(m_set.height());
    }
    m_width->setEnabled(!sized);
    m_height->setEnabled(!sized);
    m_decide->setEnabled(!sized);
    m_modify->setEnabled(sized);

    // The strip is rebuilt from scratch each time: a white pixmap of the preview's size, with
    // every glyph picture painted over it.
    QPixmap strip(m_preview->size());
    strip.fill(Qt::white);
    QPainter p(&strip);
    m_set.PaintAllPictures(p, 0, 0, 0, strip.width(), strip.height());
    // The painter is ended before the pixmap is handed to the label.
    p.end();
    m_preview->setPixmap(strip);
}

void frmBmpFonts::decide() {
    m_width->Commit();
    m_height->Commit();
    // The committed counter values become the set's size, and refresh then locks the counters.
    m_set.SetSize(m_width->Count(), m_height->Count());
    refresh();
}

void frmBmpFonts::modify() {
    const QString question = QStringLiteral("この操作を行なうと登録済みの\nビットマップフォントは消失します\nよろしいですか？");
    if (m_ui.QuestionWithTitle(question, QStringLiteral("フォントサイズの変更")) != CVzUi::Answer::Yes) return;
    // A size of 0 by 0 returns the set to the unsized state, which enables the counters again.
    m_set.SetSize(0, 0);
    refresh();
}

namespace {
QString& lastGlyphFolder() {
    // This is a function-local static, so the remembered folder is shared by every instance of the
    // dialog for the rest of the run.
    static QString folder;
    return folder;
}
} // namespace

QString frmBmpFonts::GlyphFolder() {
    const QString& last = lastGlyphFolder();
    // The dialog falls back to the current directory when no folder is remembered or the
    // remembered one no longer exists.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::currentPath();
}

bool frmBmpFonts::ImportGlyph(int num, const QString& fname) {
    // The folder is remembered even when the import below fails.
    if (const QFileInfo file(fname); file.isFile()) lastGlyphFolder() = file.absolutePath();
    QString why;
    if (!m_set.SetPicture(num, fname, &why)) {
        // An empty reason gives the short message; otherwise the reason goes on a second line.
        m_ui.Message(why.isEmpty() ? tr("取り込みに失敗しました") : tr("取り込みに失敗しました\n%1").arg(why));
        return false;
    }
    refresh();
    return true;
}

QString frmBmpFonts::startFolder() const {
    const QString folder = UserFolders::DataFolder();
    // mkpath creates the data folder if needed, so the file dialogs open in an existing folder.
    QDir().mkpath(folder);
    return folder;
}

bool frmBmpFonts::SaveToFile(const QString& path) {
    QString target = path;
    // Example: "fonts" becomes "fonts.ibf", while "fonts.bin" is kept as it is.
    if (QFileInfo(target).suffix().isEmpty()) target += QStringLiteral(".ibf");
    // Declining the overwrite question returns false without writing anything.
    if (QFileInfo::exists(target) &&
        m_ui.Question(QStringLiteral("同じﾌｧｲﾙが存在します。上書きしますか？")) != CVzUi::Answer::Yes)
        return false;
    return m_set.SaveIbf(target, m_ui);
}

bool frmBmpFonts::LoadFromFile(const QString& path) {
    const bool ok = m_set.LoadIbf(path, m_ui);
    // refresh runs whatever the result, so the controls show m_set as it stands after the load
    // attempt.
    refresh();
    return ok;
}

void frmBmpFonts::tryAccept() {
    // While any glyph lacks a picture the dialog stays open and reports the problem.
    if (!m_set.PictureFull()) {
        m_ui.Message(QStringLiteral("すべてのﾌｫﾝﾄを指定しないと登録することは出来ません"));
        return;
    }
    accept();
}

bool frmBmpFonts::showform(CVzFontSet& set, int setNo, CVzUi& ui, QWidget* parent) {
    frmBmpFonts dialog(ui, parent);
    dialog.setFontSet(set, setNo);
    // The dialog is placed by CentreOnScreen before it runs.
    CentreOnScreen(dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    set = dialog.fontSet();
    return true;
}
