// The C source export: one function per page that clears the screen and draws the page's
// objects by library calls, the bitmap arrays, and the button and text-box definitions the
// objects gather while they are written.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "export/CVzButtonArray.h"
#include "export/CExportFiles.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include <array>
#include <memory>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void line(ScriptOut& out, const QString& text) { Vizmo_Define::WriteText(text + kCrLf, out); }

// The declarations of the display library that the main file and the buttons source share.
void writeLibraryDeclarations(ScriptOut& out) {
    for (const QString& d : CExportTexts::LibraryDeclarations()) line(out, d);
}

QString includeLine(const QString& name) { return QStringLiteral("#include \"") + name + QLatin1Char('"'); }

} // namespace

namespace CExportFiles {

Names NamesOf(const QString& mainPath) {
    // Only the file name decides: a full stop in a folder name is part of the folder.
    const QString name = Vizmo_Define::StripExtension(Vizmo_Define::FileNameOfPath(mainPath));
    return {Vizmo_Define::FolderOfPath(mainPath) + name, name};
}

} // namespace CExportFiles

void CVzDoc::ExportC(ScriptOut& mainFile, ScriptOut& header, ScriptOut& buttonsSource, ScriptOut& buttonsHeader,
                     const QString& baseName) {
    CExportTexts& texts = CExportTexts::Current();
    texts.Clear();
    // The page functions and picture arrays keep their names; objects name themselves around them.
    for (int n = 1; n <= MaxPage; ++n)
        if (m_pages[n] && !m_pages[n]->IsExport) texts.ReserveName(QStringLiteral("page%1").arg(n));
    for (int i = 0; i <= CVzPictures::Max; ++i)
        if (const CVzPicture* p = vzImageList.getPicture(i); p && !p->IsEmpty())
            texts.ReserveName(QStringLiteral("bitmapdata_B%1").arg(i));

    line(mainFile, includeLine(baseName + QStringLiteral("Buttons.h")));
    writeLibraryDeclarations(mainFile);

    QStringList pictureDeclarations;
    vzImageList.ExportC(mainFile, &pictureDeclarations);
    for (const QString& d : pictureDeclarations) texts.DrawingFunctions += d + kCrLf;

    // Objects that ask their document for the current page see the page being written.
    struct RestorePage {
        int& current;
        int saved;
        ~RestorePage() { current = saved; }
    } restore{m_currentPage, m_currentPage};

    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* page = m_pages[n].get();
        if (!page || page->IsExport) continue;
        m_currentPage = n;
        texts.Page = n;
        texts.PagePrototypes += QStringLiteral("extern void page%1();").arg(n) + kCrLf;
        line(mainFile, QStringLiteral("void page%1(){").arg(n));
        line(mainFile, QStringLiteral("\tcls(") + page->BackColor.GetVzC256Color() + QStringLiteral(");"));
        for (const auto& obj : page->PageDATA) obj->ExportC(mainFile);
        line(mainFile, QStringLiteral("}"));
    }

    Vizmo_Define::WriteText(texts.ButtonDefines + texts.TextBoxDefines + texts.PagePrototypes, header);
    writeLibraryDeclarations(buttonsSource);
    Vizmo_Define::WriteText(texts.DrawingFunctions, buttonsSource);
    line(buttonsHeader, includeLine(baseName + QStringLiteral(".h")));
    Vizmo_Define::WriteText(texts.ButtonPrototypes, buttonsHeader);
}

void CVzDoc::ExportCFiles(const QString& mainPath) {
    const CExportFiles::Names names = CExportFiles::NamesOf(mainPath);
    const std::array<QString, 4> paths = {mainPath, names.base + QStringLiteral(".h"),
                                          names.base + QStringLiteral("Buttons.c"),
                                          names.base + QStringLiteral("Buttons.h")};
    // Every file is opened before anything is written and committed only after all four
    // were written, so a failure while writing leaves the old files as they were.
    std::array<std::unique_ptr<QSaveFile>, 4> files;
    std::array<std::unique_ptr<DeviceScriptOut>, 4> outs;
    auto fail = [&](int i, const QString& why) {
        for (auto& o : outs) o.reset();
        for (auto& f : files)
            if (f) f->cancelWriting();
        throw EvzError(0, QStringLiteral("%1: ファイルが作成できません (%2)")
                              .arg(QDir::toNativeSeparators(paths[size_t(i)]), why));
    };
    for (size_t i = 0; i < files.size(); ++i) {
        files[i] = std::make_unique<QSaveFile>(paths[i]);
        if (!files[i]->open(QIODevice::WriteOnly)) fail(int(i), files[i]->errorString());
        outs[i] = std::make_unique<DeviceScriptOut>(files[i].get());
    }
    int current = 0;
    try {
        ExportC(*outs[0], *outs[1], *outs[2], *outs[3], names.name);
        for (current = 0; current < 4; ++current) outs[size_t(current)]->flush();
    } catch (const EvzError& e) {
        fail(current, e.message());
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (!files[i]->commit()) fail(int(i), files[i]->errorString());
}
