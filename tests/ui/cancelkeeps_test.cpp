// Every dialog and window that can change the project, walked from one table: opened
// on a fixture project, one field changed, then キャンセル leaves the project's bytes,
// its unsaved-work state and the undo stack exactly as they were; the same change
// confirmed gives other bytes, and exit asks to save. The windows whose lists edit the
// project directly count those edits as unsaved work. A window class of the editor that
// is in neither the table nor the list of windows that edit nothing fails the test.
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "core/EvzReader.h"
#include "core/VzGlobals.h"
#include "memory/CVzIoAction.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzText.h"
#include "ui/dialogs/frmBmpFonts.h"
#include "ui/dialogs/frmImagePalet.h"
#include "ui/dialogs/frmPageProperty.h"
#include "ui/dialogs/frmSelectBmpFontSet.h"
#include "ui/memory/frmActionBase.h"
#include "ui/memory/frmCounterMemory.h"
#include "ui/memory/frmGrafMemory.h"
#include "ui/memory/frmIoSetting.h"
#include "ui/memory/frmMemList.h"
#include "ui/memory/frmRebind.h"
#include "ui/memory/frmSelectAction.h"
#include "ui/memory/frmTextMemory.h"
#include "ui/memory/ucIoList.h"
#include "ui/memory/ucMemActionList.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/memory/ucCounterHandler.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/frmMemInfo.h"
#include "ui/panels/frmSelectObj.h"
#include "ui/panels/ucMemView.h"
#include "ui/panels/ucNumberCounter.h"
#include "ui/transfer/frmComm.h"
#include "ui/transfer/frmMaintenance.h"
#include "ui/transfer/frmKsvOption.h"
#include "widgets/CVzIf.h"
#include "widgets/CVzIfs.h"
#include "widgets/CVzSW730.h"
#include "widgets/CVzTextBox.h"

#include "ui/EditorFlowSupport.h"
#include "BenchProject.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <map>
#include <set>

namespace {

const QString kSaveQuestion = QStringLiteral("現在編集中のデーターを保存しますか？");

// The editor's own dialogs, and its font dialog too.
class TableUi : public DialogUi {
public:
    bool EditFontSet(CVzFontSet& set, int setNo) override { return frmBmpFonts::showform(set, setNo, *this, nullptr); }
};

// Changes a field as a user would: text gets one more character (a number one more),
// a counter counts one up (down at its top), a check box or option button is clicked,
// a list takes its next entry.
void changeField(QWidget& dialog, const char* name) {
    QWidget* field = dialog.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(field, nullptr) << dialog.metaObject()->className() << " has no " << name;
    if (auto* counter = qobject_cast<ucNumberCounter*>(field)) {
        const int v = counter->Count();
        counter->setCount(v + 1);
        if (counter->Count() == v) counter->setCount(v - 1);
        counter->Commit();
        ASSERT_NE(counter->Count(), v) << name;
    } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        bool number = false;
        const int v = edit->text().toInt(&number);
        uitest::typeText(edit, number ? QString::number(v + 1) : edit->text() + QStringLiteral("Q"));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral("QQ"));
    } else if (auto* box = qobject_cast<QAbstractButton*>(field)) {
        QTest::mouseClick(box, Qt::LeftButton);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    } else if (auto* swatch = qobject_cast<ColorSwatch*>(field)) {
        swatch->setColor(swatch->color() == 0xff ? 0xff00 : 0xff);
    } else {
        FAIL() << "no way to change " << name;
    }
}

// Presses the confirming button (OK, 登録, 閉じる) or the cancelling one (キャンセル, 戻る);
// a window without a cancel button is closed from its title bar.
void finish(QWidget& dialog, bool confirm) {
    static const QStringList okTexts = {QStringLiteral("OK"), QStringLiteral("Ok"), QStringLiteral("了解"),
                                        QStringLiteral("登録"), QStringLiteral("閉じる")};
    static const QStringList cancelTexts = {QStringLiteral("キャンセル"), QStringLiteral("ｷｬﾝｾﾙ"),
                                            QStringLiteral("戻る")};
    const QStringList& texts = confirm ? okTexts : cancelTexts;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->isEnabled() && texts.contains(b->text().remove(QLatin1Char('&')).trimmed())) {
            QTest::mouseClick(b, Qt::LeftButton);
            break;
        }
    }
    if (!confirm && dialog.isVisible()) dialog.close();
    if (dialog.isVisible()) {
        ADD_FAILURE() << dialog.metaObject()->className() << " stayed open after " << (confirm ? "OK" : "cancel");
        if (auto* d = qobject_cast<QDialog*>(&dialog)) d->reject();
        else dialog.close();
    }
}

