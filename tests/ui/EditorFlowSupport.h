#pragma once
// The editor window with the real property dialogs, driven with the mouse as a user
// does: the base of the tests that make objects with the tools and follow them to the
// saved project and the script.
#include "core/CVzDoc.h"
#include "ui/UiTestSupport.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"
#include "ui/memory/ucMemRefField.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>

#include <gtest/gtest.h>

#include <memory>

// Opens the real dialogs, as the editor's interface does.
class DialogUi : public ScriptedUi {
public:
    bool EditProperties(CVzObject& o) override { return EditObjectProperties(nullptr, o); }
};

class EditorFlow : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<frmVizmo>(&ui);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        doc().SetUi(&ui);
        doc().SetKsvType(4);
    }
    CVzDoc& doc() { return *w->GetVzDoc(); }
    ObjectList& objects() { return doc().GetCurrentPageCol(); }
    QPoint at(double x, double y) { return w->CanvasPixel(x, y); }
    void moveTo(double x, double y, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, at(x, y), w->canvas()->mapToGlobal(at(x, y)), Qt::NoButton, buttons, {});
        QApplication::sendEvent(w->canvas(), &e);
    }
    // A drag-out tool after its dialog: the ignored moves, then press, move, release.
    void dragOut(double x1, double y1, double x2, double y2) {
        moveTo(x1, y1);
        moveTo(x1, y1);
        QTest::mousePress(w->canvas(), Qt::LeftButton, {}, at(x1, y1));
        moveTo(x2, y2, Qt::LeftButton);
        QTest::mouseRelease(w->canvas(), Qt::LeftButton, {}, at(x2, y2));
    }
    // A pointer-following tool: the ignored moves, a move to the place and a click.
    void placeAt(double x, double y) {
        moveTo(x, y);
        moveTo(x, y);
        moveTo(x, y);
        QTest::mouseRelease(w->canvas(), Qt::LeftButton, {}, at(x, y));
    }
    static void setMemory(ucMemRefField* field, const QString& text) {
        field->field()->setText(text);
        EXPECT_TRUE(field->Commit());
    }
    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }

    DialogUi ui;
    std::unique_ptr<frmVizmo> w;
};
