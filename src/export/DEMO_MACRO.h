#pragma once
#include <QString>

class CVzUi;

// The macro compiler of the demonstration unit: page and switch macros become lines of
// four hexadecimal bytes. Faulty statements are reported through the UI (one message
// each) and left out; compiling goes on with the next line.
namespace DEMO_MACRO {

// Compiles a whole text. code gets the lines (each with CR LF), size the byte count.
void CompileMacro(const QString& source, QString& code, long& size, CVzUi* ui);

// The block the demonstration export writes after a page header: ",HH,LL" of size + 4,
// CR LF, the code, an empty line and "00,00,00,00".
QString MacroBlock(const QString& source, CVzUi* ui);

} // namespace DEMO_MACRO