// Runs step on the modal window of class `name` once it is the active one.
void onModal(const char* name, std::function<void(QWidget&)> step, int passes = 2000) {
    QTimer::singleShot(0, qApp, [name, step, passes] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String(name)) {
            QPointer<QWidget> open(w);
            step(*w);
            // A step that stopped early must not leave the window waiting.
            if (open && open->isVisible() && QApplication::activeModalWidget() == open) {
                ADD_FAILURE() << name << " was left open";
                if (auto* d = qobject_cast<QDialog*>(open.data())) d->reject();
            }
        } else if (passes > 0) {
            onModal(name, step, passes - 1);
        } else {
            ADD_FAILURE() << "expected window did not open: " << name;
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        }
    });
}

// An action dialog: its first operation with every field it shows filled (memories
// chosen from the memory list, values 1, the first bit), then 登録 or 戻る.
void fillAction(frmActionBase& d, bool confirm) {
    d.cmbAction()->setCurrentIndex(0);
    for (ucMemRefField* field : d.findChildren<ucMemRefField*>()) {
        if (!field->isVisibleTo(&d)) continue;
        if (QLatin1String(d.metaObject()->className()) == QLatin1String("frmBufferAction")) {
            // A buffer is named in its field: buffer 0's start.
            uitest::typeText(field->field(), QStringLiteral("MB0S"));
            EXPECT_TRUE(field->Commit());
            continue;
        }
        onModal("frmMemList", [](QWidget& l) {
            auto& list = static_cast<frmMemList&>(l);
            QTest::mouseClick(list.listWidget(), Qt::LeftButton, {}, QPoint(60, 1 * 20 + 10));
            QTest::mouseClick(list.cmdSelect(), Qt::LeftButton);
        });
        QTest::mouseClick(field->selectButton(), Qt::LeftButton);
    }
    for (const char* name : {"txtValue", "txtValue2"})
        if (auto* value = d.findChild<QLineEdit*>(QLatin1String(name)); value && value->isVisibleTo(&d))
            uitest::typeText(value, QStringLiteral("1"));
    if (auto* bits = d.findChild<QWidget*>(QStringLiteral("fraBits")); bits && bits->isVisibleTo(&d))
        if (auto* bit = bits->findChild<QAbstractButton*>()) QTest::mouseClick(bit, Qt::LeftButton);
    finish(d, confirm);
}

// The first bitmap font set with every glyph, -1 for none.
int completeFontSet(const CVzDoc& doc) {
    for (int n = 0; n < 3; ++n)
        if (doc.vzBmpFont.PictureFull(n)) return n;
    return -1;
}

// The usual step: change one field, then confirm or cancel.
std::function<void(QWidget&)> changeAndFinish(const char* field, bool confirm) {
    return [field, confirm](QWidget& d) {
        changeField(d, field);
        finish(d, confirm);
    };
}

class CancelKeeps : public EditorFlow {
protected:
    void SetUp() override {
        ui.acceptProperties = true;
        w = std::make_unique<frmVizmo>(&tableUi);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(fixture().size() > 0);
    }
    void TearDown() override {
        tableUi.answers = {CVzUi::Answer::No};
        w->close();
        w.reset();
    }

