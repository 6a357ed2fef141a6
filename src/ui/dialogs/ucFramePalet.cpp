/*
 * Edits the frame of a switch: one of five frame types, stepped with two arrow buttons, together
 * with the controls of the chosen type, the background colours and a drawn preview. Init copies a
 * CVzSW into the public fields and shows them. Every later edit writes its field, redraws the
 * preview and emits Changed through changed(), and Store copies the fields back. setDoc hands the
 * document to the colour swatches and picture boxes, and picking a picture needs it. showType
 * decides from FrameType which controls are visible.
 */
#include "ui/dialogs/ucFramePalet.h"

#include "core/CVzDoc.h"
#include "render/DrawSub.h"
#include "ui/dialogs/PickerParts.h"
#include "ui/dialogs/frmImagePalet.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzSW.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by FrameType; showType's visibility rules and PreviewImage's switch use the same order.
const char* const kTypeNames[5] = {"立体枠", "角丸四角", "ビットマップ", "四角", "透明"};
constexpr short kTypes = 5;

} // namespace

// Holds the child widgets so the header need not list them; the struct is owned through m_c and
// deleted in the destructor, while the widgets belong to the Qt parent tree.
struct ucFramePalet::Controls {
    QLabel* preview = nullptr;
    QLabel* typeName = nullptr;
    QToolButton* typeDown = nullptr;
    QToolButton* typeUp = nullptr;
    // Type 0: edge width and edge colours.
    QWidget* frame3D = nullptr;
    ucNumberCounter* edgeWidth = nullptr;
    ColorSwatch* upperLeft = nullptr;
    ColorSwatch* lowerRight = nullptr;
    // Type 1: corner radius, raise height and outline colour.
    QWidget* round = nullptr;
    ucNumberCounter* radius = nullptr;
    ucNumberCounter* raise = nullptr;
    ColorSwatch* outline = nullptr;
    // Type 2: the two pictures.
    QWidget* bitmaps = nullptr;
    QLabel* offPicture = nullptr;
    QLabel* onPicture = nullptr;
    QPushButton* offSelect = nullptr;
    QPushButton* onSelect = nullptr;
    // Types 0, 1 and 3: background colours.
    QCheckBox* changeColour = nullptr;
    QGroupBox* back = nullptr;
    QLabel* offLabel = nullptr;
    QLabel* onLabel = nullptr;
    ColorSwatch* offColour = nullptr;
    ColorSwatch* onColour = nullptr;
    // True only inside Init, so the check box's toggled handler neither writes IsChangeColor back
    // nor emits Changed while values are being shown.
    bool loading = false;
};

ucFramePalet::ucFramePalet(QWidget* parent) : QWidget(parent), m_c(new Controls) {
    setObjectName(QStringLiteral("ucFramePalet"));
    build();
    // The controls are arranged for the FrameType the fields start with, before any Init.
    showType();
}

ucFramePalet::~ucFramePalet() { delete m_c; }

