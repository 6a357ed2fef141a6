#pragma once
#include "media/CVzPicture.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <memory>

class CVzUi;

// The project's picture list: slots 0 to Max, each empty or holding one picture.
// Image objects, bitmap switches and bitmap lamps show pictures by slot number.
class CVzPictures : public QObject {
    Q_OBJECT
public:
    static constexpr int Max = 1023;

    explicit CVzPictures(QObject* parent = nullptr);
    ~CVzPictures() override;

    // Stores picture at index, raising ChangedPic first when the slot held one. False
    // (and nothing stored) for an index outside 0..Max.
    bool SetPicture(int index, std::unique_ptr<CVzPicture> picture);
    void ErasePicture(int index);
    // The picture in the slot, or none (also outside 0..Max).
    CVzPicture* getPicture(int index) const;
    int Count() const;  // slots that hold a picture
    void Clear();
    // Sets every picture's colour mode for the model code, as NewPictureMode gives it.
    void SetMode(short ksvType);
    // The colour mode the registration dialog gives a new picture for the model code
    // (0: 64 colours; 1 to 4: 256 colours; 5: grey).
    static short NewPictureMode(short ksvType);

    // Download-script bitmap blocks: "B<n>" and the data lines for every picture.
    void ExportKsv730(ScriptOut& out, ProgressSink& count) const;
    long ExportSizeKsv730() const;
    void ExportKsv850(ScriptOut& out, ProgressSink& count) const;
    long ExportSizeKsv850() const;
    // C arrays of all pictures; the "extern" lines for the header go to declarations.
    void ExportC(ScriptOut& out, QStringList* declarations = nullptr) const;

    // Project-file section "PICTURES" .. "PICTURES_END".
    void SaveEvz(EvzWriter& w) const;
    // Reads the section (its keyword was already read). A slot that already holds a
    // picture is replaced only when ui answers Yes to the overwrite question (inserting
    // a project into an open one). Throws EvzError with the line on a bad section.
    void Loadevz(EvzReader& r, CVzUi& ui);

Q_SIGNALS:
    void ChangedPic(int index, int width, int height);

private:
    std::array<std::unique_ptr<CVzPicture>, Max + 1> m_slots;
};