    // widgets_project.evz with the boxes, the counter handler and the pictured images of
    // two other fixtures on pages of their own; written once.
    static const QString& fixture() {
        static QTemporaryDir dir;
        static QString path;
        if (!path.isEmpty()) return path;
        CVzDoc doc;
        ScriptedUi answers;
        doc.SetUi(&answers);
        doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/widgets_project.evz"));
        int page = 200;
        for (const char* other : {"boxes_project.evz", "pictures_project.evz"}) {
            QFile f(QStringLiteral(VIZMO_TEST_DATA "/") + QLatin1String(other));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            QList<QByteArray> lines = f.readAll().split('\n');
            for (int i = 0; i + 1 < lines.size(); ++i)
                if (lines[i] == "PAGE\r") {
                    QByteArray& record = lines[i + 1];
                    record = QByteArray::number(page++) + record.mid(record.indexOf(','));
                }
            EvzReader r(lines.join('\n'));
            doc.Insertevz(r);
        }
        // A text on a page of its own.
        doc.changepage(page);
        auto text = std::make_unique<CVzText>();
        text->setParent(&doc);
        text->setTEXT(QStringLiteral("Z字"));
        text->setLeft(20);
        text->setTop(30);
        doc.GetCurrentPageCol().push_back(std::move(text));
        // One common I/O action.
        if (doc.CommonIoActions.Count() == 0) doc.CommonIoActions.Add(std::make_unique<CVzIoAction>());
        // And a counter handler placed on it.
        auto handler = std::make_unique<CVzIf>();
        handler->setParent(&doc);
        handler->ReName();
        doc.GetCurrentPageCol().push_back(std::move(handler));
        // A KSV730 touch switch, for its key number dialog.
        auto sw730 = std::make_unique<CVzSW730>();
        sw730->setParent(&doc);
        sw730->setLeft(200);
        sw730->setTop(150);
        sw730->setWidth(40);
        sw730->setHeight(30);
        doc.GetCurrentPageCol().push_back(std::move(sw730));
        path = dir.filePath(QStringLiteral("fixture.evz"));
        doc.SaveEvzFile(path);
        return path;
    }

    // Opens the fixture afresh: saved state, empty undo stack.
    void reopen() {
        ASSERT_TRUE(w->OpenProject(fixture()));
        doc().SetUi(&tableUi);
        tableUi.questions.clear();
        tableUi.messages.clear();
        tableUi.answers.clear();
        ASSERT_FALSE(doc().IsChanged());
    }

    // Goes to the first page holding an object that `is` accepts and selects it.
    CVzObject* selectFirst(const std::function<bool(const CVzObject&)>& is) {
        for (int n = 1; n <= CVzDoc::MaxPage; ++n) {
            const CVzPageCollection* page = doc().GetPage(n);
            if (!page) continue;
            for (const auto& o : page->PageDATA)
                if (is(*o)) {
                    doc().changepage(n);
                    doc().ClearSelect();
                    doc().AddSelect(o.get());
                    return o.get();
                }
        }
        ADD_FAILURE() << "the fixture has no such object";
        return nullptr;
    }
    CVzObject* selectKind(const QString& type) {
        return selectFirst([type](const CVzObject& o) { return o.VzType() == type; });
    }
    void trigger(const char* action) {
        QAction* a = w->action(QLatin1String(action));
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }

    TableUi tableUi;
};

// How a row's changes reach the project.
enum class Applies {
    OnOk,     // a copy, written back on OK: cancel keeps nothing
    AtOnce,   // the window edits the project directly (its lists) or has no cancel
};

struct Row {
    const char* window;  // the class the row is about
    // Opens the window on the fixture and, through onModal, changes one field and
    // confirms or cancels; returns when it is closed.
    std::function<void(CancelKeeps&, bool confirm)> run;
    Applies applies = Applies::OnOk;
    bool pageUndo = false;  // a confirmed edit leaves one undo step
};

} // namespace

// The friend of the fixture: rows reach its members through it.
class CancelKeepsRows : public CancelKeeps {
public:
    static std::vector<Row> rows();
    using CancelKeeps::doc;
    using CancelKeeps::selectFirst;
    using CancelKeeps::selectKind;
    using CancelKeeps::tableUi;
    using CancelKeeps::trigger;
    using CancelKeeps::w;
    void TestBody() override {}
};

namespace {

// A property dialog of an object kind, opened with Ctrl+E on the first object of the kind.
Row property(const char* window, const char* type, const char* field) {
    return {window,
            [window, type, field](CancelKeeps& f, bool confirm) {
                auto& t = static_cast<CancelKeepsRows&>(f);
                ASSERT_NE(t.selectKind(QLatin1String(type)), nullptr) << type;
                onModal(window, changeAndFinish(field, confirm));
                t.trigger("mnuSetProperty");
            },
            Applies::OnOk, true};
}

} // namespace

