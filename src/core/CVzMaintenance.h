#pragma once
#include <QString>
#include <memory>

class EvzReader;
class EvzWriter;

// The terminal's maintenance-menu values, sent as one "FI," line after an upload (and
// appended to script files) when Enable is set.
class CVzMaintenance {
public:
    short Port = 0;       // 0 RS232-1, 1 RS232-2, 2 RS422
    short Baudrate = 3;   // 0 4800, 1 9600, 2 19200, 3 38400
    short FlowCtrl = 0;   // 0 none, 1 on
    short BackLight = 0;  // 0 none, 1..12 = 10..120 minutes
    short SRAM = 0;       // 0 clear at start-up, 1 keep
    short Wakeup = 0;     // 0 no start-up confirmation, 1 confirm
    bool Enable = false;

    std::unique_ptr<CVzMaintenance> CopyObj() const { return std::make_unique<CVzMaintenance>(*this); }
    // "MAINTENANCE", the seven values, "MAINTENANCE_END".
    void SaveEvz(EvzWriter& w) const;
    // Called after "MAINTENANCE" was read; reads through "MAINTENANCE_END". A value line
    // that is not a number stops the load with its line number.
    void Loadevz(EvzReader& r);
    // The command line, without line end: FI,0,3,1,000,0,0 for the defaults.
    QString getExport() const;
};
