/*
 * A modal palette dialog whose cells are worked out from the model type when it is built. A grid
 * widget paints the cells and finds which cell is under the mouse. Hovering writes the cell's code
 * into the label below the grid, and a left-button release on a cell stores the cell's value as
 * the result and accepts. The cell vector is built once in the constructor, before the grid
 * exists, and is then only read, by this class and by the grid through friendship. PickColor
 * places the dialog at the cursor, kept inside the screen, runs it, and hands back the result.
 */
#include "ui/dialogs/frmPalet.h"

#include "core/CVzColor.h"
#include "core/Vizmo_Define.h"
#include "core/VzGlobals.h"
#include "ui/panels/ColorSwatch.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Cells are 16-pixel squares, so the cell at column c and row r starts at (16c, 16r).
constexpr int CellSize = 16;

// Packs the channels with red lowest, e.g. rgbOf(85, 170, 255) = 85 + 43520 + 16711680 = 16755285;
// the arguments are not range-checked.
qint32 rgbOf(int r, int g, int b) { return r + 256 * g + 65536 * b; }
} // namespace

// The cells, painted and hit-tested by their rectangles.
class frmPaletGrid : public QWidget {
public:
    explicit frmPaletGrid(frmPalet* owner) : QWidget(owner), m_owner(owner) {
        setObjectName(QStringLiteral("picPalet"));
        setMouseTracking(true);
    }
    // The union of all cell rectangles plus one pixel each way; an 8×8 grid of 16-pixel cells
    // gives 129×129, and with no cells the hint is 1×1.
    QSize sizeHint() const override {
        QRect all;
        for (const frmPalet::Cell& c : m_owner->m_cells) all |= c.rect;
        return all.size() + QSize(1, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const frmPalet::Cell& c : m_owner->m_cells) {
            ColorSwatch::ShowColorSample(p, c.rect, c.shown);
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // The outline is shrunk by one pixel on the right and bottom so it stays within the
            // cell's own rectangle.
            p.drawRect(c.rect.adjusted(0, 0, -1, -1));
        }
    }
    // Off any cell this passes -1, which clears the code label.
    void mouseMoveEvent(QMouseEvent* e) override { m_owner->hoverCell(m_owner->cellAt(e->position().toPoint())); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The colour is chosen on release, not press; a release outside every cell gives -1, and
        // chooseCell ignores it.
        if (e->button() == Qt::LeftButton) m_owner->chooseCell(m_owner->cellAt(e->position().toPoint()));
    }

private:
    frmPalet* m_owner;
};

frmPalet::frmPalet(QWidget* parent, short ksvType, qint32 current, bool allowTransparent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_current(current), m_result(current) {
    setObjectName(QStringLiteral("frmPalet"));
    setWindowTitle(QStringLiteral("カラーパレット"));
    setModal(true);
    // The cells must exist before the grid is created and laid out, because the grid's size hint
    // reads them.
    buildCells(ksvType, allowTransparent);
    m_grid = new frmPaletGrid(this);
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("lblColor"));
    auto* layout = new QVBoxLayout(this);
    // A fixed-size constraint makes the dialog take the layout's hint, so adjustSize in PickColor
    // yields the final size used for placement.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_grid);
    layout->addWidget(m_code);
}

QWidget* frmPalet::grid() const { return m_grid; }