std::vector<Row> CancelKeepsRows::rows() {
    using T = CancelKeepsRows;
    auto self = [](CancelKeeps& f) -> T& { return static_cast<T&>(f); };
    std::vector<Row> rows = {
        property("frmRoundRect", "ROUNDRECT", "txtRoundR"),
        property("frm3DRect", "3DRECT", "txtWidth"),
        property("frmEmbossRect", "EMBOSSRECT", "picUL"),
        property("frmStringInput", "TEXT", "txtString"),
        property("frmSwicthProperty", "SW", "txtName"),
        property("frmLamp", "LAMP", "txtName"),
        property("frmTextBoxProperty", "TEXTBOX", "txtName"),
        property("frmCounterBoxProperty", "COUNTERBOX", "txtName"),
        property("frmBarGraf", "BARGRAF", "txtName"),
        property("frmChartGraf", "CHARTGRAF", "txtName"),
        property("frmBarMeter", "METER", "txtName"),
        {"frmClock_Calendar",
         [self](CancelKeeps& f, bool confirm) {
             ASSERT_NE(self(f).selectKind(QStringLiteral("CLOCK_CALENDAR")), nullptr);
             onModal("frmClock_Calendar", [confirm](QWidget& d) {
                 // Another format than the one shown.
                 bool chosen = false;
                 for (int i = 0; i < 4 && !chosen; ++i) {
                     auto* format = d.findChild<QRadioButton*>(QStringLiteral("opFormat%1").arg(i));
                     if (format && !format->isChecked()) {
                         format->click();
                         chosen = true;
                     }
                 }
                 EXPECT_TRUE(chosen);
                 finish(d, confirm);
             });
             self(f).trigger("mnuSetProperty");
         },
         Applies::OnOk, true},
        property("frmIf", "IF", "txtValue"),
        {"frmSw730Property",
         [self](CancelKeeps& f, bool confirm) {
             ASSERT_NE(self(f).selectFirst([](const CVzObject& o) { return dynamic_cast<const CVzSW730*>(&o); }),
                       nullptr);
             onModal("frmSw730Property", [confirm](QWidget& d) {
                 auto* key = d.findChild<QSpinBox*>(QStringLiteral("txtKeyNo"));
                 ASSERT_NE(key, nullptr);
                 key->setValue(key->value() + 7);
                 finish(d, confirm);
             });
             self(f).trigger("mnuSetProperty");
         },
         Applies::OnOk, true},
        // Every use of a memory the fixture uses moves to another: one project-wide undo step.
        {"frmRebind",
         [self](CancelKeeps& f, bool confirm) {
             onModal("frmRebind", [confirm](QWidget& d) {
                 auto& rebind = static_cast<frmRebind&>(d);
                 for (int n = 0; n < 256 && rebind.PendingCount() <= 0; ++n) {
                     uitest::typeText(rebind.txtFrom, QStringLiteral("MS%1").arg(n, 3, 10, QLatin1Char('0')));
                     uitest::typeText(rebind.txtTo, QStringLiteral("MS%1").arg((n + 128) % 256, 3, 10, QLatin1Char('0')));
                 }
                 ASSERT_GT(rebind.PendingCount(), 0) << "the fixture uses no counter memory";
                 QTest::mouseClick(confirm ? rebind.cmdReplace : rebind.cmdCancel, Qt::LeftButton);
             });
             self(f).trigger("mnuMemoryRebind");
         },
         Applies::OnOk, true},
        // The trend's overflow box sets a flag of the project's buffer list: with OK only.
        {"frmTrend",
         [self](CancelKeeps& f, bool confirm) {
             ASSERT_NE(self(f).selectKind(QStringLiteral("TREND")), nullptr);
             onModal("frmTrend", [confirm](QWidget& d) {
                 auto* buffer = d.findChild<QComboBox*>(QStringLiteral("cmbBuffer"));
                 if (buffer && buffer->currentIndex() <= 0) buffer->setCurrentIndex(1);
                 changeField(d, "chkOverFlow");
                 finish(d, confirm);
             });
             self(f).trigger("mnuSetProperty");
         },
         Applies::OnOk, false},  // the flags are the project's, not the page's
        {"frmKeypad",
         [self](CancelKeeps& f, bool confirm) {
             auto* keypad = self(f).selectFirst([](const CVzObject& o) {
                 const auto* g = dynamic_cast<const CVzGroup*>(&o);
                 return g && g->IsKeypad();
             });
             ASSERT_NE(keypad, nullptr);
             onModal("frmKeypad", changeAndFinish("txtWidth", confirm));
             self(f).trigger("mnuSetProperty");
         },
         Applies::OnOk, true},
        {"frmImagePalet",
         [self](CancelKeeps& f, bool confirm) {
             ASSERT_NE(self(f).selectKind(QStringLiteral("IMAGE")), nullptr);
             onModal("frmImagePalet", [confirm, &f, self](QWidget& d) {
                 auto& palet = static_cast<frmImagePalet&>(d);
                 // Another slot that holds a picture.
                 const int now = palet.selectedIndex();
                 for (int i = 0; i <= CVzPictures::Max; ++i)
                     if (i != now && self(f).doc().vzImageList.getPicture(i)) {
                         palet.setSelectedIndex(i);
                         break;
                     }
                 EXPECT_NE(palet.selectedIndex(), now);
                 finish(d, confirm);
             });
             self(f).trigger("mnuSetProperty");
         },
         Applies::OnOk, true},
        // The text box's "ﾒﾓﾘの設定" edits the text memory; cancelling the text box
        // afterwards puts it back.
        {"frmTextMemory",
         [self](CancelKeeps& f, bool confirm) {
             ASSERT_NE(self(f).selectFirst([](const CVzObject& o) {
                 const auto* box = dynamic_cast<const CVzTextBox*>(&o);
                 return box && box->memIndex >= 0 && !box->IsRef;
             }), nullptr);
             onModal("frmTextBoxProperty", [confirm](QWidget& d) {
                 onModal("frmTextMemory", changeAndFinish("txtName", true));
                 QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdMemSetting")), Qt::LeftButton);
                 finish(d, confirm);
             });
             self(f).trigger("mnuSetProperty");
         },
         Applies::OnOk, false},
        {"frmPageProperty",
         [self](CancelKeeps& f, bool confirm) {
             onModal("frmPageProperty", changeAndFinish("txtTitle", confirm));
             self(f).trigger("mnuSetPage");
         }},
        // オプション > 設定: the model, set by the window's OK (it has no cancel).
        {"frmViewOption",
         [self](CancelKeeps& f, bool confirm) {
             onModal("frmViewOption", [confirm, &f, self](QWidget& d) {
                 const bool is640 = self(f).doc().KSVTYPE == 5;
                 auto* tabs = d.findChild<QTabBar*>(QStringLiteral("tabOption"));
                 auto* model = d.findChild<QRadioButton*>(is640 ? QStringLiteral("opKSV850") : QStringLiteral("opKSV640"));
                 ASSERT_TRUE(tabs && model);
                 tabs->setCurrentIndex(3);  // 機種
                 model->click();
                 finish(d, confirm);
             });
             self(f).trigger("mnuOptionSettings");
         },
         Applies::AtOnce},  // the settings window has no cancel
        {"frmKsvOption",
         [self](CancelKeeps& f, bool confirm) {
             onModal("frmKsvOption", changeAndFinish("chkWideContrast", confirm));
             self(f).trigger("mnuSetMachine");
         }},
        // The common I/O list of 機体設定 edits the project's list directly.
        {"frmIoSetting",
         [self](CancelKeeps& f, bool confirm) {
             T& t = self(f);
             ASSERT_GT(t.doc().CommonIoActions.Count(), 0);
             CVzIoAction* action = t.doc().CommonIoActions.IoActions.front().get();
             onModal("frmIoSetting", changeAndFinish("txtDelay", confirm));
             frmIoSetting dlg(t.doc(), t.w.get());
             dlg.showform(*action);
         }},
        {"frmMaintenance",
         [self](CancelKeeps& f, bool confirm) {
             onModal("frmMaintenance", changeAndFinish("cmbBackLight", confirm));
             frmMaintenance::showform(self(f).doc().Maintenance, self(f).w.get());
         }},
        // The transfer window's "ﾒﾝﾃﾅﾝｽ設定もｱｯﾌﾟﾛｰﾄﾞする" is the project's setting, set at once.
        {"frmComm",
         [self](CancelKeeps& f, bool) {
             frmComm comm(self(f).doc(), self(f).w.get());
             changeField(comm, "chkMaintenance");
             comm.close();
         },
         Applies::AtOnce},
        {"frmMemList",
         [self](CancelKeeps& f, bool confirm) {
             onModal("frmMemList", [confirm](QWidget& d) {
                 auto& list = static_cast<frmMemList&>(d);
                 QTest::mouseClick(list.listWidget(), Qt::LeftButton, {}, QPoint(60, 3 * 20 + 10));
                 onModal("frmCounterMemory", changeAndFinish("txtName", confirm));
                 QTest::mouseClick(list.cmdEdit(), Qt::LeftButton);
                 QTest::mouseClick(list.cmdClose(), Qt::LeftButton);
             });
             self(f).trigger("mnuMemoryList");
         }},
        {"frmCounterMemory",
         [self](CancelKeeps& f, bool confirm) {
             onModal("frmCounterMemory", changeAndFinish("txtName", confirm));
             frmCounterMemory::OpenForm(self(f).doc(), 7, false, self(f).w.get());
         }},
        {"frmGrafMemory",
         [self](CancelKeeps& f, bool confirm) {
             onModal("frmGrafMemory", changeAndFinish("txtName", confirm));
             frmGrafMemory::OpenForm(self(f).doc(), 2, self(f).w.get());
         }},
        // The registration windows register and delete at once, as their buttons say.
        {"frmSelectBmpFontSet",
         [self](CancelKeeps& f, bool) {
             const int full = completeFontSet(self(f).doc());
             ASSERT_GE(full, 0);
             onModal("frmSelectBmpFontSet", [full](QWidget& d) {
                 auto& sets = static_cast<frmSelectBmpFontSet&>(d);
                 QTest::mouseClick(sets.optSet(full), Qt::LeftButton);
                 QTest::mouseClick(sets.cmdDelete(), Qt::LeftButton);
                 finish(d, false);
             });
             self(f).trigger("mnuSetBmpFont");
         },
         Applies::AtOnce},
        {"frmBmpFonts",
         [self](CancelKeeps& f, bool confirm) {
             // Glyph "0" of the fixture's complete set is imported anew from a file.
             const int full = completeFontSet(self(f).doc());
             ASSERT_GE(full, 0);
             static QTemporaryDir dir;
             const QString ink = dir.filePath(QStringLiteral("ink.png"));
             QImage glyph(16, 16, QImage::Format_RGB32);
             glyph.fill(Qt::white);
             glyph.setPixel(3, 3, qRgb(0, 0, 0));
             ASSERT_TRUE(glyph.save(ink));
             onModal("frmBmpFonts", [confirm, ink](QWidget& d) {
                 ASSERT_TRUE(static_cast<frmBmpFonts&>(d).ImportGlyph(0, ink));
                 finish(d, confirm);
             });
             self(f).doc().vzBmpFont.setFont(full);
         }},
        // The object tree opens the property dialog of a member of the page.
        {"frmSelectObj",
         [self](CancelKeeps& f, bool confirm) {
             T& t = self(f);
             ASSERT_NE(t.selectKind(QStringLiteral("TEXT")), nullptr);
             t.trigger("mnuViewTree");
             auto* tree = t.w->findChild<frmSelectObj*>();
             ASSERT_NE(tree, nullptr);
             const CVzObject* text = t.doc().GetSelectObj().front();
             const QString shown = text->Caption().isEmpty() ? text->VzType() : text->Caption();
             QTreeWidgetItem* item = nullptr;
             for (int i = 0; i < tree->TreeView()->topLevelItemCount() && !item; ++i)
                 if (tree->TreeView()->topLevelItem(i)->text(0) == shown) item = tree->TreeView()->topLevelItem(i);
             ASSERT_NE(item, nullptr);
             onModal("frmStringInput", changeAndFinish("txtString", confirm));
             Q_EMIT tree->TreeView()->itemDoubleClicked(item, 0);
             QCoreApplication::processEvents();
             tree->close();
         },
         Applies::OnOk, true},
        // The memory window's upper list opens the selected object's dialog.
        {"frmMemInfo",
         [self](CancelKeeps& f, bool confirm) {
             T& t = self(f);
             ASSERT_NE(t.selectKind(QStringLiteral("LAMP")), nullptr);
             auto* info = t.w->findChild<frmMemInfo*>();
             ASSERT_NE(info, nullptr);
             info->MemView()->SetDoc(&t.doc());
             Q_EMIT t.doc().ObjectSelected();
             QListWidget* use = info->MemView()->lstUse;
             ASSERT_GT(use->count(), 0);
             onModal("frmLamp", changeAndFinish("txtName", confirm));
             Q_EMIT use->itemDoubleClicked(use->item(0));
         },
         Applies::OnOk, true},
        // The page's counter handler list edits the page's list directly.
        {"frmIfs",
         [self](CancelKeeps& f, bool) {
             T& t = self(f);
             CVzPageCollection* page = nullptr;
             for (int n = 1; n <= CVzDoc::MaxPage && !page; ++n)
                 if (t.doc().GetPage(n) && t.doc().GetPage(n)->Ifs.Count() > 0) page = t.doc().GetPage(n);
             ASSERT_NE(page, nullptr);
             onModal("frmIfs", [&t](QWidget& d) {
                 auto* list = d.findChild<ucCounterHandler*>();
                 list->selectRow(0);
                 t.tableUi.answers = {CVzUi::Answer::Yes};
                 list->DeleteCondition();
                 finish(d, false);
             });
             page->Ifs.SetProperty();
         },
         Applies::AtOnce},
    };
    // The memory action dialogs, each adding an action to the page's load actions in
    // ページ設定 through the choice of kind; cancelled at the action dialog ("戻る"), or
    // registered and confirmed with OK.
    static const struct {
        const char* window;
        const char* kind;
    } actions[] = {
        {"frmCounterAction", "カウンタメモリを変更"}, {"frmTextAction", "テキストメモリを変更"},
        {"frmPageAction", "ページジャンプ"},         {"frmComAction", "通信ポートへ値を出力"},
        {"frmIOAction", "IOポートへ値を出力"},      {"frmBufferAction", "バッファメモリを操作"},
    };
    for (const auto& a : actions) {
        rows.push_back({a.window, [self, a](CancelKeeps& f, bool confirm) {
            onModal("frmPageProperty", [a, confirm](QWidget& d) {
                auto& page = static_cast<frmPageProperty&>(d);
                page.tabs()->setCurrentIndex(0);
                onModal("frmSelectAction", [a, confirm](QWidget& c) {
                    auto& choice = static_cast<frmSelectAction&>(c);
                    const auto found = choice.lstActionType()->findItems(QString::fromUtf8(a.kind), Qt::MatchExactly);
                    ASSERT_EQ(found.size(), 1) << a.kind;
                    choice.lstActionType()->setCurrentItem(found[0]);
                    onModal(a.window, [confirm](QWidget& dlg) {
                        // "戻る" comes back to the choice of kind, which is cancelled then.
                        if (!confirm) onModal("frmSelectAction", [](QWidget& again) { finish(again, false); });
                        fillAction(static_cast<frmActionBase&>(dlg), confirm);
                    });
                    QTest::mouseClick(choice.cmdNext(), Qt::LeftButton);
                });
                QTest::mouseClick(page.memActionList()->cmdAdd(), Qt::LeftButton);
                finish(d, confirm);
            });
            self(f).trigger("mnuSetPage");
        }});
    }
    // The choice of kind itself edits nothing: it hands the new action to its list.
    rows.push_back({"frmSelectAction", [self](CancelKeeps& f, bool confirm) {
        onModal("frmPageProperty", [confirm](QWidget& d) {
            auto& page = static_cast<frmPageProperty&>(d);
            page.tabs()->setCurrentIndex(0);
            onModal("frmSelectAction", [confirm](QWidget& c) {
                auto& choice = static_cast<frmSelectAction&>(c);
                choice.lstActionType()->setCurrentRow(2);  // ページジャンプ
                if (!confirm) {
                    finish(c, false);
                    return;
                }
                onModal("frmPageAction", [](QWidget& dlg) { fillAction(static_cast<frmActionBase&>(dlg), true); });
                QTest::mouseClick(choice.cmdNext(), Qt::LeftButton);
            });
            QTest::mouseClick(page.memActionList()->cmdAdd(), Qt::LeftButton);
            finish(d, confirm);
        });
        self(f).trigger("mnuSetPage");
    }});
    return rows;
}

