// placeholder, replaced by the project and parts files
#include "core/CVzDoc.h"
void CVzDoc::SaveEvz(EvzWriter&) {}
void CVzDoc::Loadevz(EvzReader&) {}
void CVzDoc::Insertevz(EvzReader&) {}
void CVzDoc::SavePvz(EvzWriter&) {}
void CVzDoc::LoadPvz(EvzReader&) {}
void CVzDoc::SaveEvzFile(const QString&) {}
void CVzDoc::LoadevzFile(const QString&) {}
void CVzDoc::readPageRecord(EvzReader&, ObjectList&) {}
