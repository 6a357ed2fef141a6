// Two versions of a project compared: fixtures that differ by one edit each (made on the
// file's bytes or through the document and saved), the report's lines, projects that
// are the same, and the marked page of a moved box.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/Cp932.h"
#include "export/ProjectDiff.h"
#include "media/CVzPicture.h"

#include "BenchProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

QString dataPath(const QString& name) { return QStringLiteral(VIZMO_TEST_DATA "/") + name; }

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList report(const ProjectDiff::Result& r) {
    QStringList lines;
    for (const ProjectDiff::Change& c : r.changes) lines << c.Text();
    return lines;
}

class ProjectDiffTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The fixture with one edit of its bytes: `from` (CP932 of the given text) replaced
    // by `to`, which must occur once.
    QString edited(const char* fixture, const QString& from, const QString& to) {
        QByteArray bytes = fileBytes(dataPath(QLatin1String(fixture)));
        const QByteArray a = Cp932::Encode(from);
        EXPECT_EQ(bytes.count(a), 1) << from.toStdString();
        bytes.replace(a, Cp932::Encode(to));
        return write(bytes);
    }
    // The fixture loaded, changed through the document and saved.
    QString edited(const char* fixture, const std::function<void(CVzDoc&)>& edit) {
        CVzDoc doc;
        doc.LoadevzFile(dataPath(QLatin1String(fixture)));
        edit(doc);
        const QString path = dir.filePath(QStringLiteral("edited%1.evz").arg(++count));
        doc.SaveEvzFile(path);
        return path;
    }
    QString write(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("edited%1.evz").arg(++count));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    ProjectDiff::Result compare(const QString& a, const QString& b) {
        docA = std::make_unique<CVzDoc>();
        docB = std::make_unique<CVzDoc>();
        docA->LoadevzFile(a);
        docB->LoadevzFile(b);
        return ProjectDiff::Compare(*docA, *docB);
    }

    QTemporaryDir dir;
    int count = 0;
    std::unique_ptr<CVzDoc> docA, docB;
};

} // namespace

// Each pair differs by one edit; the report names exactly it.
TEST_F(ProjectDiffTest, OneEditGivesOneLine) {
    struct Case {
        const char* fixture;
        QString b;
        QStringList expected;
    };
    const QString widgets = QStringLiteral("widgets_project.evz");
    const QByteArray w = fileBytes(dataPath(widgets));
    const qsizetype sw3 = w.indexOf("SW\r\n170");
    const QByteArray withoutSw3 = w.left(sw3) + w.mid(w.indexOf("LAMP\r\n", sw3));
    const Case cases[] = {
        {"widgets_project.evz", edited("widgets_project.evz", QStringLiteral("34,22,0,-1,0,0,押す"),
                                       QStringLiteral("34,22,0,-1,0,0,引く")),
         {QStringLiteral("page 1: SW SW1 changed: line 4 field 7 \"押す\" → \"引く\"")}},
        {"boxes_project.evz", edited("boxes_project.evz", QStringLiteral("RECT\r\n10,20,100,50,"),
                                     QStringLiteral("RECT\r\n40,30,100,50,")),
         {QStringLiteral("page 1: RECT (10,20) moved: position (10,20) → (40,30)")}},
        {"widgets_project.evz", write(withoutSw3), {QStringLiteral("page 1: SW SW3 removed: (170,10 60x40)")}},
        {"boxes_project.evz",
         edited("boxes_project.evz",
                [](CVzDoc& doc) {
                    ASSERT_EQ(doc.GetPage(10), nullptr);
                    auto page = std::make_unique<CVzPageCollection>();
                    page->title = QStringLiteral("追加");
                    doc.SetPage(10, std::move(page));
                }),
         {QStringLiteral("page 10 added: title \"追加\"")}},
        {"boxes_project.evz",
         edited("boxes_project.evz", [](CVzDoc& doc) { doc.vzCounterMEM.GetItem(1)->setName(QStringLiteral("湿度2")); }),
         {QStringLiteral("memory MS001 changed: name \"湿度\" → \"湿度2\"")}},
        {"pictures_project.evz",
         edited("pictures_project.evz",
                [](CVzDoc& doc) {
                    auto picture = std::make_unique<CVzPicture>();
                    QImage red(12, 8, QImage::Format_RGB32);
                    red.fill(Qt::red);
                    ASSERT_TRUE(picture->SetImage(red, 0, 0, 0));
                    picture->setColormode(doc.vzImageList.getPicture(0)->Colormode());
                    doc.vzImageList.SetPicture(0, std::move(picture));
                }),
         {QStringLiteral("picture 0 replaced: size %1 → 12x8")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b.toStdString());
        const ProjectDiff::Result r = compare(dataPath(QLatin1String(c.fixture)), c.b);
        QStringList expected = c.expected;
        if (expected.first().startsWith(QLatin1String("picture"))) {
            const CVzPicture* p = docA->vzImageList.getPicture(0);
            expected.first() = expected.first().arg(QStringLiteral("%1x%2").arg(p->width()).arg(p->height()));
        }
        EXPECT_EQ(report(r), expected);
        EXPECT_FALSE(r.Same());
    }
}

// A switch moved keeps its name: it is "moved" with its label, not removed and added.
TEST_F(ProjectDiffTest, AMovedSwitchIsMovedWithItsLabel) {
    const QString b = edited("widgets_project.evz", [](CVzDoc& doc) {
        CVzObject& sw = *doc.GetPage(1)->PageDATA.front();
        sw.MoveSet(30, 5);
    });
    const ProjectDiff::Result r = compare(dataPath(QStringLiteral("widgets_project.evz")), b);
    EXPECT_EQ(report(r), QStringList{QStringLiteral("page 1: SW SW1 moved: position (10,10) → (40,15)")});
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0].indexA, 0);
    EXPECT_EQ(r.changes[0].indexB, 0);
}