void ucFramePalet::build() {
    Controls& c = *m_c;
    const PickerParts::TypeControls type = PickerParts::MakeTypeControls(this, QStringLiteral("ｽｲｯﾁﾀｲﾌﾟの選択"));
    c.preview = type.preview;
    c.typeName = type.typeName;
    c.typeDown = type.typeDown;
    c.typeUp = type.typeUp;

    c.frame3D = new QWidget(this);
    c.frame3D->setObjectName(QStringLiteral("grpFrame3D"));
    c.edgeWidth = PickerParts::MakeCounter(c.frame3D, "txtEdgeWidth", 0, 5);
    auto* edges = new QGroupBox(QStringLiteral("枠の色"), c.frame3D);
    c.upperLeft = PickerParts::MakeSwatch(edges, "picUL", false);
    c.lowerRight = PickerParts::MakeSwatch(edges, "picBR", false);
    auto* edgeGrid = new QGridLayout(edges);
    edgeGrid->addWidget(new QLabel(QStringLiteral("左上辺"), edges), 0, 0);
    edgeGrid->addWidget(c.upperLeft, 0, 1);
    edgeGrid->addWidget(new QLabel(QStringLiteral("右下辺"), edges), 1, 0);
    edgeGrid->addWidget(c.lowerRight, 1, 1);
    auto* frameGrid = new QGridLayout(c.frame3D);
    frameGrid->setContentsMargins(0, 0, 0, 0);
    frameGrid->addWidget(new QLabel(QStringLiteral("枠線の幅"), c.frame3D), 0, 0);
    frameGrid->addWidget(c.edgeWidth, 0, 1, Qt::AlignLeft);
    frameGrid->addWidget(edges, 1, 0, 1, 2);

    c.round = new QWidget(this);
    c.round->setObjectName(QStringLiteral("grpRound"));
    c.radius = PickerParts::MakeCounter(c.round, "txtRoundR", 1, 10);
    c.raise = PickerParts::MakeCounter(c.round, "txtOffSet", 0, 5);
    c.outline = PickerParts::MakeSwatch(c.round, "picFore", false);
    auto* roundGrid = new QGridLayout(c.round);
    roundGrid->setContentsMargins(0, 0, 0, 0);
    roundGrid->addWidget(new QLabel(QStringLiteral("角部R半径"), c.round), 0, 0);
    roundGrid->addWidget(c.radius, 0, 1, Qt::AlignLeft);
    roundGrid->addWidget(new QLabel(QStringLiteral("浮出し高さ"), c.round), 1, 0);
    roundGrid->addWidget(c.raise, 1, 1, Qt::AlignLeft);
    roundGrid->addWidget(new QLabel(QStringLiteral("枠の色"), c.round), 2, 0);
    roundGrid->addWidget(c.outline, 2, 1, Qt::AlignLeft);

    c.bitmaps = new QWidget(this);
    c.bitmaps->setObjectName(QStringLiteral("grpBitmap"));
    c.offPicture = PickerParts::MakePictureBox(c.bitmaps, "picOffBitmap");
    c.onPicture = PickerParts::MakePictureBox(c.bitmaps, "picOnBitmap");
    c.offSelect = new QPushButton(QStringLiteral("選択"), c.bitmaps);
    c.onSelect = new QPushButton(QStringLiteral("選択"), c.bitmaps);
    c.offSelect->setObjectName(QStringLiteral("cmdOffBitmap"));
    c.onSelect->setObjectName(QStringLiteral("cmdOnBitmap"));
    auto* bitmapGrid = new QGridLayout(c.bitmaps);
    bitmapGrid->setContentsMargins(0, 0, 0, 0);
    bitmapGrid->addWidget(new QLabel(QStringLiteral("通常時"), c.bitmaps), 0, 0);
    bitmapGrid->addWidget(new QLabel(QStringLiteral("押されたとき"), c.bitmaps), 0, 1);
    bitmapGrid->addWidget(c.offPicture, 1, 0);
    bitmapGrid->addWidget(c.onPicture, 1, 1);
    bitmapGrid->addWidget(c.offSelect, 2, 0);
    bitmapGrid->addWidget(c.onSelect, 2, 1);

    c.changeColour = new QCheckBox(QStringLiteral("ボタン押下時背景色変化する"), this);
    c.changeColour->setObjectName(QStringLiteral("chkChangeColor"));
    c.back = new QGroupBox(QStringLiteral("ボタン背景色"), this);
    c.back->setObjectName(QStringLiteral("grpBackColor"));
    c.offLabel = new QLabel(QStringLiteral("通常時"), c.back);
    c.onLabel = new QLabel(QStringLiteral("押されたとき"), c.back);
    c.offColour = PickerParts::MakeSwatch(c.back, "picOffColor", true);
    c.onColour = PickerParts::MakeSwatch(c.back, "picOnColor", true);
    auto* backGrid = new QGridLayout(c.back);
    backGrid->addWidget(c.offLabel, 0, 0);
    backGrid->addWidget(c.offColour, 0, 1);
    backGrid->addWidget(c.onLabel, 1, 0);
    backGrid->addWidget(c.onColour, 1, 1);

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
    right->addWidget(c.frame3D);
    right->addWidget(c.round);
    right->addWidget(c.bitmaps);
    right->addWidget(c.changeColour);
    right->addWidget(c.back);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(c.typeDown, &QToolButton::clicked, this, [this] {
        // The arrows stop at types 0 and 4; showType also disables them at those ends.
        if (FrameType > 0) setFrameType(static_cast<short>(FrameType - 1));
    });
    connect(c.typeUp, &QToolButton::clicked, this, [this] {
        if (FrameType < kTypes - 1) setFrameType(static_cast<short>(FrameType + 1));
    });
    // Both offset counters edit OffSet: the 3D frame's edge width and the rounded
    // frame's raise height.
    connect(c.edgeWidth, &ucNumberCounter::CountChanged, this, [this](int n) {
        OffSet = static_cast<short>(n);
        m_c->raise->setCount(n);
        changed();
    });
    connect(c.raise, &ucNumberCounter::CountChanged, this, [this](int n) {
        OffSet = static_cast<short>(n);
        m_c->edgeWidth->setCount(n);
        changed();
    });
    connect(c.radius, &ucNumberCounter::CountChanged, this, [this](int n) {
        RoundR = static_cast<short>(n);
        changed();
    });
    connect(c.upperLeft, &ColorSwatch::colorChosen, this, [this](qint32 rgb) {
        LineColorUL = rgb;
        changed();
    });
    connect(c.lowerRight, &ColorSwatch::colorChosen, this, [this](qint32 rgb) {
        LineColorBR = rgb;
        changed();
    });
    connect(c.outline, &ColorSwatch::colorChosen, this, [this](qint32 rgb) {
        ForeColor = rgb;
        changed();
    });
    // Background colours go through backColourChosen, which can refuse a value.
    connect(c.offColour, &ColorSwatch::colorChosen, this, [this](qint32 rgb) { backColourChosen(false, rgb); });
    connect(c.onColour, &ColorSwatch::colorChosen, this, [this](qint32 rgb) { backColourChosen(true, rgb); });
    connect(c.changeColour, &QCheckBox::toggled, this, [this](bool on) {
        if (m_c->loading) return;
        IsChangeColor = on ? 1 : 0;
        // Ticking shows the pressed-state swatch; unticking hides it and leaves OnColor as it was.
        showBackColours();
        changed();
    });
    connect(c.offSelect, &QPushButton::clicked, this, [this] { chooseBitmap(false); });
    connect(c.onSelect, &QPushButton::clicked, this, [this] { chooseBitmap(true); });
}

