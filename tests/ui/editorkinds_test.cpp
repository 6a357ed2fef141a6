#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/ObjectKinds.h"
#include "ui/UiTestSupport.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/main/EditorKinds.h"
#include "ui/main/frmVizmo.h"

#include <QAction>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QStringList toolsOf(const EditorKind& row) {
    return QString::fromLatin1(row.tools).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each kind of the model has exactly one row in the editor's table and the editor has
// no row for a kind the model does not know: a kind added to one table and not the
// other fails here.
TEST(EditorKinds, EveryModelKindHasOneEditorRowAndNoOther) {
    for (const ObjectKind& kind : ObjectKinds::All()) {
        SCOPED_TRACE(kind.keyword);
        int rows = 0;
        for (const EditorKind& row : EditorKinds::All()) rows += QLatin1String(row.keyword) == QLatin1String(kind.keyword);
        EXPECT_EQ(rows, 1);
    }
    for (const EditorKind& row : EditorKinds::All())
        EXPECT_TRUE(ObjectKinds::ByKeyword(QLatin1String(row.keyword))) << row.keyword;
    EXPECT_EQ(EditorKinds::All().size(), ObjectKinds::All().size());
}

// Every tool key belongs to one kind, makes an object of that kind, and has its button
// in the main window's menus.
TEST(EditorKinds, ToolKeysMakeTheirRowsKindAndHaveAMenuEntry) {
    ScriptedUi ui;
    frmVizmo w(&ui);
    QSet<QString> seen;
    for (const EditorKind& row : EditorKinds::All()) {
        for (const QString& tool : toolsOf(row)) {
            SCOPED_TRACE(tool.toStdString());
            EXPECT_FALSE(seen.contains(tool));
            seen.insert(tool);
            const ObjectKind* kind = frmVizmo::ToolKind(tool);
            ASSERT_TRUE(kind);
            EXPECT_STREQ(kind->keyword, row.keyword);
            EXPECT_TRUE(w.action(QStringLiteral("tool:") + tool));
        }
    }
    const std::pair<const char*, const char*> known[] = {
        {"EMBOSS", "EMBOSSRECT"}, {"BITMAP", "IMAGE"},        {"COUNTER", "COUNTERBOX"},
        {"METER", "BAR_METER"},   {"CALENDAR", "CLOCK_CALENDAR"}, {"KANAKEY", "GROUP"},
        {"STROKE", "LINE"},       {"SW730", "SW730"},         {"BARGRAPH", "BARGRAF"},
    };
    for (const auto& [tool, keyword] : known) {
        const ObjectKind* kind = frmVizmo::ToolKind(QLatin1String(tool));
        ASSERT_TRUE(kind) << tool;
        EXPECT_STREQ(kind->keyword, keyword);
    }
    for (const char* none : {"", "GROUP", "IMAGE", "IF", "LINE", "rect"})
        EXPECT_FALSE(frmVizmo::ToolKind(QLatin1String(none))) << none;
}

// Kinds without a dialog: the plain box and ellipse (and the KSV730 switch, a box to the
// editor) are taken as they are, a line cannot be edited.
// The editor finds an object's row by its record keyword: every kind's objects answer
// with the keyword of their row.
TEST(EditorKinds, ObjectsAnswerWithTheirRowsKeyword) {
    for (const ObjectKind& kind : ObjectKinds::All()) {
        auto o = kind.make();
        EXPECT_EQ(o->FileKeyword(), QLatin1String(kind.keyword));
    }
}

TEST(EditorKinds, KindsWithoutADialogAnswerWithoutOpeningOne) {
    const std::pair<const char*, bool> cases[] = {{"RECT", true}, {"ELLIPSE", true}, {"LINE", false}};
    for (const auto& [keyword, answer] : cases) {
        auto o = ObjectKinds::ByKeyword(QLatin1String(keyword))->make();
        EXPECT_EQ(EditObjectProperties(nullptr, *o), answer) << keyword;
    }
}

} // namespace
