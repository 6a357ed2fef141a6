#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "media/CVzPictures.h"
#include "shapes/CVzImage.h"
#include "ui/UiTestSupport.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmImagePalet.h"
#include "ui/dialogs/ucPictureThumbs.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <gtest/gtest.h>

namespace {

// A picture with a smooth gradient, so that dithering shows.
QImage gradient(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 100));
    return img;
}

class ImagePalet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        doc.SetUi(&ui);
        doc.SetKsvType(1);
        Mono4Mode = false;  // the program starts with it on; most cases want a colour panel
        ASSERT_TRUE(gradient(20, 10).save(dir.filePath(QStringLiteral("red.png"))));
        QFile bad(dir.filePath(QStringLiteral("bad.png")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        dlg = std::make_unique<frmImagePalet>(doc);
        dlg->setFolder(dir.path());
    }
    void TearDown() override { Mono4Mode = false; }

    QListWidgetItem* file(const QString& name) {
        const auto found = dlg->File1()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    void clickFile(const QString& name) {
        QListWidgetItem* item = file(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QTest::mouseClick(dlg->File1()->viewport(), Qt::LeftButton, {},
                          dlg->File1()->visualItemRect(item).center());
    }
    const CVzPicture* slot(int i) { return doc.vzImageList.getPicture(i); }
    void fill(int i) {
        auto pic = std::make_unique<CVzPicture>();
        ASSERT_TRUE(pic->SetImage(gradient(8, 4), 0, 0, 0));
        doc.vzImageList.SetPicture(i, std::move(pic));
    }
    // An image object on the current page that shows picture index.
    void placeImage(int index) {
        auto image = std::make_unique<CVzImage>();
        image->setParent(&doc);
        image->Index = index;
        doc.GetCurrentPageCol().push_back(std::move(image));
    }

    QTemporaryDir dir;
    CVzDoc doc;
    ScriptedUi ui;
    std::unique_ptr<frmImagePalet> dlg;
};

TEST_F(ImagePalet, AddsAFileIntoTheSelectedSlotAndMovesOn) {
    EXPECT_TRUE(file(QStringLiteral("red.png")));
    clickFile(QStringLiteral("red.png"));
    EXPECT_FALSE(dlg->picPreview()->pixmap().isNull());
    QTest::mouseClick(dlg->cmdAdd(), Qt::LeftButton);
    ASSERT_TRUE(slot(0));
    EXPECT_EQ(slot(0)->width(), 20);
    EXPECT_EQ(slot(0)->height(), 10);
    EXPECT_EQ(slot(0)->Colormode(), CVzPicture::Colors256);
    EXPECT_EQ(dlg->selectedIndex(), 1);
    EXPECT_EQ(dlg->lblNo()->text(), QStringLiteral("NO.　=　1"));
    // A double click in the file list adds too.
    QListWidgetItem* item = file(QStringLiteral("red.png"));
    QTest::mouseDClick(dlg->File1()->viewport(), Qt::LeftButton, {}, dlg->File1()->visualItemRect(item).center());
    EXPECT_TRUE(slot(1));
    EXPECT_EQ(dlg->selectedIndex(), 2);
    dlg->setSelectedIndex(0);
    EXPECT_EQ(dlg->lblHeight()->text(), QStringLiteral("高さ　=　10"));
    EXPECT_EQ(dlg->lblWidth()->text(), QStringLiteral("幅　　=　20"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

// A PNG whose header claims w x h (the dots are never there).
void writeForgedPng(const QString& path, quint32 w, quint32 h) {
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(gradient(2, 2).save(&buf, "PNG"));
    }
    // The IHDR chunk starts at 8: length, "IHDR", width, height, ..., CRC over type and data.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(w >> (24 - 8 * i));
        png[20 + i] = char(h >> (24 - 8 * i));
    }
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= quint8(png[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
}

// The preview says at once why it shows nothing: a file that is no picture, a picture
// too large to take.
TEST_F(ImagePalet, ThePreviewSaysWhyItShowsNothing) {
    writeForgedPng(dir.filePath(QStringLiteral("huge.png")), 10000, 10000);
    dlg->setFolder(QDir::rootPath());
    dlg->setFolder(dir.path());
    const struct { const char* file; const char* why; } cases[] = {
        {"bad.png", "bad.png: 画像として読み込めません"},
        {"huge.png", "huge.png: 画像が大きすぎます (10000 x 10000)"},
    };
    for (const auto& c : cases) {
        clickFile(QString::fromLatin1(c.file));
        EXPECT_TRUE(dlg->picPreview()->pixmap().isNull()) << c.file;
        EXPECT_TRUE(dlg->picPreview()->text().startsWith(QString::fromUtf8(c.why)))
            << dlg->picPreview()->text().toStdString();
    }
    clickFile(QStringLiteral("red.png"));
    EXPECT_TRUE(dlg->picPreview()->text().isEmpty());
    EXPECT_FALSE(dlg->picPreview()->pixmap().isNull());
}

TEST_F(ImagePalet, AFileThatDoesNotImportIsNamedAndChangesNothing) {
    dlg->setSelectedIndex(4);
    clickFile(QStringLiteral("bad.png"));
    QTest::mouseClick(dlg->cmdAdd(), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.front().contains(QStringLiteral("bad.png")));
    EXPECT_FALSE(slot(4));
    EXPECT_EQ(dlg->selectedIndex(), 4);
}

TEST_F(ImagePalet, TheLastSlotIsFilledAndTheSelectionStays) {
    dlg->setSelectedIndex(CVzPictures::Max);
    EXPECT_TRUE(dlg->AddFile(dir.filePath(QStringLiteral("red.png"))));
    EXPECT_TRUE(slot(CVzPictures::Max));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("ビットマップがいっぱいです")});
    EXPECT_EQ(dlg->selectedIndex(), CVzPictures::Max);
}

TEST_F(ImagePalet, APictureAnotherObjectShowsIsAskedForAndNotDeleted) {
    fill(2);
    placeImage(2);
    const CVzPicture* before = slot(2);
    dlg->setSelectedIndex(2);
    QTest::mouseClick(dlg->cmdDelete(), Qt::LeftButton);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("このピクチャは、使用中です削除できません")});
    EXPECT_EQ(slot(2), before);
    // Overwriting asks; No keeps the picture, Yes replaces it.
    ui.answers = {CVzUi::Answer::No, CVzUi::Answer::Yes};
    EXPECT_FALSE(dlg->AddFile(dir.filePath(QStringLiteral("red.png"))));
    EXPECT_EQ(slot(2)->width(), 8);
    EXPECT_EQ(dlg->selectedIndex(), 2);
    EXPECT_TRUE(dlg->AddFile(dir.filePath(QStringLiteral("red.png"))));
    EXPECT_EQ(slot(2)->width(), 20);
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(ui.questions.front(),
              QStringLiteral("このピクチャは、ほかのオブジェクトも参照しています\n上書きしますか？"));
    // A picture nothing shows is deleted.
    fill(5);
    dlg->setSelectedIndex(5);
    QTest::mouseClick(dlg->cmdDelete(), Qt::LeftButton);
    EXPECT_FALSE(slot(5));
}

TEST_F(ImagePalet, OkNeedsAPictureUnlessChoosingForASwitch) {
    dlg->setSelectedIndex(3);
    QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("有効なピクチャが選択されていません")});
    EXPECT_NE(dlg->result(), 3);
    EXPECT_EQ(doc.BmpLibPath, dlg->folder());
    EXPECT_EQ(dlg->QDialog::result(), QDialog::Rejected);
    // For a switch or lamp OK on an empty slot gives no picture.
    dlg->setChooserMode(true);
    QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->QDialog::result(), QDialog::Accepted);
    EXPECT_EQ(dlg->result(), -1);
}

