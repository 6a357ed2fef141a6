/*
 * Builds a preview, a type stepper and four setting groups, then shows type 0. Init copies a
 * CVzLamp's shape values into the public fields and sets the controls from them. The connections
 * made in build write each control change straight back into those fields, redraw the preview and
 * emit Changed; Store copies the fields into a lamp. showType shows only the group or groups the
 * current type uses and disables the stepper button at each end of the range. setDoc hands the
 * document to the swatches and picture boxes, and chooseBitmap does nothing until it is set.
 */
#include "ui/dialogs/ucLampPalet.h"

#include "core/CVzDoc.h"
#include "render/DrawSub.h"
#include "ui/dialogs/PickerParts.h"
#include "ui/dialogs/frmImagePalet.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzLamp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Indexed by LampType; the order must match the cases in PreviewImage and the visibility tests in
// showType.
const char* const kTypeNames[5] = {"四角", "楕円", "角丸四角", "ビットマップ", "枠"};
// The type bound used by setLampType, showType and both stepper buttons.
constexpr qint32 kTypes = 5;
// The frame shape's edge width: at least one ring, and no more than a small lamp can hold.
constexpr int kMinLineWidth = 1;
constexpr int kMaxLineWidth = 10;

} // namespace

// The widgets of the picker, kept behind m_c; the struct is deleted in the destructor, while the
// widgets belong to their Qt parents.
struct ucLampPalet::Controls {
    QLabel* preview = nullptr;
    QLabel* typeName = nullptr;
    QToolButton* typeDown = nullptr;
    QToolButton* typeUp = nullptr;
    // Type 2: corner radius.
    QWidget* round = nullptr;
    ucNumberCounter* radius = nullptr;
    // Types 0, 1 and 2: fills for the condition false and true.
    QGroupBox* fills = nullptr;
    ColorSwatch* falseColour = nullptr;
    ColorSwatch* trueColour = nullptr;
    // Type 3: the two pictures.
    QWidget* bitmaps = nullptr;
    QLabel* truePicture = nullptr;
    QLabel* falsePicture = nullptr;
    QPushButton* trueSelect = nullptr;
    QPushButton* falseSelect = nullptr;
    // Type 4: edge width and edge colours of both looks.
    QWidget* frame = nullptr;
    ucNumberCounter* lineWidth = nullptr;
    ColorSwatch* falseUL = nullptr;
    ColorSwatch* falseBR = nullptr;
    ColorSwatch* trueUL = nullptr;
    ColorSwatch* trueBR = nullptr;
};

ucLampPalet::ucLampPalet(QWidget* parent) : QWidget(parent), m_c(new Controls) {
    setObjectName(QStringLiteral("ucLampPalet"));
    build();
    // Shows type 0's caption, groups and preview before any Init.
    showType();
}

// Deletes only the struct of pointers; the widgets are deleted by Qt with this widget.
ucLampPalet::~ucLampPalet() { delete m_c; }

