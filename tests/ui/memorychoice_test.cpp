// Choosing and setting memories: what "選択" registers, the painted memory lists and the
// counter memory's range check.
#include "core/CVzDoc.h"
#include "memory/CVzMemAction.h"
#include "memory/MemListPaint.h"
#include "ui/memory/frmComAction.h"
#include "ui/memory/frmCounterMemory.h"
#include "ui/memory/frmMemList.h"
#include "ui/memory/ucMemRefField.h"

#include "UiTestSupport.h"

#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using uitest::typeText;
using uitest::whenModal;

namespace {

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

struct Project {
    CVzDoc doc;
    ScriptedUi ui;
    Project() { doc.SetUi(&ui); }
};

void chooseOperation(frmActionBase& d, const QString& name) {
    const int index = int(d.OperationNames().indexOf(name));
    ASSERT_GE(index, 0) << name.toStdString();
    d.cmbAction()->setCurrentIndex(index);
}

// "ｶｳﾝﾀﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力" offers counters and texts in its memory list; a text
// memory chosen there is sent as that text memory, never as the counter of its number.
TEST(MemoryChoice, ASerialPortSourceOfTheOtherKindIsRegisteredAsChosen) {
    struct Case {
        const char* operation;
        int kind;   // chosen in the list
        int index;
        const char* shown;
        const char* registeredOperation;
        short memType;
    };
    const Case cases[] = {
        {"ｶｳﾝﾀﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力", frmMemList::KindText, 6, "MT006", "ﾃｷｽﾄﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力", 2},
        {"ﾃｷｽﾄﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力", frmMemList::KindCounter, 4, "MS004", "ｶｳﾝﾀﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力", 1},
        {"ｶｳﾝﾀﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力", frmMemList::KindCounter, 6, "MS006", "ｶｳﾝﾀﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Project p;
        frmComAction d(p.doc);
        d.LoadFrom(CVzMemAction{}, 0);
        d.show();
        chooseOperation(d, QString::fromUtf8(c.operation));
        whenModal<frmMemList>([&c](frmMemList& list) {
            click(list.kindButton(c.kind));
            list.setSelectedIndex(c.index);
            click(list.cmdSelect());
        });
        click(d.ucSrc()->selectButton());
        EXPECT_EQ(d.ucSrc()->field()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(d.cmbAction()->currentText(), QString::fromUtf8(c.registeredOperation));
        click(d.cmdOK());
        EXPECT_TRUE(p.ui.messages.isEmpty()) << p.ui.messages.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Result().memType, c.memType);
        EXPECT_EQ(d.Result().SrcMemIndex, c.index);
    }
}

// A counter memory's lower limit above its upper limit is refused with a message; the
// dialog stays open and the memory keeps its range until the range is right.
TEST(MemoryChoice, ACounterRangeTurnedUpsideDownIsRefused) {
    Project p;
    const qint32 lower = p.doc.vzCounterMEM.GetItem(5)->LowerLimit();
    const qint32 upper = p.doc.vzCounterMEM.GetItem(5)->UpperLimit();
    bool refusedWhileOpen = false;
    whenModal<frmCounterMemory>([&](frmCounterMemory& d) {
        typeText(d.txtLower(), QStringLiteral("50"));
        typeText(d.txtUpper(), QStringLiteral("10"));
        click(d.cmdOK());
        refusedWhileOpen = d.isVisible() && p.ui.messages == QStringList{QStringLiteral("値範囲の下限が上限を超えています")} &&
                           p.doc.vzCounterMEM.GetItem(5)->LowerLimit() == lower &&
                           p.doc.vzCounterMEM.GetItem(5)->UpperLimit() == upper;
        typeText(d.txtUpper(), QStringLiteral("60"));
        click(d.cmdOK());
    });
    EXPECT_TRUE(frmCounterMemory::OpenForm(p.doc, 5));
    EXPECT_TRUE(refusedWhileOpen);
    EXPECT_EQ(p.doc.vzCounterMEM.GetItem(5)->LowerLimit(), 50);
    EXPECT_EQ(p.doc.vzCounterMEM.GetItem(5)->UpperLimit(), 60);
}

// The painted lists of the memory window: a memory's name starts clear of its number.
TEST(MemoryChoice, TheListsPaintTheNameClearOfTheNumber) {
    struct Case {
        const char* kind;
        std::function<void(CVzDoc&, const QString&)> name;
        std::function<void(CVzDoc&, QPainter&)> paint;
    };
    const Case cases[] = {
        {"counter", [](CVzDoc& d, const QString& n) { d.vzCounterMEM.GetItem(0)->setName(n); },
         [](CVzDoc& d, QPainter& p) { d.vzCounterMEM.ListView(p, -1, false); }},
        {"text", [](CVzDoc& d, const QString& n) { d.vzTextMEM.GetItem(0)->setName(n); },
         [](CVzDoc& d, QPainter& p) { d.vzTextMEM.ListView(p, -1); }},
        {"graph", [](CVzDoc& d, const QString& n) { d.vzGrafMEM.GetItem(0)->setName(n); },
         [](CVzDoc& d, QPainter& p) { d.vzGrafMEM.ListView(p, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The first row (20 pixels) with an empty name and with a name of wide letters.
        auto row = [&c](const QString& name) {
            CVzDoc doc;
            c.name(doc, name);
            QImage image(600, 20, QImage::Format_RGB32);
            QPainter p(&image);
            p.setClipRect(image.rect());
            c.paint(doc, p);
            p.end();
            return image;
        };
        const QImage number = row(QString());
        const QImage named = row(QStringLiteral("ＷＷ漢字"));
        int numberEnd = -1, nameStart = -1;
        for (int x = 0; x < number.width(); ++x)
            for (int y = 0; y < number.height(); ++y) {
                // Left of 100 the row without a name holds the number alone.
                if (x < 100 && qGray(number.pixel(x, y)) < 128) numberEnd = x;
                if (nameStart < 0 && number.pixel(x, y) != named.pixel(x, y)) nameStart = x;
            }
        ASSERT_GT(numberEnd, 0);
        ASSERT_GT(nameStart, 0);
        EXPECT_GT(nameStart, numberEnd + 1) << "number to " << numberEnd << ", name from " << nameStart;
    }
    // Where the face drawn is wider than the columns were laid out for (a substitute
    // font), the name moves right of the number rather than over it.
    for (const int pixels : {13, 20, 26}) {
        SCOPED_TRACE(pixels);
        QImage image(600, 40, QImage::Format_RGB32);
        QPainter p(&image);
        p.setClipRect(image.rect());
        MemListPaint::beginList(p, image.rect());
        QFont font = p.font();
        font.setPixelSize(pixels);
        p.setFont(font);
        const int end = MemListPaint::rowText(p, 0, 5, QStringLiteral("MS000"));
        QImage numberOnly = image.copy();
        MemListPaint::rowText(p, 0, 40, QStringLiteral("ＷＷ漢字"), end);
        p.end();
        int numberEnd = -1, nameStart = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(numberOnly.pixel(x, y)) < 128) numberEnd = x;
                if (nameStart < 0 && numberOnly.pixel(x, y) != image.pixel(x, y)) nameStart = x;
            }
        ASSERT_GT(numberEnd, 0);
        EXPECT_GT(nameStart, numberEnd + 1) << "number to " << numberEnd << ", name from " << nameStart;
    }
}

} // namespace