void frmPalet::buildCells(short ksvType, bool allowTransparent) {
    auto add = [this](int col, int row, qint32 shown, qint32 value, const QString& code) {
        m_cells.push_back({QRect(col * CellSize, row * CellSize, CellSize, CellSize), shown, value, code});
    };
    int rows = 0;
    if (ksvType == 0) {
        // 64 colours, four levels of each primary, in the order of their 64-colour code.
        for (int i = 0; i < 64; ++i) {
            // i = 16r + 4g + b; e.g. i = 27 gives r = 1, g = 2, b = 3, which is RGB (85, 170,
            // 255), placed at column 3, row 3.
            const int r = i / 16, g = (i / 4) % 4, b = i % 4;
            const qint32 c = rgbOf(85 * r, 85 * g, 85 * b);
            add(i % 8, i / 8, c, c, Vizmo_Define::Hex2(i));
        }
        rows = 8;
    } else if (ksvType == 5) {
        // Grey shades; in blue mode they are shown and returned tinted, as the screen shows them.
        const int shades = Mono4Mode ? 4 : 16;
        for (int i = 0; i < shades; ++i) {
            // Four shades step by 80 (0, 80, 160, 240); sixteen shades step by 17 (0 … 255).
            const int level = Mono4Mode ? 80 * i : 17 * i;
            const qint32 grey = rgbOf(level, level, level);
            const qint32 c = BlueMode ? CVzColor::MonoToBule(grey) : grey;
            // The code is the level in sixteenths, rounded, e.g. level 160 gives 10.
            const int m16 = static_cast<int>(Vizmo_Define::RoundEven(level / 16.0));
            add(i % 8, i / 8, c, c, QString::number(m16));
        }
        // Rounds up to whole rows of eight: 16 shades use 2 rows and 4 shades use 1.
        rows = (shades + 7) / 8;
    } else {
        // 256 colours: 8 levels of red and green, 4 of blue, in the order of their code.
        for (int v = 0; v < 256; ++v) {
            // v = 32r + 4g + b; e.g. v = 200 gives r = 6, g = 2, b = 0, which is RGB (216, 72, 0),
            // at column 8, row 12.
            const int r = v / 32, g = (v / 4) % 8, b = v % 4;
            const qint32 c = rgbOf(36 * r, 36 * g, 85 * b);
            add(v % 16, v / 16, c, c, Vizmo_Define::Hex2(v));
        }
        rows = 16;
        // A row of eight greys.
        for (int k = 0; k < 8; ++k) {
            // For k = 3: RGB (108, 108, 85), because 108 / 64 = 1; the code is built from 96 + 12
            // + 1 = 109.
            const qint32 c = rgbOf(36 * k, 36 * k, 85 * (36 * k / 64));
            add(k, rows, c, c, Vizmo_Define::Hex2(32 * k + 4 * k + (36 * k / 64)));
        }
    }
    // The transparent cell goes in the row after the last colours. It takes column 0 for model 5
    // and column 8 otherwise, beside the eight greys. Model 0 never gets one.
    const bool modelHasTransparent = ksvType == 1 || ksvType == 2 || ksvType == 4 || ksvType == 5;
    if (allowTransparent && modelHasTransparent) add(ksvType == 5 ? 0 : 8, rows, -1, -1, QStringLiteral("P"));
}

int frmPalet::cellAt(const QPoint& pos) const {
    // A linear search that returns the first rectangle containing the point; the cells are laid
    // out on a grid and do not overlap.
    for (int i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].rect.contains(pos)) return i;
    return -1;
}

bool frmPalet::hasTransparentCell() const {
    for (const Cell& c : m_cells)
        if (c.value == -1) return true;
    return false;
}

void frmPalet::hoverCell(int index) {
    m_code->setText(index < 0 ? QString() : QStringLiteral("色=") + m_cells[index].code);
}

void frmPalet::chooseCell(int index) {
    // -1 (no cell) is ignored, so the dialog stays open.
    if (index < 0) return;
    m_result = m_cells[index].value;
    accept();
}

qint32 frmPalet::GetColor(QWidget* parent, short ksvType, qint32 current, bool allowTransparent) {
    // Left as current when the dialog is cancelled, which matches Result() in that case.
    qint32 chosen = current;
    PickColor(parent, ksvType, current, allowTransparent, chosen);
    return chosen;
}

bool frmPalet::PickColor(QWidget* parent, short ksvType, qint32 current, bool allowTransparent, qint32& chosen) {
    frmPalet dlg(parent, ksvType, current, allowTransparent);
    dlg.adjustSize();
    QPoint at = QCursor::pos();
    // screenAt returns null for a point on no screen; the position is then used unclamped.
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        // Keeps the dialog within the available area. qMax stops the upper bound falling below the
        // lower bound when the dialog is wider than the area, so it then sits at the left edge.
        // Example: area 0–1919, width 300, cursor x 1800 gives an upper bound of 1619, so x
        // becomes 1619.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - dlg.width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - dlg.height())));
    }
    dlg.move(at);
    // Cancelling or closing leaves chosen untouched.
    if (dlg.exec() != QDialog::Accepted) return false;
    chosen = dlg.Result();
    return true;
}