void ucLampPalet::build() {
    using PickerParts::MakeCounter;
    using PickerParts::MakePictureBox;
    using PickerParts::MakeSwatch;
    Controls& c = *m_c;
    const PickerParts::TypeControls type = PickerParts::MakeTypeControls(this, QStringLiteral("ﾗﾝﾌﾟﾀｲﾌﾟの選択"));
    c.preview = type.preview;
    c.typeName = type.typeName;
    c.typeDown = type.typeDown;
    c.typeUp = type.typeUp;

    c.round = new QWidget(this);
    c.round->setObjectName(QStringLiteral("grpRound"));
    // The corner radius counter runs from 1 to 10.
    c.radius = MakeCounter(c.round, "txtRoundR", 1, 10);
    auto* roundRow = new QHBoxLayout(c.round);
    roundRow->setContentsMargins(0, 0, 0, 0);
    roundRow->addWidget(new QLabel(QStringLiteral("角部R半径"), c.round));
    roundRow->addWidget(c.radius);
    roundRow->addStretch(1);

    c.fills = new QGroupBox(QStringLiteral("ランプ背景色"), this);
    c.fills->setObjectName(QStringLiteral("grpLampColor"));
    c.falseColour = MakeSwatch(c.fills, "picFalseColor", true);
    c.trueColour = MakeSwatch(c.fills, "picTrueColor", true);
    auto* fillGrid = new QGridLayout(c.fills);
    fillGrid->addWidget(new QLabel(QStringLiteral("条件不成立時"), c.fills), 0, 0);
    fillGrid->addWidget(c.falseColour, 0, 1);
    fillGrid->addWidget(new QLabel(QStringLiteral("条件成立時"), c.fills), 1, 0);
    fillGrid->addWidget(c.trueColour, 1, 1);

    c.bitmaps = new QWidget(this);
    c.bitmaps->setObjectName(QStringLiteral("grpBitmap"));
    c.truePicture = MakePictureBox(c.bitmaps, "picTrueBitmap");
    c.falsePicture = MakePictureBox(c.bitmaps, "picFalseBitmap");
    c.trueSelect = new QPushButton(QStringLiteral("選択"), c.bitmaps);
    c.falseSelect = new QPushButton(QStringLiteral("選択"), c.bitmaps);
    c.trueSelect->setObjectName(QStringLiteral("cmdTrueBitmap"));
    c.falseSelect->setObjectName(QStringLiteral("cmdFalseBitmap"));
    auto* bitmapGrid = new QGridLayout(c.bitmaps);
    bitmapGrid->setContentsMargins(0, 0, 0, 0);
    bitmapGrid->addWidget(new QLabel(QStringLiteral("条件成立時"), c.bitmaps), 0, 0);
    bitmapGrid->addWidget(new QLabel(QStringLiteral("条件不成立時"), c.bitmaps), 0, 1);
    bitmapGrid->addWidget(c.truePicture, 1, 0);
    bitmapGrid->addWidget(c.falsePicture, 1, 1);
    bitmapGrid->addWidget(c.trueSelect, 2, 0);
    bitmapGrid->addWidget(c.falseSelect, 2, 1);

    c.frame = new QWidget(this);
    c.frame->setObjectName(QStringLiteral("grpFrame"));
    c.lineWidth = MakeCounter(c.frame, "txtLineWidth", kMinLineWidth, kMaxLineWidth);
    c.falseUL = MakeSwatch(c.frame, "picFalseUL", true);
    c.falseBR = MakeSwatch(c.frame, "picFalseBR", true);
    c.trueUL = MakeSwatch(c.frame, "picTrueUL", true);
    c.trueBR = MakeSwatch(c.frame, "picTrueBR", true);
    auto* frameGrid = new QGridLayout(c.frame);
    frameGrid->setContentsMargins(0, 0, 0, 0);
    frameGrid->addWidget(new QLabel(QStringLiteral("枠線幅"), c.frame), 0, 0);
    frameGrid->addWidget(c.lineWidth, 0, 1, 1, 2, Qt::AlignLeft);
    frameGrid->addWidget(new QLabel(QStringLiteral("左上"), c.frame), 1, 1, Qt::AlignCenter);
    frameGrid->addWidget(new QLabel(QStringLiteral("右下"), c.frame), 1, 2, Qt::AlignCenter);
    frameGrid->addWidget(new QLabel(QStringLiteral("条件不成立時"), c.frame), 2, 0);
    frameGrid->addWidget(c.falseUL, 2, 1);
    frameGrid->addWidget(c.falseBR, 2, 2);
    frameGrid->addWidget(new QLabel(QStringLiteral("条件成立時"), c.frame), 3, 0);
    frameGrid->addWidget(c.trueUL, 3, 1);
    frameGrid->addWidget(c.trueBR, 3, 2);

    auto* stepper = new QHBoxLayout;
    stepper->addStretch(1);
    stepper->addWidget(c.typeDown);
    stepper->addWidget(c.typeUp);
    stepper->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(c.preview);
    left->addWidget(c.typeName);
    left->addLayout(stepper);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(c.round);
    right->addWidget(c.fills);
    right->addWidget(c.bitmaps);
    right->addWidget(c.frame);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Stepping stops at each end; showType also disables the button there.
    connect(c.typeDown, &QToolButton::clicked, this, [this] {
        if (LampType > 0) setLampType(LampType - 1);
    });
    connect(c.typeUp, &QToolButton::clicked, this, [this] {
        if (LampType < kTypes - 1) setLampType(LampType + 1);
    });
    // Counter changes go straight into the field, then redraw the preview and emit Changed.
    connect(c.radius, &ucNumberCounter::CountChanged, this, [this](int n) {
        RoundR = static_cast<short>(n);
        changed();
    });
    connect(c.lineWidth, &ucNumberCounter::CountChanged, this, [this](int n) {
        LineWidth = static_cast<short>(n);
        changed();
    });
    // Each swatch is paired with the field it edits. The lambdas hold a pointer into this object,
    // which stays valid as long as the widget lives.
    const std::pair<ColorSwatch*, qint32*> colours[] = {
        {c.falseColour, &FalseColor}, {c.trueColour, &TrueColor}, {c.falseUL, &FalseULColor},
        {c.falseBR, &FalseBrColor},   {c.trueUL, &TrueULColor},   {c.trueBR, &TrueBRColor}};
    for (const auto& [swatch, value] : colours) {
        // The binding is copied into a plain variable because structured bindings cannot be
        // captured by a lambda before C++20.
        qint32* target = value;
        connect(swatch, &ColorSwatch::colorChosen, this, [this, target](qint32 rgb) {
            *target = rgb;
            changed();
        });
    }
    connect(c.trueSelect, &QPushButton::clicked, this, [this] { chooseBitmap(true); });
    connect(c.falseSelect, &QPushButton::clicked, this, [this] { chooseBitmap(false); });
}

