/*
 * Implements the shared plumbing of the command-line subcommands and three of them: resave, info
 * and render. Each subcommand parses its argument list, reports misuse through UsageError (exit
 * Usage), and loads the project into a fresh CVzDoc wired to a CliUi, so any question or notice
 * raised while loading or working is answered or printed without a window. It returns Ok or
 * Failed. LoadProject turns load exceptions into one line on stderr and a false result, and
 * WithProject adds the same treatment of EvzError around the work done on the loaded document.
 * PrintOut and PrintErr write UTF-8 lines and flush at once, so the two streams stay in the order
 * things happen.
 */
#include "app/cli/CliCommands.h"

#include "app/cli/TransferCommands.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/CVzUi.h"
#include "core/EvzError.h"
#include "core/KsvModels.h"
#include "core/Vizmo_Define.h"
#include "transfer/TransferText.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace CliCommands {
namespace {

// Largest canvas image drawn (dots); a project's page size is at most 4096 x 4096, so
// only the big zooms of big pages reach it.
constexpr qint64 MaxCanvasDots = qint64(8192) * 8192;

} // namespace

// The problem comes first, then the whole usage text, both on stderr; the Usage code (2) lets a
// calling script tell misuse apart from a failed run (1).
int UsageError(const QString& problem) {
    PrintErr(QStringLiteral("vizmo-cli: ") + problem);
    PrintErr(UsageText());
    return Usage;
}

int WithProject(const QString& path, const std::function<int(CVzDoc&)>& work,
                const std::function<QString(const EvzError&)>& describe) {
    // ui is declared before doc so it is destroyed after it; doc is given its address and the
    // document is discarded on return, so work must write out whatever it produces.
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    // A load failure has already been reported by LoadProject, and work never runs.
    if (!LoadProject(doc, path)) return Failed;
    try {
        return work(doc);
    } catch (const EvzError& e) {
        PrintErr(describe ? describe(e) : e.message());
        return Failed;
    }
}