// Every fixture is the same as itself, and as itself saved again.
TEST_F(ProjectDiffTest, SameProjectsHaveNoChanges) {
    for (const QString& name : QDir(QStringLiteral(VIZMO_TEST_DATA)).entryList({QStringLiteral("*.evz")})) {
        SCOPED_TRACE(name.toStdString());
        CVzDoc doc;
        try {
            doc.LoadevzFile(dataPath(name));
        } catch (...) {
            continue;  // fixtures of broken files
        }
        const QString resaved = dir.filePath(name);
        doc.SaveEvzFile(resaved);
        const ProjectDiff::Result self = compare(dataPath(name), dataPath(name));
        EXPECT_TRUE(self.Same()) << report(self).join(QLatin1Char('\n')).toStdString();
        const ProjectDiff::Result again = compare(dataPath(name), resaved);
        EXPECT_TRUE(again.Same()) << report(again).join(QLatin1Char('\n')).toStdString();
    }
}

// The page of a moved box: B's page with the box's old place outlined in red and its
// new place in green, just outside each box.
TEST_F(ProjectDiffTest, TheMarkedPageOfAMovedBoxHasBothOutlines) {
    const QString b = edited("boxes_project.evz", QStringLiteral("RECT\r\n10,20,100,50,"), QStringLiteral("RECT\r\n40,30,100,50,"));
    const ProjectDiff::Result r = compare(dataPath(QStringLiteral("boxes_project.evz")), b);
    EXPECT_EQ(r.ChangedPages(), QList<int>{1});
    const QImage marked = ProjectDiff::MarkedPage(*docB, 1, r);
    const QImage plain = docB->PageImage(1).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(marked.size(), plain.size());
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 200, 0);
    // Old place (10,20 100x50): outline on x = 9 and x = 110, y = 19 and y = 70.
    for (const QPoint p : {QPoint(9, 40), QPoint(110, 40), QPoint(50, 19), QPoint(50, 70)})
        EXPECT_EQ(marked.pixel(p), red) << p.x() << "," << p.y();
    // New place (40,30 100x50).
    for (const QPoint p : {QPoint(39, 60), QPoint(140, 60), QPoint(120, 29), QPoint(120, 80)})
        EXPECT_EQ(marked.pixel(p), green) << p.x() << "," << p.y();
    // Inside the box, the page is drawn as it is.
    EXPECT_EQ(marked.pixel(60, 50), plain.pixel(60, 50));
}

// The benchmark project (255 pages, 51,000 boxes) against a copy with every hundredth
// object moved: each moved box is found as moved, and the comparison takes well under a
// second (the bound only catches a comparison gone quadratic).
TEST(ProjectDiffFigure, OnePercentMovedOfTheLargeProject) {
    CVzDoc a, b;
    BenchProject::Fill(a);
    BenchProject::Fill(b);
    int k = 0, moved = 0;
    for (int n = 1; n <= CVzDoc::MaxPage; ++n)
        if (CVzPageCollection* page = b.GetPage(n))
            for (auto& obj : page->PageDATA)
                if (++k % 100 == 0) {
                    obj->MoveSet(3, 2);
                    ++moved;
                }
    QElapsedTimer timer;
    timer.start();
    const ProjectDiff::Result r = ProjectDiff::Compare(a, b);
    const qint64 ms = timer.elapsed();
    std::printf("[ figure   ] compare of %d objects, %d moved: %lld ms\n", k, moved, static_cast<long long>(ms));
    ASSERT_EQ(r.changes.size(), size_t(moved));
    for (const ProjectDiff::Change& c : r.changes) ASSERT_EQ(c.what, QStringLiteral("moved")) << c.Text().toStdString();
    EXPECT_LT(ms, 10000);
}