// Window classes that never change the project: the main window itself, choosers that
// hand a choice back to the window that asked, progress and information windows, the
// base class of the action dialogs and the terminal preview.
static const QStringList kEditNothing = {
    "frmVizmo",     "frmAbout",       "frmSplash",      "frmSimPreview", "frmAlarm",   "frmIndicater",
    "frmChooseObject", "frmPalet",    "frmGetBlock",    "frmActionBase", "frmCheck",   "frmCompare",
};

TEST_F(CancelKeeps, EveryWindowThatEditsTheProjectIsInTheTable) {
    QStringList inTable;
    for (const Row& row : CancelKeepsRows::rows()) inTable << QLatin1String(row.window);
    QStringList missing;
    QDirIterator it(QStringLiteral(VIZMO_SOURCE_DIR "/ui"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QRegularExpression declared(QStringLiteral("^class (frm\\w+)\\s*:"), QRegularExpression::MultilineOption);
    int found = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const auto& m : declared.globalMatch(QString::fromUtf8(f.readAll()))) {
            ++found;
            const QString name = m.captured(1);
            if (!inTable.contains(name) && !kEditNothing.contains(name)) missing << name;
        }
    }
    EXPECT_GT(found, 30) << "the window classes were not found";
    EXPECT_TRUE(missing.isEmpty()) << "windows missing from the table: " << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(CancelKeeps, CancelKeepsNothingAndOkIsUnsavedWork) {
    for (const Row& row : CancelKeepsRows::rows()) {
        SCOPED_TRACE(row.window);
        for (const bool confirm : {false, true}) {
            if (row.applies == Applies::AtOnce && !confirm) continue;
            SCOPED_TRACE(confirm ? "OK" : "cancel");
            reopen();
            if (HasFatalFailure()) return;
            const QByteArray before = uitest::projectBytes(doc());
            const int undo = doc().BufferCount();
            row.run(*this, confirm);
            if (HasFatalFailure()) return;
            // The dialog has closed; some windows open it from a pass of the event loop.
            QCoreApplication::processEvents();
            const QByteArray after = uitest::projectBytes(doc());
            if (!confirm) {
                EXPECT_TRUE(after == before) << "cancel kept a change";
                EXPECT_FALSE(doc().IsChanged());
                EXPECT_EQ(doc().BufferCount(), undo) << "cancel left an undo step";
                continue;
            }
            EXPECT_TRUE(after != before) << "the confirmed change did not reach the project";
            EXPECT_TRUE(doc().IsChanged());
            if (row.pageUndo) EXPECT_EQ(doc().BufferCount(), undo + 1);
            else EXPECT_EQ(doc().BufferCount(), undo);
            // Exit asks; Cancel keeps the window open.
            tableUi.questions.clear();
            tableUi.answers = {CVzUi::Answer::Cancel};
            EXPECT_FALSE(w->close());
            EXPECT_EQ(tableUi.questions, QStringList{kSaveQuestion});
            if (!w->isVisible()) {
                ADD_FAILURE() << "the window closed without asking";
                w->show();
            }
        }
    }
}

// The unsaved-work check on the large project (255 pages of 200 boxes): the time it
// adds to exit, New and Open, which ask only when it finds a difference.
TEST(UnsavedWorkTiming, TheCheckOnTheLargeProject) {
    CVzDoc doc;
    BenchProject::Fill(doc);
    doc.SetIsChanged(false);
    QElapsedTimer t;
    t.start();
    const bool unchanged = !doc.IsChanged();
    const double ms = t.nsecsElapsed() / 1e6;
    EXPECT_TRUE(unchanged);
    CVzObject* last = doc.GetPage(CVzDoc::MaxPage)->PageDATA.back().get();
    const double left = last->left();
    last->setLeft(left + 1);
    EXPECT_TRUE(doc.IsChanged());
    last->setLeft(left);
    EXPECT_FALSE(doc.IsChanged()) << "a change taken back is no change";
    std::printf("[ timing ] unsaved-work check on the large project: %.1f ms\n", ms);
    EXPECT_LT(ms, 5000.0) << "only a hang fails here";
}
