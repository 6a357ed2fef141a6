/*
 * Builds the pieces the frame and lamp pickers and the property dialogs share. The drawing helpers
 * produce images: the black preview surface, the sample bitmap look drawn into its box, and the
 * picture-box image of a document picture, scaled to fit. The factory functions create named,
 * parented widgets with fixed settings, such as swatches, counters, picture boxes, the
 * type-stepping controls and radio rows. The caller then lays these out.
 */
#include "ui/dialogs/PickerParts.h"

#include "core/CVzDoc.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"
#include "render/DrawSub.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QPixmap>
#include <QRadioButton>

namespace PickerParts {

namespace {
// Packs red into the low byte, then green, then blue. For example, rgb(192, 192, 192) = 192 +
// 49152 + 12582912 = 12632256.
constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
} // namespace

QImage BlankSurface() {
    QImage surface(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32);
    surface.fill(Qt::black);
    return surface;
}

void DrawSamplePicture(QPainter& hdc) {
    using namespace DrawSub;
    const int l = BoxLeft, t = BoxTop, w = BoxWidth, h = BoxHeight;
    // A raised grey button face.
    DrawFilledBox(hdc, l, t, w, h, -1, rgb(192, 192, 192));
    Draw3DFrame(hdc, l, t, w, h, rgb(255, 255, 255), rgb(96, 96, 96), 2);
    // On it a small landscape (sky, sun, meadow), so the look reads as "a picture".
    const int il = l + 16, it = t + 12, iw = w - 32, ih = h - 24;
    DrawFilledBox(hdc, il, it, iw, ih, rgb(0, 0, 0), rgb(120, 180, 255));
    // An 11 x 11 sun near the top right: x = 21 + 50 - 17 = 54.
    DrawFilledEllipse(hdc, il + iw - 17, it + 4, 11, 11, rgb(255, 200, 0), rgb(255, 230, 0));
    // The meadow covers the lower part. ih * 2 / 3 = 25, so it starts at y 42 and is 13 high.
    DrawFilledBox(hdc, il, it + ih * 2 / 3, iw, ih - ih * 2 / 3, rgb(0, 0, 0), rgb(40, 160, 60));
}

QImage PictureBoxImage(const CVzDoc* doc, int index) {
    QImage box(PictureWidth, PictureHeight, QImage::Format_RGB32);
    box.fill(Qt::white);
    // A null document or a negative index gives no picture, which leaves the box white.
    const CVzPicture* picture = doc && index >= 0 ? doc->vzImageList.getPicture(index) : nullptr;
    if (picture && !picture->IsEmpty()) {
        const QImage& src = picture->displayImage();
        QPainter p(&box);
        // The whole picture is stretched over the whole box, with no regard to aspect ratio.
        DrawSub::StretchImage(p, box.rect(), src, src.rect());
    }
    return box;
}

void ShowPicture(QLabel* box, const CVzDoc* doc, int index) {
    box->setPixmap(QPixmap::fromImage(PictureBoxImage(doc, index)));
}

ColorSwatch* MakeSwatch(QWidget* parent, const char* name, bool allowTransparent) {
    auto* s = new ColorSwatch(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
    s->setAllowTransparent(allowTransparent);
    s->setFixedSize(40, 20);
    return s;
}

ucNumberCounter* MakeCounter(QWidget* parent, const char* name, int min, int max) {
    auto* c = new ucNumberCounter(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMin(min);
    c->setMax(max);
    return c;
}

QLabel* MakePictureBox(QWidget* parent, const char* name) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(1);
    // The extra 2 leaves room for the one-pixel sunken frame on each side around the 64 x 48
    // image.
    box->setFixedSize(PictureWidth + 2, PictureHeight + 2);
    return box;
}

TypeControls MakeTypeControls(QWidget* parent, const QString& tip) {
    TypeControls c;
    c.preview = new QLabel(parent);
    c.preview->setObjectName(QStringLiteral("picPreview"));
    // The preview matches the surface size, 92 x 72, so a surface image fills it exactly.
    c.preview->setFixedSize(SurfaceWidth, SurfaceHeight);
    c.typeName = new QLabel(parent);
    c.typeName->setObjectName(QStringLiteral("lblType"));
    QFont big = c.typeName->font();
    big.setPointSize(12);
    c.typeName->setFont(big);
    c.typeName->setAlignment(Qt::AlignCenter);
    c.typeDown = new QToolButton(parent);
    c.typeUp = new QToolButton(parent);
    c.typeDown->setObjectName(QStringLiteral("cmdTypeDown"));
    c.typeUp->setObjectName(QStringLiteral("cmdTypeUp"));
    c.typeDown->setArrowType(Qt::LeftArrow);
    c.typeUp->setArrowType(Qt::RightArrow);
    // Both arrows share the one tip.
    for (QToolButton* b : {c.typeDown, c.typeUp}) b->setToolTip(tip);
    return c;
}

QStringList SizeNames() {
    return {QStringLiteral("標準"), QStringLiteral("縦倍角"), QStringLiteral("４倍角"), QStringLiteral("９倍角")};
}

QGroupBox* MakeRadioRow(QWidget* parent, const QString& caption, const QStringList& names, const QString& prefix,
                        QRadioButton** buttons, QButtonGroup** group) {
    auto* box = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(box);
    // A button group is made only when the caller asks for one; the parent widget owns it.
    QButtonGroup* ids = group ? new QButtonGroup(parent) : nullptr;
    for (int i = 0; i < names.size(); ++i) {
        // buttons must have room for names.size() entries.
        buttons[i] = new QRadioButton(names[i], box);
        buttons[i]->setObjectName(prefix + QString::number(i));
        if (ids) ids->addButton(buttons[i], i);
        row->addWidget(buttons[i]);
    }
    if (group) *group = ids;
    return box;
}

} // namespace PickerParts
