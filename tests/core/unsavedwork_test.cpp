// Unsaved work has one owner: the project differs from what it was when last loaded or
// saved, whichever path changed it. Every part of the project counts, a change taken
// back counts as none, and what only a visit made (an empty page) is no change.
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "core/EvzError.h"
#include "core/VzGlobals.h"
#include "memory/CVzIoAction.h"
#include "shapes/CVzRect.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Poke {
    const char* what;
    std::function<void(CVzDoc&)> change;  // an edit that bypasses every editing member
    std::function<void(CVzDoc&)> back;    // takes it back
};

} // namespace

TEST(UnsavedWork, EveryPartOfTheProjectCountsAndAChangeTakenBackDoesNot) {
    const Poke pokes[] = {
        {"an object's colour", [](CVzDoc& d) { d.GetPage(1)->PageDATA[0]->setForeColor(0xff); },
         [](CVzDoc& d) { d.GetPage(1)->PageDATA[0]->setForeColor(0); }},
        {"the model", [](CVzDoc& d) { d.KSVTYPE = 2; }, [](CVzDoc& d) { d.KSVTYPE = 4; }},
        {"a maintenance value", [](CVzDoc& d) { d.Maintenance.BackLight = 3; },
         [](CVzDoc& d) { d.Maintenance.BackLight = 0; }},
        {"the maintenance upload", [](CVzDoc& d) { d.Maintenance.Enable = true; },
         [](CVzDoc& d) { d.Maintenance.Enable = false; }},
        {"a common I/O action", [](CVzDoc& d) { d.CommonIoActions.Add(std::make_unique<CVzIoAction>()); },
         [](CVzDoc& d) { d.CommonIoActions.IoActions.clear(); }},
        {"a text memory's name", [](CVzDoc& d) { d.vzTextMEM.GetItem(3)->setName(QStringLiteral("名前")); }, {}},
        {"a buffer's overflow flag", [](CVzDoc& d) { d.vzBufferMEM.setIsOverFlow(2, 0); },
         [](CVzDoc& d) { d.vzBufferMEM.setIsOverFlow(2, 1); }},
        {"a page's title", [](CVzDoc& d) { d.GetPage(1)->title = QStringLiteral("表紙"); },
         [](CVzDoc& d) { d.GetPage(1)->title = QStringLiteral("ページ1"); }},
        {"an empty page with a colour", [](CVzDoc& d) {
             d.changepage(7);
             d.GetPage(7)->BackColor.setRGBColor(0xff);
         },
         [](CVzDoc& d) { d.GetPage(7)->BackColor.setRGBColor(0xffffff); }},
    };
    for (const Poke& p : pokes) {
        SCOPED_TRACE(p.what);
        ResetVzGlobals();
        CVzDoc doc;
        doc.SetKsvType(4);
        auto box = std::make_unique<CVzRect>();
        box->setParent(&doc);
        doc.GetCurrentPageCol().push_back(std::move(box));
        doc.SetIsChanged(false);
        EXPECT_FALSE(doc.IsChanged());
        doc.changepage(9);
        doc.changepage(1);
        EXPECT_FALSE(doc.IsChanged()) << "visiting pages changes nothing";
        p.change(doc);
        EXPECT_TRUE(doc.IsChanged());
        if (!p.back) continue;
        p.back(doc);
        EXPECT_FALSE(doc.IsChanged());
    }
}

// Saving makes the project the saved state; a backup copy does not; a recovered backup
// stays unsaved until it is saved; loading makes what was read the saved state.
TEST(UnsavedWork, SavesBackupsAndLoads) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.evz"));
    CVzDoc doc;
    EXPECT_FALSE(doc.IsChanged()) << "a new project";
    doc.StartPage = 3;
    EXPECT_TRUE(doc.IsChanged());
    doc.SaveEvzFile(dir.filePath(QStringLiteral("~$temp.evz")), false);
    EXPECT_TRUE(doc.IsChanged()) << "a backup is not the project file";
    doc.SaveEvzFile(project);
    EXPECT_FALSE(doc.IsChanged());

    doc.SetIsChanged(true);
    EXPECT_TRUE(doc.IsChanged()) << "recovered work counts as unsaved";
    doc.SaveEvzFile(project);
    EXPECT_FALSE(doc.IsChanged());

    CVzDoc loaded;
    loaded.LoadevzFile(project);
    EXPECT_FALSE(loaded.IsChanged());
    EXPECT_EQ(loaded.StartPage, 3);
    loaded.StartPage = 1;
    EXPECT_TRUE(loaded.IsChanged());
}