void ucLampPalet::setDoc(CVzDoc* doc) {
    m_doc = doc;
    for (ColorSwatch* s : {m_c->falseColour, m_c->trueColour, m_c->falseUL, m_c->falseBR, m_c->trueUL, m_c->trueBR})
        s->setDoc(doc);
    // The pictures are shown again because the lookup of an index goes through the document.
    PickerParts::ShowPicture(m_c->truePicture, m_doc, TrueBitmap);
    PickerParts::ShowPicture(m_c->falsePicture, m_doc, FalseBitmap);
}

void ucLampPalet::Init(const CVzLamp& lamp) {
    // The fields are set first and the controls then follow them, so Store sees the lamp's values
    // even if no control is touched.
    LampType = lamp.LampType;
    RoundR = lamp.RoundR;
    ForeColor = lamp.ForeColor();
    TrueColor = lamp.TrueColor.RGBColor();
    FalseColor = lamp.FalseColor.RGBColor();
    TrueBitmap = lamp.TrueBitmap;
    FalseBitmap = lamp.FalseBitmap;
    LineWidth = lamp.LineWidth;
    TrueULColor = lamp.TrueULColor.RGBColor();
    TrueBRColor = lamp.TrueBRColor.RGBColor();
    FalseULColor = lamp.FalseULColor.RGBColor();
    FalseBrColor = lamp.FalseBrColor.RGBColor();

    Controls& c = *m_c;
    c.radius->setCount(RoundR);
    c.lineWidth->setCount(LineWidth);
    c.falseColour->setColor(FalseColor);
    c.trueColour->setColor(TrueColor);
    c.falseUL->setColor(FalseULColor);
    c.falseBR->setColor(FalseBrColor);
    c.trueUL->setColor(TrueULColor);
    c.trueBR->setColor(TrueBRColor);
    PickerParts::ShowPicture(c.truePicture, m_doc, TrueBitmap);
    PickerParts::ShowPicture(c.falsePicture, m_doc, FalseBitmap);
    showType();
}

