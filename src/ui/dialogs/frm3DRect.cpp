/*
 * Builds the framed-box dialog on BoxDialogBase with a width counter and two edge-colour swatches.
 * showform copies a CVz3DRect's width and colours into them and, after a confirmed modal run,
 * writes them back.
 */
#include "ui/dialogs/frm3DRect.h"

#include "shapes/CVz3DRect.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

frm3DRect::frm3DRect(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("立体枠付ボックス")), m_width(new ucNumberCounter(this)) {
    setObjectName(QStringLiteral("frm3DRect"));
    m_width->setObjectName(QStringLiteral("txtWidth"));
    // The range 1..5 matches the qBound applied when the width is written back.
    m_width->setMin(1);
    m_width->setMax(5);
    QGroupBox* colours = edgeColours(m_ul, m_br);

    fields()->addWidget(new QLabel(QStringLiteral("枠線の幅"), this), 0, 0);
    fields()->addWidget(m_width, 0, 1);
    fields()->addWidget(colours, 1, 0, 1, 2);
}

bool frm3DRect::showform(CVz3DRect& obj) {
    EditObj = &obj;
    m_width->setCount(obj.LineWidth);
    m_ul->setDoc(obj.Parent());
    m_br->setDoc(obj.Parent());
    m_ul->setColor(obj.LineColorUL.RGBColor());
    m_br->setColor(obj.LineColorBR.RGBColor());
    // On cancel the function returns before anything is written, so obj keeps its values.
    if (!runModal()) return false;
    m_width->Commit();
    obj.LineWidth = static_cast<short>(qBound(1, m_width->Count(), 5));
    obj.LineColorUL.setRGBColor(m_ul->color());
    obj.LineColorBR.setRGBColor(m_br->color());
    return true;
}