TEST_F(ImagePalet, ThePropertyDialogOfAnImageSetsItsPicture) {
    fill(7);
    CVzImage image;
    image.setParent(&doc);
    image.Index = 7;
    uitest::whenModal<frmImagePalet>([](frmImagePalet& d) {
        EXPECT_EQ(d.selectedIndex(), 7);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(EditObjectProperties(nullptr, image));
    EXPECT_EQ(image.Index, 7);
    // A switch asks from -1: the list opens at 0; cancel keeps what it had.
    uitest::whenModal<frmImagePalet>([](frmImagePalet& d) {
        EXPECT_EQ(d.selectedIndex(), 0);
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(frmImagePalet::GetBmpIndex(doc, -1, nullptr), -1);
}

// Editing the image on the page through its property dialog: the image itself is not
// "another object" that shows its picture, so replacing that picture asks nothing.
TEST_F(ImagePalet, TheEditedImageIsNotAnotherUserOfItsPicture) {
    struct DialogUi : ScriptedUi {
        bool EditProperties(CVzObject& o) override { return EditObjectProperties(nullptr, o); }
    } dialogs;
    doc.SetUi(&dialogs);
    fill(2);
    placeImage(2);
    doc.SetIsChanged(false);
    doc.SelectObject(doc.GetCurrentPageCol().back().get());
    const QString red = dir.filePath(QStringLiteral("red.png"));
    uitest::whenModal<frmImagePalet>([&](frmImagePalet& d) {
        EXPECT_EQ(d.selectedIndex(), 2);
        EXPECT_TRUE(d.AddFile(red));
        d.setSelectedIndex(2);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    // The image keeps its number: the object itself did not change, so no undo step;
    // the registered picture is the project's change.
    EXPECT_FALSE(doc.SetProperty());
    EXPECT_EQ(doc.BufferCount(), 0);
    EXPECT_TRUE(doc.IsChanged());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(slot(2)->width(), 20);
    EXPECT_EQ(doc.PropertySource(), nullptr);
}

TEST_F(ImagePalet, AddsTheClipboardsImage) {
    QGuiApplication::clipboard()->setImage(gradient(30, 12));
    dlg->setSelectedIndex(9);
    QTest::mouseClick(dlg->cmdClipboard(), Qt::LeftButton);
    ASSERT_TRUE(slot(9));
    EXPECT_EQ(slot(9)->width(), 30);
    EXPECT_EQ(slot(9)->height(), 12);
    QGuiApplication::clipboard()->clear();
}

TEST_F(ImagePalet, DitheringAndSixteenLevelsChangeTheStoredPicture) {
    const QString path = dir.filePath(QStringLiteral("red.png"));
    EXPECT_TRUE(dlg->AddFile(path));
    dlg->chkDiza()->setChecked(true);
    EXPECT_TRUE(dlg->AddFile(path));
    EXPECT_EQ(slot(0)->isDiza(), 0);
    EXPECT_EQ(slot(1)->isDiza(), 1);
    EXPECT_NE(slot(0)->displayPixels(), slot(1)->displayPixels());

    // On a four-level grey panel the choice of 16 levels is offered and used.
    doc.SetKsvType(5);
    Mono4Mode = true;
    frmImagePalet grey(doc);
    EXPECT_FALSE(grey.chkGray16()->isHidden());
    EXPECT_TRUE(dlg->chkGray16()->isHidden());
    grey.setSelectedIndex(10);
    EXPECT_TRUE(grey.AddFile(path));
    grey.chkGray16()->setChecked(true);
    EXPECT_TRUE(grey.AddFile(path));
    EXPECT_TRUE(slot(10)->isMono4());
    EXPECT_FALSE(slot(11)->isMono4());
    EXPECT_TRUE(Mono4Mode);
}

TEST_F(ImagePalet, ThumbnailClicksHitCellsOnly) {
    ucPictureThumbs* t = dlg->thumbs();
    struct Case { QPoint at; int index; };
    const Case cases[] = {
        {{10, 10}, 0},  {{74, 54}, 0},  {{75, 30}, -1}, {{85, 30}, 1},   {{9, 30}, -1},
        {{20, 55}, -1}, {{20, 65}, 3},  {{160, 65}, 5}, {{230, 30}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(t->indexAt(c.at), c.index) << c.at.x() << "," << c.at.y();
    // A click in a cell selects it; a click in a gap leaves the selection.
    QTest::mouseClick(t->area(), Qt::LeftButton, {}, QPoint(160, 65));
    EXPECT_EQ(dlg->selectedIndex(), 5);
    QTest::mouseClick(t->area(), Qt::LeftButton, {}, QPoint(80, 65));
    EXPECT_EQ(dlg->selectedIndex(), 5);
    // The selection is framed in red.
    const QImage shot = t->area()->grab().toImage();
    const QRect cell = t->cellRect(5);
    EXPECT_EQ(QColor(shot.pixel(cell.left(), cell.center().y())), QColor(Qt::red));
    // Scrolled down a row, the first cell is slot 3.
    t->scrollBar()->setValue(1);
    EXPECT_EQ(t->indexAt(QPoint(10, 10)), 3);
    QTest::mouseClick(t->area(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(dlg->selectedIndex(), 3);
}

TEST(BuiltinPictures, AreReachableAsResources) {
    for (int n = 101; n <= 110; ++n) EXPECT_FALSE(QImage(QStringLiteral(":/pictures/RES%1.png").arg(n)).isNull()) << n;
    CVzPicture icon;
    EXPECT_TRUE(icon.SetPicture(QStringLiteral("RES103"), 0, 0, 0));
    EXPECT_EQ(icon.width(), 32);
}

TEST(ImageTool, PlacesTheChosenPictureWithAClick) {
    ScriptedUi ui;
    frmVizmo w(&ui);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    CVzDoc& doc = *w.GetVzDoc();
    auto pic = std::make_unique<CVzPicture>();
    ASSERT_TRUE(pic->SetImage(gradient(40, 20), 0, 0, 0));
    doc.vzImageList.SetPicture(0, std::move(pic));
    auto move = [&](double x, double y) {
        const QPoint at = w.CanvasPixel(x, y);
        QMouseEvent e(QEvent::MouseMove, at, w.canvas()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(w.canvas(), &e);
    };
    auto place = [&](double x, double y) {
        w.action(QStringLiteral("tool:BITMAP"))->trigger();
        EXPECT_EQ(w.ToolState(), 1);
        for (int i = 0; i < 3; ++i) move(x - 5 + i * 5, y);
        QTest::mouseRelease(w.canvas(), Qt::LeftButton, {}, w.CanvasPixel(x, y));
        EXPECT_EQ(w.ToolState(), 0);
    };
    place(60, 50);
    ObjectList& objects = doc.GetCurrentPageCol();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.back()->VzType(), QStringLiteral("IMAGE"));
    EXPECT_EQ(objects.back()->left(), 60);
    EXPECT_EQ(objects.back()->top(), 50);
    EXPECT_EQ(objects.back()->width(), 40);
    // Near the right edge it keeps inside the page.
    place(doc.DocWidth() - 10, 50);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects.back()->left(), doc.DocWidth() - 40);
    // Cancelled in its dialog, nothing is armed.
    ui.acceptProperties = false;
    w.action(QStringLiteral("tool:BITMAP"))->trigger();
    EXPECT_EQ(w.ToolState(), 0);
}

} // namespace

// The folder tree opens on the remembered folder, as the file list does, and keeps it
// in view while the folders around it are read and sorted (here 40 of them come first).
TEST(ImagePaletFolder, TheTreeShowsTheRememberedFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/a%1").arg(i, 2, 10, QLatin1Char('0'))));
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    doc.BmpLibPath = dir.filePath(QStringLiteral("a/b"));
    frmImagePalet dlg(doc);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* tree = dlg.findChild<QTreeView*>(QStringLiteral("Dir1"));
    ASSERT_NE(tree, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    const QString want = QDir(doc.BmpLibPath).absolutePath();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->filePath(tree->currentIndex()) == want; }, 3000))
        << model->filePath(tree->currentIndex()).toStdString();
    EXPECT_EQ(dlg.folder(), want);
    // Open down to it and in view.
    const auto inView = [&] {
        const QModelIndex current = tree->currentIndex();
        for (QModelIndex p = current.parent(); p.isValid(); p = p.parent())
            if (!tree->isExpanded(p)) return false;
        return tree->viewport()->rect().contains(tree->visualRect(current).center());
    };
    EXPECT_TRUE(QTest::qWaitFor(inView, 3000));
    QTest::qWait(300);  // the model sorts what it read a little later
    EXPECT_TRUE(inView());
}
