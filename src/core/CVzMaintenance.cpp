/*
 * Saves, loads and exports the terminal's maintenance settings. SaveEvz writes a keyword line, the
 * six short fields, the Enable flag and an end keyword. Loadevz reads the lines back in that same
 * order until the end keyword. getExport turns the fields into one "FI," command line, where
 * FlowCtrl is shifted by one and BackLight is written as minutes in three digits.
 */
#include "core/CVzMaintenance.h"

#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"

#include <algorithm>
#include <cmath>

void CVzMaintenance::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("MAINTENANCE"));
    // The order here must match the fields array in Loadevz, because the lines are read back by
    // position.
    for (short v : {Port, Baudrate, FlowCtrl, BackLight, SRAM, Wakeup}) w.number(v);
    w.boolean(Enable);
    w.line(QStringLiteral("MAINTENANCE_END"));
}

void CVzMaintenance::Loadevz(EvzReader& r) {
    short* fields[6] = {&Port, &Baudrate, &FlowCtrl, &BackLight, &SRAM, &Wakeup};
    // The loop stops only at the end keyword. Fields with no line keep their current values, and
    // lines after the seventh are read and ignored.
    for (int n = 0;; ++n) {
        const QString line = r.readLineIn("MAINTENANCE");
        if (line == QLatin1String("MAINTENANCE_END")) return;
        if (n < 6) {
            // A value that is not a number would silently become 0, which the terminal
            // takes as a real setting (bit rate 4800, port RS232-1).
            bool ok = false;
            const double d = line.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(d)) r.fail(QStringLiteral("\"%1\" is not a number").arg(line.left(40)));
            // The value is converted and then clamped to the short range, so a line of 40000 is
            // stored as 32767.
            qint32 v = Vizmo_Define::CLng(Vizmo_Define::Val(line));
            *fields[n] = static_cast<short>(std::clamp<qint32>(v, -32768, 32767));
        } else if (n == 6) {
            bool ok = false;
            bool v = Vizmo_Define::CBool(line, &ok);
            if (!ok) r.fail(QStringLiteral("\"%1\" is not True or False").arg(line.left(40)));
            Enable = v;
        }
    }
}

QString CVzMaintenance::getExport() const {
    // With BackLight 5, FlowCtrl 1 and the other fields at 0 it gives FI,0,0,2,050,0,0.
    return QStringLiteral("FI,%1,%2,%3,%4,%5,%6")
        .arg(Port)
        .arg(Baudrate)
        .arg(FlowCtrl + 1)
        .arg(BackLight * 10, 3, 10, QLatin1Char('0'))
        .arg(SRAM)
        .arg(Wakeup);
}