void ucLampPalet::Store(CVzLamp& lamp) const {
    lamp.LampType = LampType;
    lamp.RoundR = RoundR;
    // A negative ForeColor (-1, transparent) leaves the lamp's own fore colour unchanged.
    if (ForeColor >= 0) lamp.setForeColor(ForeColor);
    lamp.TrueColor.setRGBColor(TrueColor);
    lamp.FalseColor.setRGBColor(FalseColor);
    lamp.TrueBitmap = TrueBitmap;
    lamp.FalseBitmap = FalseBitmap;
    lamp.LineWidth = LineWidth;
    lamp.TrueULColor.setRGBColor(TrueULColor);
    lamp.TrueBRColor.setRGBColor(TrueBRColor);
    lamp.FalseULColor.setRGBColor(FalseULColor);
    lamp.FalseBrColor.setRGBColor(FalseBrColor);
}

void ucLampPalet::setLampType(qint32 t) {
    // Out-of-range types are ignored: t = 5 changes nothing.
    if (t < 0 || t >= kTypes) return;
    // Choosing the current type again still refreshes the display but emits no Changed.
    const bool differs = t != LampType;
    LampType = t;
    showType();
    // Emitted directly rather than through changed, since showType has already redrawn.
    if (differs) Q_EMIT Changed();
}

void ucLampPalet::Commit() {
    m_c->radius->Commit();
    m_c->lineWidth->Commit();
}

void ucLampPalet::showType() {
    Controls& c = *m_c;
    // An out-of-range LampType from Init is shown as type 0 here, while the switch in PreviewImage
    // falls to its default case and draws no shape for it.
    const qint32 t = LampType >= 0 && LampType < kTypes ? LampType : 0;
    c.typeName->setText(QString::fromUtf8(kTypeNames[t]));
    c.round->setVisible(t == 2);
    // The fill colours apply to types 0, 1 and 2.
    c.fills->setVisible(t <= 2);
    c.bitmaps->setVisible(t == 3);
    c.frame->setVisible(t == 4);
    c.typeDown->setEnabled(t > 0);
    c.typeUp->setEnabled(t < kTypes - 1);
    redraw();
}

QImage ucLampPalet::PreviewImage() const {
    using namespace PickerParts;
    QImage surface = BlankSurface();
    QPainter p(&surface);
    const int l = BoxLeft, t = BoxTop, w = BoxWidth, h = BoxHeight;
    // Filled shapes are drawn with ForeColor and TrueColor. The frame type is drawn with the
    // false-condition edge colours and LineWidth.
    switch (LampType) {
    case 0: DrawSub::DrawFilledBox(p, l, t, w, h, ForeColor, TrueColor); break;
    case 1: DrawSub::DrawFilledEllipse(p, l, t, w, h, ForeColor, TrueColor); break;
    case 2: DrawSub::DrawFilledRoundBox(p, l, t, w, h, RoundR, ForeColor, TrueColor); break;
    case 3: DrawSamplePicture(p); break;
    case 4: DrawSub::Draw3DFrame(p, l, t, w, h, FalseULColor, FalseBrColor, LineWidth); break;
    default: break;
    }
    return surface;
}

// The image is rebuilt from the fields on every call.
void ucLampPalet::redraw() { m_c->preview->setPixmap(QPixmap::fromImage(PreviewImage())); }

void ucLampPalet::changed() {
    redraw();
    Q_EMIT Changed();
}

// The picture list belongs to the document, so nothing happens without one. The current index is
// offered as the starting choice, and Changed is emitted even when the same index comes back.
void ucLampPalet::chooseBitmap(bool whenTrue) {
    if (!m_doc) return;
    short& index = whenTrue ? TrueBitmap : FalseBitmap;
    index = static_cast<short>(frmImagePalet::GetBmpIndex(*m_doc, index, this));
    PickerParts::ShowPicture(whenTrue ? m_c->truePicture : m_c->falsePicture, m_doc, index);
    changed();
}
