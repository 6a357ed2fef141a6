#include "ui/dialogs/frmEmbossRect.h"

#include "shapes/CVzEmbossRect.h"
#include "ui/panels/ColorSwatch.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

frmEmbossRect::frmEmbossRect(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("ｴﾝﾎﾞｽﾎﾞｯｸｽ")), m_ul(new ColorSwatch(this)), m_br(new ColorSwatch(this)) {
    setObjectName(QStringLiteral("frmEmbossRect"));
    m_ul->setObjectName(QStringLiteral("picUL"));
    m_br->setObjectName(QStringLiteral("picBR"));
    for (ColorSwatch* s : {m_ul, m_br}) {
        s->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
        s->setAllowTransparent(false);
    }
    auto* colours = new QGroupBox(QStringLiteral("枠の色"), this);
    auto* grid = new QGridLayout(colours);
    grid->addWidget(new QLabel(QStringLiteral("左上辺"), colours), 0, 0);
    grid->addWidget(m_ul, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("右下辺"), colours), 1, 0);
    grid->addWidget(m_br, 1, 1);
    fields()->addWidget(colours, 0, 0);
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
