#pragma once
#include <QImage>
#include <QStringList>
#include <QtGlobal>

class ColorSwatch;
class CVzDoc;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPainter;
class QRadioButton;
class QString;
class QToolButton;
class QWidget;
class ucNumberCounter;

// What the frame and lamp pickers share: the black preview surface with the shape drawn
// in its 82 x 62 box at (5, 5), the built-in sample of a bitmap look, the small picture
// boxes that show a chosen picture, and their swatches and counters; and the rows of
// options the property dialogs share.
namespace PickerParts {

constexpr int BoxLeft = 5;
constexpr int BoxTop = 5;
constexpr int BoxWidth = 82;
constexpr int BoxHeight = 62;
constexpr int SurfaceWidth = BoxLeft + BoxWidth + 5;
constexpr int SurfaceHeight = BoxTop + BoxHeight + 5;
constexpr int PictureWidth = 64;
constexpr int PictureHeight = 48;

// A black surface of the preview's size.
QImage BlankSurface();
// The sample picture of a bitmap look (a framed button with a picture icon), drawn into
// the preview box.
void DrawSamplePicture(QPainter& hdc);
// The picture box image of picture `index` of the document: the picture scaled dot by
// dot into the box, or white when there is no such picture.
QImage PictureBoxImage(const CVzDoc* doc, int index);
// Shows that image in a picture box label.
void ShowPicture(QLabel* box, const CVzDoc* doc, int index);

// A colour swatch with the palette's tool tip.
ColorSwatch* MakeSwatch(QWidget* parent, const char* name, bool allowTransparent);
// A number counter limited to min..max.
ucNumberCounter* MakeCounter(QWidget* parent, const char* name, int min, int max);
// The type display both pickers start with: the preview label, the type caption in 12
// points under it, and the two buttons that step through the types (tip on both).
struct TypeControls {
    QLabel* preview = nullptr;
    QLabel* typeName = nullptr;
    QToolButton* typeDown = nullptr;
    QToolButton* typeUp = nullptr;
};
TypeControls MakeTypeControls(QWidget* parent, const QString& tip);
// An empty sunken picture box of the picture size.
QLabel* MakePictureBox(QWidget* parent, const char* name);

// The four character sizes as the property dialogs offer them.
QStringList SizeNames();
// A group box with one row of radio buttons, one per name, stored in buttons[0..] and
// named prefix + index; with group, they also join a new button group whose ids are the
// indexes.
QGroupBox* MakeRadioRow(QWidget* parent, const QString& caption, const QStringList& names, const QString& prefix,
                        QRadioButton** buttons, QButtonGroup** group = nullptr);

} // namespace PickerParts
