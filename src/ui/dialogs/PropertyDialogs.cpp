/*
 * Opens the property dialog that fits a drawn object and returns its result. The KSV730 switch is
 * found by its class. Every other object is chosen by its VzType text and then cast to the
 * matching class. runDialog does that cast and shows the dialog. A type with no dialog, or an
 * object whose class does not match its type text, gives false. RECT and ELLIPSE give true without
 * showing anything.
 */
#include "ui/dialogs/PropertyDialogs.h"

#include "core/CVzObject.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzImage.h"
#include "shapes/CVzRoundRect.h"
#include "shapes/CVzText.h"
#include "widgets/CVzBarGraf.h"
#include "widgets/CVzChartGraf.h"
#include "widgets/CVzClock_Calendar.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzIf.h"
#include "widgets/CVzIfs.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzMeter.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzSW730.h"
#include "widgets/CVzTextBox.h"
#include "widgets/CVzTrend.h"
#include "ui/dialogs/frm3DRect.h"
#include "ui/dialogs/frmBarMeter.h"
#include "ui/dialogs/frmBarGraf.h"
#include "ui/dialogs/frmChartGraf.h"
#include "ui/dialogs/frmClock_Calendar.h"
#include "ui/dialogs/frmCounterBoxProperty.h"
#include "ui/dialogs/frmEmbossRect.h"
#include "ui/dialogs/frmIf.h"
#include "ui/dialogs/frmIfs.h"
#include "ui/dialogs/frmImagePalet.h"
#include "ui/dialogs/frmKeypad.h"
#include "ui/dialogs/frmLamp.h"
#include "ui/dialogs/frmRoundRect.h"
#include "ui/dialogs/frmStringInput.h"
#include "ui/dialogs/frmSwicthProperty.h"
#include "ui/dialogs/frmSw730Property.h"
#include "ui/dialogs/frmTextBoxProperty.h"
#include "ui/dialogs/frmTrend.h"

namespace {
// When the object is not of class Object, no dialog opens and the result is false.
template <typename Dialog, typename Object> bool runDialog(QWidget* parent, CVzObject& obj) {
    auto* target = dynamic_cast<Object*>(&obj);
    if (!target) return false;
    Dialog dlg(parent);
    return dlg.showform(*target);
}
} // namespace

bool EditObjectProperties(QWidget* parent, CVzObject& obj, const std::function<void()>& changed) {
    const QString type = obj.VzType();
    // The KSV730 switch calls itself a box but has its key number to set.
    if (auto* sw730 = dynamic_cast<CVzSW730*>(&obj)) {
        frmSw730Property dlg(parent);
        return dlg.showform(*sw730);
    }
    // Plain rectangles and ellipses have nothing to edit here, so they count as done.
    if (type == QLatin1String("RECT") || type == QLatin1String("ELLIPSE")) return true;
    if (type == QLatin1String("ROUNDRECT")) return runDialog<frmRoundRect, CVzRoundRect>(parent, obj);
    if (type == QLatin1String("3DRECT")) return runDialog<frm3DRect, CVz3DRect>(parent, obj);
    if (type == QLatin1String("EMBOSSRECT")) return runDialog<frmEmbossRect, CVzEmbossRect>(parent, obj);
    if (type == QLatin1String("IF")) return runDialog<frmIf, CVzIf>(parent, obj);
    if (type == QLatin1String("IFS")) return runDialog<frmIfs, CVzIfs>(parent, obj);
    if (type == QLatin1String("SW")) return runDialog<frmSwicthProperty, CVzSW>(parent, obj);
    if (type == QLatin1String("LAMP")) return runDialog<frmLamp, CVzLamp>(parent, obj);
    if (type == QLatin1String("TEXTBOX")) return runDialog<frmTextBoxProperty, CVzTextBox>(parent, obj);
    if (type == QLatin1String("COUNTERBOX")) return runDialog<frmCounterBoxProperty, CVzCounterBox>(parent, obj);
    if (type == QLatin1String("TREND")) return runDialog<frmTrend, CVzTrend>(parent, obj);
    if (type == QLatin1String("METER")) return runDialog<frmBarMeter, CVzMeter>(parent, obj);
    if (type == QLatin1String("BARGRAF")) return runDialog<frmBarGraf, CVzBarGraf>(parent, obj);
    if (type == QLatin1String("CHARTGRAF")) return runDialog<frmChartGraf, CVzChartGraf>(parent, obj);
    if (type == QLatin1String("GROUP")) {
        // Only a keypad group has a dialog: the keypad's, on the group itself.
        auto* group = dynamic_cast<CVzGroup*>(&obj);
        if (!group || !group->IsKeypad()) return false;
        // The kind stays Numeric unless KindOf sets another from ExType.
        CVzKeypad::Kind kind = CVzKeypad::Numeric;
        CVzKeypad::KindOf(group->ExType, kind);
        // The keypad dialog is given the group's document as well as the parent widget.
        frmKeypad dlg(group->Parent(), kind, parent);
        dlg.SetObject(group);
        return dlg.showform();
    }
    if (type == QLatin1String("CLOCK_CALENDAR"))
        return runDialog<frmClock_Calendar, CVzClock_Calendar>(parent, obj);
    if (type == QLatin1String("IMAGE")) {
        auto* image = dynamic_cast<CVzImage*>(&obj);
        // The image palette runs through a static showform; a non-image object gives false.
        return image && frmImagePalet::showform(*image, parent);
    }
    if (type == QLatin1String("TEXT")) {
        auto* text = dynamic_cast<CVzText*>(&obj);
        if (!text) return false;
        frmStringInput dlg(parent);
        // The hook is connected only when a callback is given. It holds changed by reference,
        // which stays valid because dlg ends within this call.
        if (changed) QObject::connect(&dlg, &frmStringInput::Changed, &dlg, [&changed] { changed(); });
        return dlg.showform(*text);
    }
    // Any other type has no dialog here.
    return false;
}
