// The memory lists as the memory list window paints them: the rows a pixel height hits
// (rounding, the block filter of the counter list, nothing below the last row) and the
// painted rows themselves (the selected row inverted, the columns per model code).
#include "MemTestUtil.h"

#include "memory/CVzCounterMemoryList.h"
#include "memory/CVzGrafMemoryList.h"
#include "memory/CVzTextMemoryList.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace memtest;

namespace {

template <typename Paint> QImage painted(int width, int height, Paint paint) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::red);  // anything the list does not clear stays red
    QPainter p(&img);
    paint(p);
    return img;
}

// Pixels in r darker (or lighter) than mid grey.
int countPixels(const QImage& img, const QRect& r, bool dark) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((qGray(img.pixel(x, y)) < 128) == dark) ++n;
    return n;
}

QRect cell(int x0, int x1, int row) { return QRect(x0, row * 20, x1 - x0, 20); }

} // namespace

TEST(MemListView, PixelHeightsSelectTheRowRoundedHalfUpAndNothingOutside) {
    const struct {
        int y, row;
    } cases[] = {{-11, -1}, {-10, 0}, {0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {5089, 254}, {5090, 255},
                 {5109, 255}, {5110, -1}};
    CVzTextMemoryList text;
    CVzCounterMemoryList counters;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(text.SelectNo(c.y), c.row);
        EXPECT_EQ(counters.SelectNo(c.y), c.row);
    }
    CVzGrafMemoryList graphs;
    EXPECT_EQ(graphs.SelectNo(19 * 20 + 9), 19);
    EXPECT_EQ(graphs.SelectNo(19 * 20 + 10), -1);
}

TEST(MemListView, CounterRowsFollowTheFilterOfTheLastPainting) {
    CVzCounterMemoryList list;
    RecordingUi ui;
    ASSERT_EQ(list.GetBlock(2, 3, 0, QString(), QString(), 0, 0, ui), 2);  // MS002..MS004 form a block
    painted(100, 100, [&](QPainter& p) { list.ListView(p, -1, true); });
    EXPECT_TRUE(list.OnlyValue());
    EXPECT_EQ(list.SelectNo(20), 1);
    EXPECT_EQ(list.SelectNo(40), 5);
    EXPECT_EQ(list.SelectNo(252 * 20), 255);
    EXPECT_EQ(list.SelectNo(253 * 20), -1);
    painted(100, 100, [&](QPainter& p) { list.ListView(p, -1, false); });
    EXPECT_EQ(list.SelectNo(40), 2);
    EXPECT_EQ(list.SelectNo(255 * 20), 255);
}

TEST(MemListView, SelectedRowIsBlackWithWhiteTextAndTheRestBlackOnWhite) {
    CVzTextMemoryList list;
    list.GetItem(1)->setName(QStringLiteral("温度"));
    const QImage img = painted(500, 60, [&](QPainter& p) { list.ListView(p, 1); });
    // cleared to white around the text, the selected row filled to the edges
    EXPECT_EQ(img.pixel(2, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 25), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(499, 39), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2, 45), qRgb(255, 255, 255));
    // the number and the name are written in each row, white on black in the selected one
    EXPECT_GT(countPixels(img, cell(5, 40, 0), true), 20);
    EXPECT_GT(countPixels(img, cell(5, 40, 1), false), 20);
    EXPECT_GT(countPixels(img, cell(45, 75, 1), false), 20);
    EXPECT_EQ(countPixels(img, cell(45, 75, 0), true), 0);  // MT000 has no name
}

TEST(MemListView, CounterColumnsDependOnThePortAndTheModel) {
    CVzCounterMemoryList list;
    list.GetItem(0)->setSendToPort(QStringLiteral("5"));  // LON network number
    list.GetItem(1)->setSendToPort(QStringLiteral("COM"));
    for (short model : {1, 2, 4}) {
        SCOPED_TRACE(model);
        KsvType guard(model);
        const QImage img = painted(560, 40, [&](QPainter& p) { list.ListView(p, -1, false); });
        EXPECT_GT(countPixels(img, cell(385, 420, 0), true), 0);   // "Lon:5"
        EXPECT_EQ(countPixels(img, cell(425, 450, 0), true), 0);
        EXPECT_EQ(countPixels(img, cell(385, 420, 1), true), 0);
        EXPECT_GT(countPixels(img, cell(425, 450, 1), true), 0);   // "COM"
        const bool mode = model != 1;                              // "なし" for 2, 4, 5
        EXPECT_EQ(countPixels(img, cell(455, 560, 0), true) > 0, mode);
    }
}
