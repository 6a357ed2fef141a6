#pragma once
#include <QString>

#include <optional>

// The terminal models by the names the editor shows and by their model codes (the
// project's KSVTYPE). The command line takes either; the code is what the project and
// the scripts use.
namespace KsvModels {

struct Model {
    const char* name;         // as typed on the command line, any case
    short code;               // the project's model code
    const char* description;  // one line for the help text
};

// Every name, in the order the help lists them. Two names can share a code (the KSV850
// and the KSV650 take the same script).
const Model* begin();
const Model* end();

// A name (any case) or a code 0-5; nothing for anything else.
std::optional<short> Parse(const QString& text);

// The model's name for a code: "KSV850" for 1 and 4, "DEMO" for 3; empty for an
// unknown code.
QString Name(short code);

// "KSV850, KSV650 = 4 (...)" lines, indented by indent, for the usage texts.
QString HelpLines(int indent);

} // namespace KsvModels