void ucFramePalet::setDoc(CVzDoc* doc) {
    m_doc = doc;
    // The pictures are shown again because ShowPicture is given the document along with the index.
    for (ColorSwatch* s : {m_c->upperLeft, m_c->lowerRight, m_c->outline, m_c->offColour, m_c->onColour}) s->setDoc(doc);
    PickerParts::ShowPicture(m_c->offPicture, m_doc, OffBitmap);
    PickerParts::ShowPicture(m_c->onPicture, m_doc, OnBitmap);
}

// Fields are copied first, then the controls are set with loading raised; Init itself never emits
// Changed directly.
void ucFramePalet::Init(const CVzSW& sw) {
    FrameType = sw.FrameType;
    IsChangeColor = sw.IsChangeColor;
    LineColorUL = sw.LineColorUL.RGBColor();
    LineColorBR = sw.LineColorBR.RGBColor();
    RoundR = sw.RoundR;
    ForeColor = sw.ForeColor();
    OffSet = sw.OffSet;
    OffColor = sw.OffColor.RGBColor();
    OnColor = sw.OnColor.RGBColor();
    OffBitmap = sw.OffBitmap;
    OnBitmap = sw.OnBitmap;

    Controls& c = *m_c;
    c.loading = true;
    c.edgeWidth->setCount(OffSet);
    c.raise->setCount(OffSet);
    c.radius->setCount(RoundR);
    c.changeColour->setChecked(IsChangeColor != 0);
    c.upperLeft->setColor(LineColorUL);
    c.lowerRight->setColor(LineColorBR);
    c.outline->setColor(ForeColor);
    c.offColour->setColor(OffColor);
    c.onColour->setColor(OnColor);
    c.loading = false;
    // Pictures and the type are shown after loading is lowered; showType also redraws the preview.
    PickerParts::ShowPicture(c.offPicture, m_doc, OffBitmap);
    PickerParts::ShowPicture(c.onPicture, m_doc, OnBitmap);
    showType();
}

// Every field is written, including those of types not shown, so values set under another type
// survive a change of type.
void ucFramePalet::Store(CVzSW& sw) const {
    sw.FrameType = FrameType;
    sw.IsChangeColor = IsChangeColor;
    sw.LineColorUL.setRGBColor(LineColorUL);
    sw.LineColorBR.setRGBColor(LineColorBR);
    sw.RoundR = RoundR;
    sw.setForeColor(ForeColor);
    sw.OffSet = OffSet;
    sw.OffColor.setRGBColor(OffColor);
    sw.OnColor.setRGBColor(OnColor);
    sw.OffBitmap = OffBitmap;
    sw.OnBitmap = OnBitmap;
}

void ucFramePalet::setFrameType(short t) {
    // Out-of-range types are ignored. The controls are refreshed even for the same type, but
    // Changed is emitted only when the type differs.
    if (t < 0 || t >= kTypes) return;
    const bool differs = t != FrameType;
    FrameType = t;
    showType();
    if (differs) Q_EMIT Changed();
}