void PrintOut(const QString& text) {
    // Raw bytes through fwrite need no locale conversion; the flush after every line keeps stdout
    // and stderr in step when both go to one terminal or pipe.
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void PrintErr(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// allowCancel is unused, so even a cancellable question never gets Cancel or No.
CVzUi::Answer CliUi::Question(const QString& text, bool) {
    PrintErr(text + QStringLiteral(" -> Yes"));
    return Answer::Yes;
}

void CliUi::Message(const QString& text, const QString& caption) {
    // Routing goes by caption text: only the information caption reaches stdout, bare; a warning
    // keeps its caption as a prefix on stderr, and any other caption prints the text alone on
    // stderr.
    if (caption == TransferText::InformationCaption())
        PrintOut(text);
    else if (caption == TransferText::WarningCaption())
        PrintErr(caption + QStringLiteral(": ") + text);
    else
        PrintErr(text);
}

bool LoadProject(CVzDoc& doc, const QString& path) {
    try {
        // An EvzError describes itself with the path; any other std::exception is shown as "path:
        // what()", decoded from the local 8-bit encoding. Exceptions of other types are not
        // caught.
        doc.LoadevzFile(path);
        return true;
    } catch (const EvzError& e) {
        PrintErr(e.describe(path));
    } catch (const std::exception& e) {
        PrintErr(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

QString UsageText() {
    // The transfer subcommands' usage and the model list are appended, so a usage error of any
    // subcommand prints the complete text.
    return QStringLiteral(
        "usage: vizmo-cli --help | -h | --version\n"
        "       vizmo-cli resave IN.evz OUT.evz\n"
        "       vizmo-cli info IN.evz\n"
        "       vizmo-cli render IN.evz PAGE OUT.png [--zoom PERCENT] [--grid]\n"
        "       vizmo-cli script IN.evz OUT.txt [--bitmaps]\n"
        "       vizmo-cli csv IN.evz [OUTDIR]\n"
        "       vizmo-cli html IN.evz OUT.html\n"
        "       vizmo-cli c IN.evz OUT.c\n"
        "       vizmo-cli diff A.evz B.evz [--json] [--png DIR]\n"
        "       vizmo-cli dump IN.evz\n"
        "       vizmo-cli simulate SCRIPT.txt PAGE OUT.png [--model MODEL] [--portrait] [--touch X,Y]...\n"
        "                [--memory NAME=VALUE]... [--dump]\n"
        "       vizmo-cli simulate --serve [--model MODEL] [--portrait] [--png OUT.png] [--once]\n"
        "       vizmo-cli check IN.evz [--json]\n"
        "       vizmo-cli refs IN.evz MEMORY [--json]\n"
        "       vizmo-cli rebind IN.evz OUT.evz FROM TO [--page N]\n"
        "  resave  reads a project file and writes it again\n"
        "  info    prints the model code, the page size and the objects of every page as JSON\n"
        "  render  draws page PAGE (1-255) as a PNG of the page size; with --zoom (50, 100, 200,\n"
        "          300 or 400) or --grid, the editor's canvas view with its grey frame instead\n"
        "  script  writes the download script of the project's model (and the maintenance line when\n"
        "          the project enables it); --bitmaps includes the pictures\n"
        "  csv     writes the memory tables NAMER.csv, NAMEW.csv, NAMEC.csv, NAMET.csv and NAMEG.csv\n"
        "          (NAME the project's file name) into OUTDIR, by default the project's folder\n"
        "  html    writes the project document and PageN.bmp for every page beside it\n"
        "  c       writes the C source of the project: OUT.c, OUT.h, OUTButtons.c and OUTButtons.h\n"
        "          beside OUT.c\n"
        "  diff    compares two versions of a project: settings, memories, pictures, pages and\n"
        "          objects, one line each (--json: as data); exit 0 the same, 1 different, 2 a usage\n"
        "          or load error. --png writes pageN.png of every changed page: B's page with A's\n"
        "          removed objects outlined in red and B's added or changed objects in green\n"
        "  dump    prints the project as readable lines (for git diff's textconv)\n"
        "  simulate  runs a download script on a terminal of model MODEL (default KSV850) with\n"
        "          a screen of 320 x 240 dots (240 x 320 with --portrait): sets the memories, shows page\n"
        "          PAGE, touches each point in turn and writes the screen as a PNG; --dump prints the\n"
        "          memories and the terminal's state as JSON. Lines the terminal cannot read are listed\n"
        "          and the exit code is 1, the image is still written. With --serve the terminal waits\n"
        "          on a pseudo-terminal whose path it prints; point the transfer window's port at it.\n"
        "          After each upload it lists the lines it cannot read and writes its screen to --png,\n"
        "          as it does after the window's page selection, and names another model that reads\n"
        "          the whole script when this one cannot; --once ends after one upload\n"
        "  check   checks the project before a transfer: one line per finding, \"FILE: page N: NAME\n"
        "          (KIND): error|warning: text\" (page 0 the project); exit 1 when there is an error;\n"
        "          --json prints the findings as a JSON array\n"
        "  refs    lists every use of MEMORY (MS005, MT003, MG02, MB1, MB1S, MB1C): page, object,\n"
        "          read or write\n"
        "  rebind  moves every use of FROM to TO and writes OUT.evz; FROM may be a run such as\n"
        "          MS010-MS019 and TO its new start (MS110) or the run of the same length; --page N\n"
        "          limits it to page N\n") +
           TransferUsageText() +
           QStringLiteral("\nMODEL is a model name (any case) or its code; the terminal simulator has no DEMO:\n") +
           KsvModels::HelpLines(2);
}

int Resave(const QStringList& args) {
    // A load error returns Failed before anything is written; a save error is described with the
    // output path, since the input has already loaded.
    if (args.size() != 2) return UsageError(QStringLiteral("resave takes an input and an output file"));
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!LoadProject(doc, args[0])) return Failed;
    try {
        doc.SaveEvzFile(args[1]);
    } catch (const EvzError& e) {
        PrintErr(e.describe(args[1]));
        return Failed;
    }
    return Ok;
}

int Info(const QStringList& args) {
    if (args.size() != 1) return UsageError(QStringLiteral("info takes one project file"));
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!LoadProject(doc, args[0])) return Failed;

    QJsonArray pages;
    // Pages are tried from 1 up to GetMaxpage inclusive, and numbers with no page are skipped, so
    // the array can have gaps: pages 1 and 3 give two entries numbered 1 and 3.
    for (int n = 1; n <= doc.GetMaxpage(); ++n) {
        const CVzPageCollection* page = doc.GetPage(n);
        if (!page) continue;
        QMap<QString, int> counts;
        // Objects are counted per VzType; QMap keeps the type names sorted, so two runs on the
        // same file give identical JSON.
        for (const auto& obj : page->PageDATA) ++counts[obj->VzType()];
        QJsonObject objects;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) objects.insert(it.key(), it.value());
        pages.append(QJsonObject{{QStringLiteral("number"), n},
                                 {QStringLiteral("title"), page->title},
                                 {QStringLiteral("objects"), objects}});
    }
    const QJsonObject info{{QStringLiteral("file"), args[0]},
                           {QStringLiteral("modelCode"), doc.KSVTYPE},
                           {QStringLiteral("pageWidth"), doc.DocWidth()},
                           {QStringLiteral("pageHeight"), doc.DocHeight()},
                           {QStringLiteral("pages"), pages}};
    // Written raw rather than through PrintOut, because indented JSON already ends with a newline.
    const QByteArray json = QJsonDocument(info).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fflush(stdout);
    return Ok;
}

int Render(const QStringList& args) {
    // Options may come in any order among the three positionals. zoom stays 0 and grid false when
    // neither is given, which selects the plain page image instead of the canvas view.
    QStringList positional;
    int zoom = 0;
    bool grid = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--grid")) {
            grid = true;
        } else if (a == QLatin1String("--zoom")) {
            if (i + 1 >= args.size()) return UsageError(QStringLiteral("--zoom needs a percentage"));
            bool ok = false;
            zoom = args[++i].toInt(&ok);
            // Only the five zoom steps are accepted; --zoom 150 or --zoom abc is a usage error
            // that quotes the bad text.
            if (!ok || !(zoom == 50 || zoom == 100 || zoom == 200 || zoom == 300 || zoom == 400))
                return UsageError(QStringLiteral("--zoom takes 50, 100, 200, 300 or 400, not \"%1\"").arg(args[i]));
        } else if (a.startsWith(QLatin1String("--"))) {
            return UsageError(QStringLiteral("unknown option %1").arg(a));
        } else {
            positional << a;
        }
    }
    if (positional.size() != 3) return UsageError(QStringLiteral("render takes a project file, a page number and a PNG file"));
    bool ok = false;
    const int pageNo = positional[1].toInt(&ok);
    // Checked against CVzDoc::MaxPage before the project loads, so a bad number fails at once with
    // exit 2; a number in range but absent from the project gives exit 1 below.
    if (!ok || pageNo < 1 || pageNo > CVzDoc::MaxPage)
        return UsageError(QStringLiteral("the page number must be 1 to 255, not \"%1\"").arg(positional[1]));
    const QString& in = positional[0];
    const QString& out = positional[2];

    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!LoadProject(doc, in)) return Failed;
    if (!doc.GetPage(pageNo)) {
        PrintErr(QStringLiteral("%1: page %2 does not exist").arg(in).arg(pageNo));
        return Failed;
    }

    QImage image;
    // Plain mode: the page at its own size, without the frame.
    if (zoom == 0 && !grid) {
        image = doc.PageImage(pageNo);
    } else {
        // The canvas view: the framed surface stretched by the zoom, its top-left corner
        // (page point -5, -5) at the image's origin.
        doc.changepage(pageNo);
        // The zoom becomes a fraction: --grid alone means 100 -> 1.0, and --zoom 300 -> 3.0.
        doc.Ratio = float((zoom ? zoom : 100) / 100.0);
        doc.setIsViewGride(grid);
        const QSize size = doc.CanvasSize();
        // The product is taken in 64 bits so width x height cannot overflow int. A 4096-dot page
        // at 400% is over 16384 dots wide, past the 8192 x 8192 limit, and is refused instead of
        // allocated.
        if (qint64(size.width()) * size.height() > MaxCanvasDots) {
            PrintErr(QStringLiteral("%1: the canvas of %2 x %3 dots is too large to draw")
                         .arg(in)
                         .arg(size.width())
                         .arg(size.height()));
            return Failed;
        }
        // A canvas with a zero side leaves image null, and the null check below reports that as a
        // drawing failure.
        if (size.width() > 0 && size.height() > 0) {
            image = QImage(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // The frame's 5 page points scaled by Ratio: at 300% the painter shifts 15 dots, so
            // page point (-5, -5) lands on the image origin.
            const int offset = Vizmo_Define::CLng(5 * double(doc.Ratio));
            painter.translate(offset, offset);
            doc.ReDraw(painter);
        }
    }
    // Covers both a null PageImage and a canvas that was never drawn.
    if (image.isNull()) {
        PrintErr(QStringLiteral("%1: page %2 could not be drawn").arg(in).arg(pageNo));
        return Failed;
    }
    // PNG is forced whatever extension the output name has.
    if (!image.save(out, "PNG")) {
        PrintErr(QStringLiteral("%1: cannot write the image").arg(out));
        return Failed;
    }
    return Ok;
}

} // namespace CliCommands
