#pragma once
#include <QObject>

class QWidget;

// Keeps every window within the screen it opens on. A window larger than the screen's
// free area is made smaller; one that cannot shrink that far (fixed sizes, a fixed-size
// layout) gets its contents in a scroll area first. A window partly off the screen is
// moved onto it. Large fonts and scaled desktops make the editor's dialogs grow past a
// laptop's screen, with their buttons out of reach.
namespace ScreenFit {

// Fits one window now (also while it is hidden, by its laid-out size).
void Fit(QWidget& window);
// Fits every window of the application as it is shown.
void InstallForApplication();

} // namespace ScreenFit