void ucFramePalet::Commit() {
    // Only the three number counters are committed; colours and pictures reach the fields as soon
    // as they are chosen.
    for (ucNumberCounter* counter : {m_c->edgeWidth, m_c->raise, m_c->radius}) counter->Commit();
}

void ucFramePalet::showType() {
    Controls& c = *m_c;
    // A FrameType outside 0 to 4 shows the type 0 name and controls, while PreviewImage draws no
    // frame for it.
    const short t = FrameType >= 0 && FrameType < kTypes ? FrameType : 0;
    c.typeName->setText(QString::fromUtf8(kTypeNames[t]));
    c.frame3D->setVisible(t == 0);
    c.round->setVisible(t == 1);
    c.bitmaps->setVisible(t == 2);
    // The bitmap type and the last type have no background colours.
    const bool hasBack = t == 0 || t == 1 || t == 3;
    c.changeColour->setVisible(hasBack);
    c.back->setVisible(hasBack);
    c.typeDown->setEnabled(t > 0);
    c.typeUp->setEnabled(t < kTypes - 1);
    showBackColours();
    redraw();
}

void ucFramePalet::showBackColours() {
    // With IsChangeColor 0, only the normal-state swatch is visible, without its label, so the
    // group shows a single colour.
    const bool two = IsChangeColor != 0;
    m_c->offLabel->setVisible(two);
    m_c->onLabel->setVisible(two);
    m_c->onColour->setVisible(two);
}

QImage ucFramePalet::PreviewImage() const {
    using namespace PickerParts;
    QImage surface = BlankSurface();
    QPainter p(&surface);
    const int l = BoxLeft, t = BoxTop, w = BoxWidth, h = BoxHeight;
    // Each case draws inside the same box on a blank surface; type 2 draws a sample picture, not
    // the chosen bitmaps.
    switch (FrameType) {
    case 0:
        DrawSub::DrawFilledBox(p, l, t, w, h, ForeColor, OffColor);
        // The 3D frame, OffSet pixels wide, is drawn over the filled box.
        DrawSub::Draw3DFrame(p, l, t, w, h, LineColorUL, LineColorBR, OffSet);
        break;
    case 1:
        // A shadow in ForeColor is drawn OffSet pixels right and down, then the face over it at
        // the box's corner. Both are OffSet smaller than the box, so together they span it: with
        // OffSet 3 the shadow runs from l + 3 to l + w and the face ends at l + w - 3.
        DrawSub::DrawFilledRoundBox(p, l + OffSet, t + OffSet, w - OffSet, h - OffSet, RoundR, ForeColor, ForeColor);
        DrawSub::DrawFilledRoundBox(p, l, t, w - OffSet, h - OffSet, RoundR, ForeColor, OffColor);
        break;
    case 2: DrawSamplePicture(p); break;
    case 3: DrawSub::DrawFilledBox(p, l, t, w, h, ForeColor, OffColor); break;
    case 4: DrawSub::DrawGuideBox(p, l, t, w, h); break;
    default: break;
    }
    return surface;
}

// The whole preview is drawn again from the fields each time.
void ucFramePalet::redraw() { m_c->preview->setPixmap(QPixmap::fromImage(PreviewImage())); }

// Every edit handler ends here, so a redrawn preview and Changed always follow a stored value.
void ucFramePalet::changed() {
    redraw();
    Q_EMIT Changed();
}

void ucFramePalet::backColourChosen(bool pressed, qint32 rgb) {
    ColorSwatch* swatch = pressed ? m_c->onColour : m_c->offColour;
    // value refers to the field of the chosen state, so one routine serves both swatches.
    qint32& value = pressed ? OnColor : OffColor;
    // The terminal cannot draw a rounded frame over a transparent background.
    if (FrameType == 1 && rgb == -1) {
        if (m_doc) m_doc->Ui().Message(QStringLiteral("角丸四角枠では透明色指定できません"));
        swatch->setColor(value);
        return;
    }
    value = rgb;
    changed();
}

void ucFramePalet::chooseBitmap(bool pressed) {
    // Without a document no picker opens and nothing changes.
    if (!m_doc) return;
    short& index = pressed ? OnBitmap : OffBitmap;
    // The picker starts from the current index and its result replaces it; Changed is emitted even
    // when the index comes back unchanged.
    index = static_cast<short>(frmImagePalet::GetBmpIndex(*m_doc, index, this));
    PickerParts::ShowPicture(pressed ? m_c->onPicture : m_c->offPicture, m_doc, index);
    changed();
}
