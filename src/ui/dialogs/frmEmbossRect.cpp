/*
 * Edits the two edge colours of an emboss box. showform binds both swatches to the object's
 * document and loads the upper-left and bottom-right colours into them, then writes both back only
 * when the modal dialog ends with OK.
 */
#include "ui/dialogs/frmEmbossRect.h"

#include "shapes/CVzEmbossRect.h"
#include "ui/panels/ColorSwatch.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

frmEmbossRect::frmEmbossRect(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("ｴﾝﾎﾞｽﾎﾞｯｸｽ")) {
    setObjectName(QStringLiteral("frmEmbossRect"));
    fields()->addWidget(edgeColours(m_ul, m_br), 0, 0);
}

bool frmEmbossRect::showform(CVzEmbossRect& obj) {
    EditObj = &obj;
    m_ul->setDoc(obj.Parent());
    m_br->setDoc(obj.Parent());
    m_ul->setColor(obj.LineColorUL.RGBColor());
    m_br->setColor(obj.LineColorBR.RGBColor());
    if (!runModal()) return false;
    obj.LineColorUL.setRGBColor(m_ul->color());
    obj.LineColorBR.setRGBColor(m_br->color());
    return true;
}
