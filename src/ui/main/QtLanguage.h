#pragma once

class QCoreApplication;

// Loads Qt's own Japanese texts (file dialogs, Yes/No/Cancel, the print dialog) into the
// application, so the standard dialogs read like the rest of the editor. Returns false when
// the translation files are not installed; the dialogs then stay in Qt's English.
bool InstallQtJapanese(QCoreApplication& app);
