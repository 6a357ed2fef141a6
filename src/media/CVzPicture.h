#pragma once
#include <QImage>
#include <QString>

#include <vector>

class EvzReader;
class EvzWriter;
class ProgressSink;
class QPainter;
class ScriptOut;

// One bitmap of the project's picture list: the pixels as imported (after fitting to
// the page) and, beside them, the same picture reduced to what the terminal shows.
// Pixels are 00RRGGBB, rows from the top. The reduction runs once per import, load or
// colour-mode change; painting only blits the reduced image.
class CVzPicture {
public:
    // Colour modes.
    enum : short { Colors64 = 0, Colors256 = 1, Grey16 = 2 };

    CVzPicture() = default;

    // Imports an image. fname "ClipBoard" takes the clipboard's image (only where a GUI
    // application runs), "RES<n>" the program's built-in picture n, anything else is an
    // image file (BMP, PNG, JPEG, GIF). With lw and lh both non-zero the picture is
    // fitted into lw x lh keeping its proportions. False on failure, with the reason
    // in *error when given; the picture is then left as it was.
    bool SetPicture(const QString& fname, int lw, int lh, short isDiza, QString* error = nullptr);
    // An image file read as SetPicture reads it (the same size limits); null with the
    // reason in *error when it cannot be read.
    static QImage ReadFile(const QString& path, QString* error = nullptr);
    // The same from an image the caller already has (the editor's clipboard).
    bool SetImage(const QImage& image, int lw, int lh, short isDiza, QString* error = nullptr);

    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    short Colormode() const { return m_colorMode; }
    // Reconverts the display pixels when the picture is not empty.
    void setColormode(short mode);
    short isDiza() const { return m_isDiza; }
    bool isMono4() const { return m_mono4; }

    const std::vector<quint32>& sourcePixels() const { return m_source; }
    const std::vector<quint32>& displayPixels() const { return m_display; }
    // The display pixels as an image (what the editor and the page paint).
    const QImage& displayImage() const { return m_image; }

    // Draws the display pixels at (x, y), stretched to w x h when both are non-zero.
    void PaintPicture(QPainter& hdc, int x, int y, int w = 0, int h = 0) const;

    // Project-file record: the line "PICTURE" and its data line.
    void SaveEvz(EvzWriter& w) const;
    // Reads the data line (the "PICTURE" line was already read). Throws EvzError with
    // the line on a record that disagrees with itself.
    void Loadevz(EvzReader& r);

    // Download-script data lines (size line, then the pixel codes).
    void Export256Bitmap(ScriptOut& out, ProgressSink& count) const;
    void Export64Bitmap(ScriptOut& out, ProgressSink& count) const;
    long ExportSizeBitmap() const;
    // The body of the C array bitmapdata_B<n>.
    void ExportC(ScriptOut& out) const;

private:
    void convert();

    int m_width = 0;
    int m_height = 0;
    std::vector<quint32> m_source;
    std::vector<quint32> m_display;
    QImage m_image;
    short m_colorMode = Colors64;
    short m_isDiza = 0;
    bool m_mono4 = false;
};
