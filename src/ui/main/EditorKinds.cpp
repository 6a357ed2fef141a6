/*
 * Maps each page-object kind, by its file keyword, to the tool keys that create it and to its
 * property-dialog function, all in one fixed table. Lookups scan the table in order. ByKeyword
 * matches the keyword exactly. KindOfTool returns the model kind of the first row whose
 * blank-separated tool list holds the key. EditObjectProperties picks the row from the object's
 * file keyword and calls its edit function. That function casts the object to its concrete class
 * and returns false when the cast fails, when the row has no function, or when the dialog is not
 * confirmed.
 */
#include "ui/main/EditorKinds.h"

#include "ui/dialogs/PropertyDialogs.h"

#include "core/ObjectKinds.h"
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

#include <QStringList>

namespace {

// Shared edit function for kinds whose dialog takes the concrete object: an object of another
// class gives false without any dialog, and the live-change callback goes unused.
template <typename Dialog, typename Object>
bool runDialog(QWidget* parent, CVzObject& obj, const std::function<void()>&) {
    auto* target = dynamic_cast<Object*>(&obj);
    if (!target) return false;
    Dialog dlg(parent);
    return dlg.showform(*target);
}

// A plain box or ellipse has nothing to ask: it is taken as it is.
bool takeAsIs(QWidget*, CVzObject&, const std::function<void()>&) { return true; }

// Only a keypad group has a dialog: the keypad's, on the group itself.
bool editKeypad(QWidget* parent, CVzObject& obj, const std::function<void()>&) {
    auto* group = dynamic_cast<CVzGroup*>(&obj);
    // A group that is no keypad has no dialog, so it reports not confirmed.
    if (!group || !group->IsKeypad()) return false;
    CVzKeypad::Kind kind = CVzKeypad::Numeric;
    // The kind stays Numeric unless KindOf finds one for the group's ExType.
    CVzKeypad::KindOf(group->ExType, kind);
    frmKeypad dlg(group->Parent(), kind, parent);
    dlg.SetObject(group);
    return dlg.showform();
}

bool editImage(QWidget* parent, CVzObject& obj, const std::function<void()>&) {
    auto* image = dynamic_cast<CVzImage*>(&obj);
    return image && frmImagePalet::showform(*image, parent);
}

// The text dialog edits live: changed lets the canvas follow each keystroke.
bool editText(QWidget* parent, CVzObject& obj, const std::function<void()>& changed) {
    auto* text = dynamic_cast<CVzText*>(&obj);
    if (!text) return false;
    frmStringInput dlg(parent);
    // The lambda holds changed by reference; that holds up because the dialog, which is the
    // connection's context, is destroyed when this call ends.
    if (changed) QObject::connect(&dlg, &frmStringInput::Changed, &dlg, [&changed] { changed(); });
    return dlg.showform(*text);
}

// Row order matters to KindOfTool, since the first row listing a tool wins. LINE has no edit
// function, so its objects cannot be edited; IF lists no tool, so only its keyword reaches it.
const EditorKind kEditorKinds[] = {
    {"RECT", "RECT", takeAsIs},
    {"ROUNDRECT", "ROUNDRECT", runDialog<frmRoundRect, CVzRoundRect>},
    {"ELLIPSE", "ELLIPSE", takeAsIs},
    {"3DRECT", "3DRECT", runDialog<frm3DRect, CVz3DRect>},
    {"EMBOSSRECT", "EMBOSS", runDialog<frmEmbossRect, CVzEmbossRect>},
    {"LINE", "TWOPOINT ANYPOINT STROKE", nullptr},
    {"GROUP", "TENKEY ALPHAKEY KANAKEY", editKeypad},
    {"TEXT", "TEXT", editText},
    {"IMAGE", "BITMAP", editImage},
    {"SW", "SW", runDialog<frmSwicthProperty, CVzSW>},
    {"LAMP", "LAMP", runDialog<frmLamp, CVzLamp>},
    {"TEXTBOX", "TEXTBOX", runDialog<frmTextBoxProperty, CVzTextBox>},
    {"COUNTERBOX", "COUNTER", runDialog<frmCounterBoxProperty, CVzCounterBox>},
    {"BARGRAF", "BARGRAPH", runDialog<frmBarGraf, CVzBarGraf>},
    {"CHARTGRAF", "CHARTGRAPH", runDialog<frmChartGraf, CVzChartGraf>},
    {"TREND", "TREND", runDialog<frmTrend, CVzTrend>},
    {"BAR_METER", "METER", runDialog<frmBarMeter, CVzMeter>},
    {"CLOCK_CALENDAR", "CLOCK CALENDAR", runDialog<frmClock_Calendar, CVzClock_Calendar>},
    {"IF", "", runDialog<frmIf, CVzIf>},
    {"SW730", "SW730", runDialog<frmSw730Property, CVzSW730>},
};

} // namespace

namespace EditorKinds {

std::span<const EditorKind> All() { return kEditorKinds; }

const EditorKind* ByKeyword(const QString& keyword) {
    for (const EditorKind& k : kEditorKinds)
        if (keyword == QLatin1String(k.keyword)) return &k;
    return nullptr;
}

const ObjectKind* KindOfTool(const QString& toolKey) {
    if (toolKey.isEmpty()) return nullptr;
    // For example, "CLOCK" splits out of "CLOCK CALENDAR" and yields the model kind keyed
    // CLOCK_CALENDAR; the result is still null when ObjectKinds has no such keyword.
    for (const EditorKind& k : kEditorKinds)
        if (QString::fromLatin1(k.tools).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(toolKey))
            return ObjectKinds::ByKeyword(QLatin1String(k.keyword));
    return nullptr;
}

} // namespace EditorKinds

// The list of counter handlers is no kind of its own (it lives inside the page), but it
// has a dialog; every other object opens the dialog of its kind's row.
bool EditObjectProperties(QWidget* parent, CVzObject& obj, const std::function<void()>& changed) {
    // IFS is checked before the lookup because no table row carries it.
    if (obj.VzType() == QLatin1String("IFS")) return runDialog<frmIfs, CVzIfs>(parent, obj, changed);
    // By the record's keyword: the KSV730 switch shares the box's type but has its own row.
    const EditorKind* row = EditorKinds::ByKeyword(obj.FileKeyword());
    if (!row) return false;
    // A row without an edit function gives false, the same as an unknown keyword.
    return row->edit && row->edit(parent, obj, changed);
}
