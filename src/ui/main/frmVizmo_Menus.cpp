// The menus, the pop-up menu, the tool-bar bands and what each model shows of them.
#include "core/CVzDoc.h"
#include "core/ObjectKinds.h"
#include "ui/main/ToolIcons.h"
#include "ui/main/frmVizmo.h"
#include "ui/main/VzCanvas.h"
#include "ui/dialogs/frmSelectBmpFontSet.h"
#include "ui/memory/frmMemList.h"
#include "ui/panels/ucColorPalet.h"
#include "ui/panels/ucLocateSetter.h"
#include "ui/panels/ucNumberCounter.h"
#include "ui/transfer/frmComm.h"
#include "ui/memory/frmRebind.h"
#include "ui/panels/frmCheck.h"
#include "ui/transfer/frmKsvOption.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

const QString kNotBuilt = QStringLiteral("このオブジェクトはまだ作成できません（今後のバージョンで対応します）");
const QString kNoWindow = QStringLiteral("この機能はまだありません（今後のバージョンで対応します）");

// A creation tool: its button key, menu item, caption and tool tip.
struct ToolRow {
    const char* key;
    const char* menuName;
    const char* caption;
    const char* tip;
};

// The drawing tools of the 作図 menu and of the drawing bands.
const ToolRow kDrawTools[] = {
    {"RECT", "mnuDrawRect", "ボックス(&R)", "ボックス"},
    {"ROUNDRECT", "mnuDrawRoundRect", "角丸ボックス(&K)", "角丸ボックス"},
    {"3DRECT", "mnuDraw3DRect", "立体枠付ボックス(&D)", "立体枠付ボックス"},
    {"BITMAP", "mnuDrawBitmap", "ビットマップ(&I)", "ビットマップ"},
    {"EMBOSS", "mnuDrawEmboss", "エンボス枠(&E)", "エンボス枠"},
    {"TEXT", "mnuDrawText", "文字(&T)", "文字"},
    {"ELLIPSE", "mnuDrawEllipse", "円(&C)", "円"},
};
const ToolRow kLineTools[] = {
    {"TWOPOINT", "mnuLineTwoPoint", "直線(&L)", "直線"},
    {"ANYPOINT", "mnuLineAnyPoint", "連続線(&C)", "連続直線（終了はﾀﾞﾌﾞﾙｸﾘｯｸ)"},
    {"STROKE", "mnuLineStroke", "軌跡(&S)", "軌跡(ﾏｳｽ左ｸﾘｯｸした状態でﾏｳｽ移動)"},
};

// The tools this build drives: those whose kind (the editor's table of kinds names the
// tools of each) can be made.
bool isToolBuilt(const QString& key) {
    // A key with no kind, or a kind without a make function, counts as not built, and its tool
    // action is disabled in tool() below.
    const ObjectKind* kind = frmVizmo::ToolKind(key);
    return kind && kind->make;
}

} // namespace

// Every action is registered in m_actions under its name, so action(name), setShown and the bands
// can find it later. A second action with the same name replaces the first in the table. A null
// menu registers without placing the action anywhere. An empty run leaves the action unconnected,
// so the caller connects its own handler.
QAction* frmVizmo::addAction(QMenu* menu, const QString& name, const QString& text, std::function<void()> run,
                             const QKeySequence& key) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    if (run) connect(a, &QAction::triggered, this, [run] { run(); });
    if (menu) menu->addAction(a);
    m_actions.insert(name, a);
    return a;
}

// The action stays registered and visible but cannot be triggered, and its reason shows as the
// tool tip and the status-bar text.
void frmVizmo::notYet(QAction* a, const QString& why) {
    a->setEnabled(false);
    a->setToolTip(why);
    a->setStatusTip(why);
}

void frmVizmo::buildMenus() {
    QMenuBar* bar = menuBar();
    // Besides creating the menu, this registers its menuAction under the menu's name, so setShown
    // can hide a whole menu or submenu (for example "mnuPlace" or "mnuPlaceGraf" in SetMenuMode)
    // the same way as a single item.
    auto menu = [&](QMenu* parent, const QString& name, const QString& title) {
        QMenu* m = parent ? parent->addMenu(title) : bar->addMenu(title);
        m->setObjectName(name);
        m->setToolTipsVisible(true);
        m_actions.insert(name, m->menuAction());
        return m;
    };
    // The document is looked up each time a command runs, not when the menu is built, so edit
    // commands reach whichever document bindDocument installed last.
    auto doc = [this] { return m_doc.get(); };

    QMenu* file = menu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("ファイル(&F)"));
    addAction(file, QStringLiteral("mnuFileNew"), QStringLiteral("新規(&N)"), [this] { FileNew(); });
    addAction(file, QStringLiteral("mnuFileOpen"), QStringLiteral("開く(&O)"), [this] { FileOpen(); });
    addAction(file, QStringLiteral("mnuFileInsert"), QStringLiteral("ファイルの挿入(&I)"), [this] { FileInsert(); });
    addAction(file, QStringLiteral("mnuFileCompare"), tr("比較(&M)"), [this] { FileCompare(); });
    addAction(file, QStringLiteral("mnuFileSave"), QStringLiteral("上書き保存(&S)"), [this] { FileSave(); },
              QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(file, QStringLiteral("mnuFileSaveAs"), QStringLiteral("名前を付けて保存(&A)"), [this] { FileSaveAs(); });
    addAction(file, QStringLiteral("mnuFileExportC"), QStringLiteral("Cで出力(&C)"), [this] { FileExportC(); });
    file->addSeparator();
    addAction(file, QStringLiteral("mnuFilePrint"), QStringLiteral("印刷(&P)"), [this] { printPage(); });
    addAction(file, QStringLiteral("mnuFilePrintAll"), QStringLiteral("連続印刷(&L)"), [this] { printAll(); });
    addAction(file, QStringLiteral("mnuFilePrinter"), QStringLiteral("プリンタの設定(&Q)"), [this] { printerSetup(); });
    file->addSeparator();
    addAction(file, QStringLiteral("mnuFileDocument"), QStringLiteral("ドキュメント生成(&D)"), [this] { FileDocument(); });
    file->addSeparator();
    addAction(file, QStringLiteral("mnuFileExit"), QStringLiteral("終了(&X)"), [this] { close(); });

    QMenu* edit = menu(nullptr, QStringLiteral("mnuEdit"), QStringLiteral("編集(&E)"));
    // The second argument to editCommand is true for cut, paste, delete, grouping and z-order, and
    // it is left false for copy, the layout alignments and undo.
    addAction(edit, QStringLiteral("mnuEditCut"), QStringLiteral("カット(&X)"), [=, this] { editCommand([=] { doc()->CutObj(); }, true); },
              QKeySequence(Qt::CTRL | Qt::Key_X));
    addAction(edit, QStringLiteral("mnuEditCopy"), QStringLiteral("コピー(&C)"), [=, this] { editCommand([=] { doc()->CopyObj(); }); },
              QKeySequence(Qt::CTRL | Qt::Key_C));
    addAction(edit, QStringLiteral("mnuEditPaste"), QStringLiteral("ペースト(&V)"), [=, this] { editCommand([=] { doc()->PastObj(); }, true); },
              QKeySequence(Qt::CTRL | Qt::Key_V));
    addAction(edit, QStringLiteral("mnuEditDelete"), QStringLiteral("削除(&D)"), [=, this] { editCommand([=] { doc()->DeleteObj(); }, true); },
              QKeySequence(Qt::Key_Delete));
    QMenu* group = menu(edit, QStringLiteral("mnuEditGroup"), QStringLiteral("グループ化(&G)"));
    addAction(group, QStringLiteral("mnuGroupMake"), QStringLiteral("グループ化(&G)"), [=, this] { editCommand([=] { doc()->SelectToGroup(); }, true); });
    addAction(group, QStringLiteral("mnuGroupBreak"), QStringLiteral("グループ化解除(&U)"), [=, this] { editCommand([=] { doc()->GropuToSelect(); }, true); });
    QMenu* order = menu(edit, QStringLiteral("mnuEditOrder"), QStringLiteral("順番(&S)"));
    addAction(order, QStringLiteral("mnuZTop"), QStringLiteral("最前面へ(&T)"), [=, this] { editCommand([=] { doc()->ZTop(); }, true); });
    addAction(order, QStringLiteral("mnuZUp"), QStringLiteral("前面へ(&U)"), [=, this] { editCommand([=] { doc()->ZUp(); }, true); },
              QKeySequence(Qt::CTRL | Qt::Key_U));
    addAction(order, QStringLiteral("mnuZDown"), QStringLiteral("背面へ(&D)"), [=, this] { editCommand([=] { doc()->ZDown(); }, true); },
              QKeySequence(Qt::CTRL | Qt::Key_D));
    addAction(order, QStringLiteral("mnuZBottom"), QStringLiteral("最背面へ(&B)"), [=, this] { editCommand([=] { doc()->ZBottom(); }, true); });
    QMenu* layout = menu(edit, QStringLiteral("mnuEditLayout"), QStringLiteral("レイアウト(&L)"));
    addAction(layout, QStringLiteral("mnuSetLeft"), QStringLiteral("左にそろえる(&L)"), [=, this] { editCommand([=] { doc()->setLeft(); }); });
    addAction(layout, QStringLiteral("mnuSetTop"), QStringLiteral("上にそろえる(&U)"), [=, this] { editCommand([=] { doc()->setTop(); }); });
    addAction(layout, QStringLiteral("mnuSetRight"), QStringLiteral("右にそろえる(&R)"), [=, this] { editCommand([=] { doc()->setRight(); }); });
    addAction(layout, QStringLiteral("mnuSetBottom"), QStringLiteral("下にそろえる(&B)"), [=, this] { editCommand([=] { doc()->setBottom(); }); });
    // Area selection has no document call: it leaves any tool or drag in progress, then puts the
    // tool state machine into state 5 for the next mouse actions on the canvas.
    addAction(edit, QStringLiteral("mnuEditArea"), QStringLiteral("領域選択(&A)"), [this] {
        toIdle();
        m_state = 5;
    });
    addAction(edit, QStringLiteral("mnuEditUndo"), QStringLiteral("戻る(&Z)"), [=, this] { editCommand([=] { doc()->PopBuffer(); }); },
              QKeySequence(Qt::CTRL | Qt::Key_Z));
    QMenu* parts = menu(edit, QStringLiteral("mnuEditParts"), QStringLiteral("パーツ(&P)"));
    addAction(parts, QStringLiteral("mnuPartsWrite"), QStringLiteral("書き出し(&W)"), [this] { PartsWrite(); });
    addAction(parts, QStringLiteral("mnuPartsRead"), QStringLiteral("読込み(&R)"), [this] { PartsRead(); });
    // This item has no run callback and its check mark starts unchecked. Each toggle writes
    // straight into the current document's PartsWithMeminfo.
    QAction* withMem = addAction(parts, QStringLiteral("mnuPartsWithMem"), QStringLiteral("メモリ情報もパーツに含める(&P)"), {});
    withMem->setCheckable(true);
    connect(withMem, &QAction::toggled, this, [this](bool on) { m_doc->PartsWithMeminfo = on; });

    QMenu* view = menu(nullptr, QStringLiteral("mnuView"), QStringLiteral("表示(&V)"));
    // Starts checked; each toggle shows or hides the page view through togglePageView.
    QAction* pageView = addAction(view, QStringLiteral("mnuViewPage"), QStringLiteral("ページビュー(&P)"), {});
    pageView->setCheckable(true);
    pageView->setChecked(true);
    connect(pageView, &QAction::toggled, this, [this](bool on) { togglePageView(on); });
    addAction(view, QStringLiteral("mnuViewComm"), QStringLiteral("通信(&T)"), [this] { frmComm::OpenForm(*m_doc, this); });
    addAction(view, QStringLiteral("mnuSimPreview"), QStringLiteral("端末プレビュー"), [this] { showSimPreview(); },
              QKeySequence(Qt::Key_F5));
    addAction(view, QStringLiteral("mnuViewMemInfo"), QStringLiteral("メモリ情報(&M)"), [this] { showMemInfo(); });
    addAction(view, QStringLiteral("mnuViewTree"), QStringLiteral("オブジェクトツリービュー(&T)"), [this] { showTree(); });

    // One action per creation tool, shared by the menus and the drawing bands.
    auto tool = [&](QMenu* m, const ToolRow& row) {
        const QString key = QString::fromLatin1(row.key);
        QAction* a = addAction(m, QString::fromLatin1(row.menuName), QString::fromUtf8(row.caption),
                               [this, key] { ArmTool(key); });
        a->setIcon(ToolIcons::ForKey(key));
        a->setToolTip(QString::fromUtf8(row.tip));
        m_actions.insert(QStringLiteral("tool:") + key, a);
        if (!isToolBuilt(key)) notYet(a, kNotBuilt);
        return a;
    };
    QMenu* draw = menu(nullptr, QStringLiteral("mnuDraw"), QStringLiteral("作図(&D)"));
    for (const ToolRow& row : kDrawTools) tool(draw, row);
    QMenu* lines = menu(draw, QStringLiteral("mnuDrawLine"), QStringLiteral("線(&L)"));
    for (const ToolRow& row : kLineTools) tool(lines, row);
    // The draw menu gets the SW730 switch tool while the place menu gets SW; SetMenuMode shows the
    // SW730 item only for models 0 and 2.
    tool(draw, {"SW730", "mnuDrawSW730", "スイッチ(&S)", "スイッチ"});

    // The place and graph menus are kept in members beyond the menu-building code, and each keeps
    // its own entry in m_actions through the menu helper.
    m_placeMenu = menu(nullptr, QStringLiteral("mnuPlace"), QStringLiteral("配置(&S)"));
    tool(m_placeMenu, {"SW", "mnuPlaceSW", "スイッチ(&S)", "スイッチ"});
    tool(m_placeMenu, {"COUNTER", "mnuPlaceCounter", "カウンター(&C)", "カウンター"});
    tool(m_placeMenu, {"TEXTBOX", "mnuPlaceTextBox", "テキストボックス(&T)", "テキストボックス"});
    tool(m_placeMenu, {"LAMP", "mnuPlaceLamp", "ランプ(&L)", "ランプ"});
    QMenu* keys = menu(m_placeMenu, QStringLiteral("mnuPlaceKeypad"), QStringLiteral("キーパッド(&K)"));
    tool(keys, {"TENKEY", "mnuKeyTen", "テンキー(&N)", "テンキー"});
    tool(keys, {"ALPHAKEY", "mnuKeyAlpha", "英字キーパッド(&E)", "英字キーパッド"});
    tool(keys, {"KANAKEY", "mnuKeyKana", "ｶﾅキーパッド(&K)", "ｶﾅキーパッド"});
    m_grafMenu = menu(m_placeMenu, QStringLiteral("mnuPlaceGraf"), QStringLiteral("グラフ(&G)"));
    tool(m_grafMenu, {"BARGRAPH", "mnuGrafBar", "棒グラフ(&B)", "棒グラフ"});
    tool(m_grafMenu, {"CHARTGRAPH", "mnuGrafChart", "折れ線グラフ(&C)", "折れ線グラフ"});
    tool(m_grafMenu, {"TREND", "mnuGrafTrend", "トレンドグラフ(&T)", "トレンドグラフ"});
    tool(m_placeMenu, {"METER", "mnuPlaceMeter", "メーター(&M)", "メーター"});
    tool(m_placeMenu, {"CLOCK", "mnuPlaceClock", "時計(&C)", "時計"});
    tool(m_placeMenu, {"CALENDAR", "mnuPlaceCalendar", "カレンダー(&K)", "カレンダー"});

    QMenu* memory = menu(nullptr, QStringLiteral("mnuMemory"), QStringLiteral("メモリ(&T)"));
    addAction(memory, QStringLiteral("mnuMemoryList"), QStringLiteral("メモリ一覧(&M)"), [this] {
        toIdle();
        frmMemList::OpenListMode(*m_doc, this);
    });
    addAction(memory, QStringLiteral("mnuMemoryLon"), QStringLiteral("Lon共有メモリ設定(&C)"), [this] {
        toIdle();
        frmMemList::LonSettingMode(*m_doc, this);
    });
    addAction(memory, QStringLiteral("mnuMemoryCsv"), QStringLiteral("CSVファイル出力(&C)"), [this] { MemoryCsv(); });
    addAction(memory, QStringLiteral("mnuMemoryRebind"), tr("メモリの置換(&R)"), [this] {
        toIdle();
        // The page is redrawn only when the replace dialog returns true.
        if (frmRebind::OpenForm(*m_doc, QString(), this)) RedrawPage();
    });

    QMenu* set = menu(nullptr, QStringLiteral("mnuSetting"), QStringLiteral("設定(&P)"));
    addAction(set, QStringLiteral("mnuSetProperty"), QStringLiteral("オブジェクトのプロパティ(&D)"), [this] { showProperties(); },
              QKeySequence(Qt::CTRL | Qt::Key_E));
    addAction(set, QStringLiteral("mnuSetPage"), QStringLiteral("ページ設定(&P)"), [this] { showPageSettings(); },
              QKeySequence(Qt::CTRL | Qt::Key_R));
    addAction(set, QStringLiteral("mnuSetMachine"), QStringLiteral("機体設定(&M)"), [this] {
        toIdle();
        frmKsvOption::SetForm(*m_doc, QString(), this);
    });
    // The three digit fonts of the number widgets, registered from pictures; only the
    // terminals that show bitmap fonts have them.
    addAction(set, QStringLiteral("mnuSetBmpFont"), QStringLiteral("ビットマップフォント(&B)"), [this] {
        toIdle();
        // The page is redrawn every time the bitmap font dialog returns, whatever was chosen in
        // it.
        frmSelectBmpFontSet::showform(*m_doc, -1, this);
        RedrawPage();
    });

    // The check before a transfer, as a window that follows the project while it is open.
    QMenu* tools = menu(nullptr, QStringLiteral("mnuTools"), tr("ツール(&L)"));
    addAction(tools, QStringLiteral("mnuToolsCheck"), tr("検証(&V)"), [this] {
        toIdle();
        // One check window per main window: it is created on first use as a child and found again
        // with findChild. Its connections are made only at creation, so reopening the window does
        // not add duplicate connections. It starts on the current document and follows each
        // replacement through DocumentReplaced.
        auto* window = findChild<frmCheck*>();
        if (!window) {
            window = new frmCheck(this);
            connect(this, &frmVizmo::DocumentReplaced, window, &frmCheck::SetDoc);
            connect(window, &frmCheck::RedrawRequested, this, [this] { RedrawPage(); });
            window->SetDoc(m_doc.get());
        }
        window->show();
        window->raise();
    });

    QMenu* option = menu(nullptr, QStringLiteral("mnuOption"), QStringLiteral("オプション(&O)"));
    QAction* grid = addAction(option, QStringLiteral("mnuOptionGrid"), QStringLiteral("グリッド表示(&V)"), {});
    grid->setCheckable(true);
    // The handler is tied to triggered, not toggled, so the setChecked calls made by SetGridChecks
    // do not run it again. The check marks are then refreshed from what the document actually
    // holds.
    connect(grid, &QAction::triggered, this, [this](bool on) {
        m_doc->setIsViewGride(on);
        SetGridChecks(m_doc->IsViewGride(), m_doc->IsSnap());
        RedrawPage();
    });
    QAction* snap = addAction(option, QStringLiteral("mnuOptionSnap"), QStringLiteral("スナップ(&S)"), {});
    snap->setCheckable(true);
    // Snap changes only the document flag and the check marks; the page is not redrawn.
    connect(snap, &QAction::triggered, this, [this](bool on) {
        m_doc->setIsSnap(on);
        SetGridChecks(m_doc->IsViewGride(), m_doc->IsSnap());
    });
    addAction(option, QStringLiteral("mnuOptionSettings"), QStringLiteral("設定(&T)"), [this] { showSettings(); });

    QMenu* help = menu(nullptr, QStringLiteral("mnuHelp"), QStringLiteral("ヘルプ(&H)"));
    // Help has no handler; it is disabled with its reason as the tip.
    notYet(addAction(help, QStringLiteral("mnuHelpShow"), QStringLiteral("ヘルプの表示(&H)　　F1"), {}),
           QStringLiteral("ヘルプファイルはありません"));
    addAction(help, QStringLiteral("mnuHelpDownload"), QStringLiteral("ダウンロードページ(&D)"), [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://vizmo.example.org/download/")));
    });
    addAction(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("Vizmoについて(&A)"), [this] { showAbout(); });
}

void frmVizmo::buildPopup() {
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popup"));
    // Pop-up items are separate actions that trigger the named menu action when chosen, so both
    // run the same handler. The target is looked up when the item is chosen, not when the pop-up
    // is built.
    auto run = [this](const QString& name) { return [this, name] { action(name)->trigger(); }; };
    auto item = [&](QMenu* m, const QString& text, const QString& target) {
        QAction* a = m->addAction(text);
        connect(a, &QAction::triggered, this, run(target));
    };
    item(m_popup, QStringLiteral("ｺﾋﾟｰ"), QStringLiteral("mnuEditCopy"));
    item(m_popup, QStringLiteral("ﾍﾟｰｽﾄ"), QStringLiteral("mnuEditPaste"));
    item(m_popup, QStringLiteral("ｶｯﾄ"), QStringLiteral("mnuEditCut"));
    QMenu* order = m_popup->addMenu(QStringLiteral("順序"));
    item(order, QStringLiteral("最前面へ"), QStringLiteral("mnuZTop"));
    item(order, QStringLiteral("前面へ"), QStringLiteral("mnuZUp"));
    item(order, QStringLiteral("背面へ"), QStringLiteral("mnuZDown"));
    item(order, QStringLiteral("最背面"), QStringLiteral("mnuZBottom"));
    QMenu* group = m_popup->addMenu(QStringLiteral("ｸﾞﾙｰﾌﾟ化"));
    item(group, QStringLiteral("ｸﾞﾙｰﾌﾟ化"), QStringLiteral("mnuGroupMake"));
    item(group, QStringLiteral("ｸﾞﾙｰﾌﾟ解除"), QStringLiteral("mnuGroupBreak"));
    item(m_popup, QStringLiteral("領域選択"), QStringLiteral("mnuEditArea"));
    item(m_popup, QStringLiteral("戻る"), QStringLiteral("mnuEditUndo"));
    item(m_popup, QStringLiteral("ｵﾌﾞｼﾞｪｸﾄの設定"), QStringLiteral("mnuSetProperty"));
    item(m_popup, QStringLiteral("ﾍﾟｰｼﾞの設定"), QStringLiteral("mnuSetPage"));
}

void frmVizmo::buildBands() {
    // Bands are recorded in creation order in m_bandOrder, which decides the default tool-bar
    // layout at the end of buildBands.
    auto newBand = [this](const QString& key, const QString& title) {
        auto* b = new QToolBar(title, this);
        b->setObjectName(key);
        b->setIconSize(QSize(24, 24));
        m_bands.insert(key, b);
        m_bandOrder << key;
        return b;
    };
    // The button is the menu's own action, not a copy; an unknown target adds no button. An icon
    // is set only when the action has none. The band key becomes a second name unless that key is
    // already taken. The band's tip replaces the menu's only on enabled actions, so a disabled
    // action keeps its reason.
    auto button = [this](QToolBar* band, const QString& key, const QString& tip, const QString& target) {
        QAction* a = action(target);
        if (!a) return;
        if (a->icon().isNull()) a->setIcon(ToolIcons::ForKey(key));
        band->addAction(a);
        if (!m_actions.contains(key)) m_actions.insert(key, a);
        if (!tip.isEmpty() && a->isEnabled()) a->setToolTip(tip);
    };

    QToolBar* common = newBand(QStringLiteral("COMMON"), QStringLiteral("標準"));
    button(common, QStringLiteral("NEW"), QStringLiteral("新規作成"), QStringLiteral("mnuFileNew"));
    button(common, QStringLiteral("OPEN"), QStringLiteral("ﾌｧｲﾙを開く"), QStringLiteral("mnuFileOpen"));
    button(common, QStringLiteral("SAVE"), QStringLiteral("上書き保存"), QStringLiteral("mnuFileSave"));
    button(common, QStringLiteral("PRINT"), QStringLiteral("現在のﾍﾟｰｼﾞを印刷"), QStringLiteral("mnuFilePrint"));
    common->addSeparator();
    button(common, QStringLiteral("CUT"), QStringLiteral("選択中の図形を切取り"), QStringLiteral("mnuEditCut"));
    button(common, QStringLiteral("COPY"), QStringLiteral("選択中の図形をｺﾋﾟｰ"), QStringLiteral("mnuEditCopy"));
    button(common, QStringLiteral("PAST"), QStringLiteral("ｵﾌﾞｼﾞｪｸﾄの貼付け"), QStringLiteral("mnuEditPaste"));
    button(common, QStringLiteral("SELECTAREA"), QStringLiteral("領域選択ﾓｰﾄﾞにする"), QStringLiteral("mnuEditArea"));
    button(common, QStringLiteral("ZUP"), QStringLiteral("選択されたｵﾌﾞｼﾞｪｸﾄを上へ"), QStringLiteral("mnuZUp"));
    button(common, QStringLiteral("ZDOWN"), QStringLiteral("選択されたｵﾌﾞｼﾞｪｸﾄを下へ"), QStringLiteral("mnuZDown"));
    common->addSeparator();
    // The grid and snap buttons mirror the option menu's check marks.
    for (const auto& [key, tip, target] : {std::tuple{QStringLiteral("GRIDE"), QStringLiteral("ｸﾞﾘｯﾄﾞを表示"), QStringLiteral("mnuOptionGrid")},
                                           std::tuple{QStringLiteral("SNAP"), QStringLiteral("図形をｸﾞﾘｯﾄﾞにあわす"), QStringLiteral("mnuOptionSnap")}}) {
        auto* a = new QAction(ToolIcons::ForKey(key), tip, this);
        a->setObjectName(key);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, target](bool on) {
            QAction* m = action(target);
            m->setChecked(on);
            Q_EMIT m->triggered(on);
        });
        m_actions.insert(key, a);
        common->addAction(a);
    }
    button(common, QStringLiteral("COM"), QStringLiteral("KSVとの通信"), QStringLiteral("mnuViewComm"));
    button(common, QStringLiteral("TREE"), QStringLiteral("ｵﾌﾞｼﾞｪｸﾄﾂﾘｰﾋﾞｭｰ"), QStringLiteral("mnuViewTree"));
    // The alignment button opens its menu on press; each entry triggers the matching layout action
    // from the edit menu.
    auto* layoutButton = new QToolButton(common);
    layoutButton->setObjectName(QStringLiteral("SETLAYOUT"));
    layoutButton->setIcon(ToolIcons::ForKey(QStringLiteral("SETLAYOUT")));
    layoutButton->setToolTip(QStringLiteral("選択中のｵﾌﾞｼﾞｪｸﾄの位置を揃えます"));
    layoutButton->setPopupMode(QToolButton::InstantPopup);
    auto* layoutMenu = new QMenu(layoutButton);
    for (const auto& [key, text, target] : {std::tuple{"SETLEFT", "左にそろえる", "mnuSetLeft"},
                                            std::tuple{"SETTOP", "上にそろえる", "mnuSetTop"},
                                            std::tuple{"SETRIGHT", "右にそろえる", "mnuSetRight"},
                                            std::tuple{"SETBOTTOM", "下にそろえる", "mnuSetBottom"}}) {
        QAction* a = layoutMenu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(key));
        const QString name = QString::fromLatin1(target);
        connect(a, &QAction::triggered, this, [this, name] { action(name)->trigger(); });
    }
    layoutButton->setMenu(layoutMenu);
    common->addWidget(layoutButton);

    QToolBar* std = newBand(QStringLiteral("STD"), QStringLiteral("ページと色"));
    std->addWidget(new QLabel(QStringLiteral(" ズーム "), std));
    m_zoom = new QComboBox(std);
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    // The items and the 100 selection are set before the signal is connected, so building the box
    // does not run the zoom handler.
    m_zoom->addItems({QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                      QStringLiteral("400")});
    m_zoom->setCurrentIndex(1);
    connect(m_zoom, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        toIdle();
        // The ratio is the percentage divided by 100; for example "200" gives 2.0 and "50" gives
        // 0.5. Then the page is redrawn and the scroll bars are laid out again for the new size.
        m_doc->Ratio = t.toFloat() / 100.0f;
        RedrawPage();
        layoutScrollBars();
    });
    std->addWidget(m_zoom);
    std->addWidget(new QLabel(QStringLiteral("(%) "), std));
    std->addSeparator();
    std->addWidget(new QLabel(QStringLiteral(" ページ "), std));
    m_pageSelect = new ucNumberCounter(std);
    m_pageSelect->setObjectName(QStringLiteral("ucPageSelect"));
    m_pageSelect->setMin(1);
    // m_doc must already exist when the bands are built: the counter's range and value, the
    // palette and the locate setter read it here, and the palette also needs m_canvas for its
    // eyedropper.
    m_pageSelect->setMax(m_doc->GetMaxpage());
    m_pageSelect->setCount(m_doc->GetCurrentPage());
    connect(m_pageSelect, &ucNumberCounter::CountChanged, this, [this](int page) {
        toIdle();
        // The selection is cleared even when the number is unchanged, and the page is always
        // redrawn; the document changes page only when the number differs.
        m_doc->ClearSelect();
        if (page != m_doc->GetCurrentPage()) m_doc->changepage(page);
        RedrawPage();
    });
    // Keys typed while the counter has focus go to the same KeyDown as the canvas, as they also do
    // from the palette and the locate setter.
    connect(m_pageSelect, &ucNumberCounter::KeyForward, this,
            [this](int key, Qt::KeyboardModifiers m) { KeyDown(key, m); });
    std->addWidget(m_pageSelect);
    std->addSeparator();
    m_colorPalet = new ucColorPalet(std);
    m_colorPalet->setObjectName(QStringLiteral("ucColorPalet1"));
    m_colorPalet->SetDoc(m_doc.get());
    m_colorPalet->setEyedropperHost(m_canvas);
    connect(m_colorPalet, &ucColorPalet::RedrawRequested, this, [this] { RedrawPage(); });
    connect(m_colorPalet, &ucColorPalet::KeyForward, this,
            [this](int key, Qt::KeyboardModifiers m) { KeyDown(key, m); });
    // When the document is replaced, the palette is bound to the new one and the counter shows the
    // new document's current page.
    connect(this, &frmVizmo::DocumentReplaced, m_colorPalet, [this](CVzDoc* d) {
        m_colorPalet->SetDoc(d);
        m_pageSelect->setCount(d->GetCurrentPage());
    });
    std->addWidget(m_colorPalet);

    QToolBar* locate = newBand(QStringLiteral("LOCATE"), QStringLiteral("位置"));
    m_locate = new ucLocateSetter(locate);
    m_locate->setObjectName(QStringLiteral("ucLocateSetter1"));
    m_locate->setDoc(m_doc.get());
    connect(m_locate, &ucLocateSetter::RedrawRequested, this, [this] { RedrawPage(); });
    connect(m_locate, &ucLocateSetter::KeyForward, this, [this](int key, Qt::KeyboardModifiers m) { KeyDown(key, m); });
    connect(this, &frmVizmo::DocumentReplaced, m_locate, &ucLocateSetter::setDoc);
    locate->addWidget(m_locate);

    // The drawing bands: each model shows its own (SetMenuMode).
    const QStringList all = {QStringLiteral("RECT"), QStringLiteral("ROUNDRECT"), QStringLiteral("ELLIPSE"),
                             QStringLiteral("3DRECT"), QStringLiteral("TWOPOINT"), QStringLiteral("ANYPOINT"),
                             QStringLiteral("STROKE"), QStringLiteral("BITMAP"), QStringLiteral("TEXT")};
    // The extra tools of the KSV850 and KSV740 bands.
    const QStringList extended = {QStringLiteral("EMBOSS"), QStringLiteral("COUNTER"), QStringLiteral("TEXTBOX"),
                                  QStringLiteral("LAMP"), QStringLiteral("METER"), QStringLiteral("TREND"),
                                  QStringLiteral("TENKEY"), QStringLiteral("ALPHAKEY"), QStringLiteral("KANAKEY")};
    // Each band holds the shared tools, then its switch tool, then its extras; for example KSV730
    // gets the nine shared tools plus SW730 only. Each entry is looked up under its "tool:" name,
    // which tool() registered in buildMenus, so buildMenus must run first.
    auto drawBand = [&](const QString& key, const QString& title, const QString& sw, const QStringList& more) {
        QToolBar* b = newBand(key, title);
        for (const QString& k : all) b->addAction(action(QStringLiteral("tool:") + k));
        b->addAction(action(QStringLiteral("tool:") + sw));
        for (const QString& k : more) b->addAction(action(QStringLiteral("tool:") + k));
    };
    drawBand(QStringLiteral("KSV850"), QStringLiteral("作図 KSV850"), QStringLiteral("SW"),
             extended + QStringList{QStringLiteral("BARGRAPH"), QStringLiteral("CHARTGRAPH")});
    drawBand(QStringLiteral("KSV730"), QStringLiteral("作図 KSV730"), QStringLiteral("SW730"), {});
    drawBand(QStringLiteral("KSV740"), QStringLiteral("作図 KSV740"), QStringLiteral("SW"),
             extended + QStringList{QStringLiteral("CLOCK"), QStringLiteral("CALENDAR")});

    // Default layout: "COMMON" first, every other band on a row of its own.
    for (const QString& key : m_bandOrder) {
        if (key != m_bandOrder.front()) addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, m_bands.value(key));
    }
}

// An unknown name is ignored.
void frmVizmo::setShown(const QString& name, bool shown) {
    if (QAction* a = action(name)) a->setVisible(shown);
}

void frmVizmo::setBandShown(const QString& key, bool shown) {
    if (QToolBar* b = band(key)) b->setVisible(shown);
}

// Only the items and bands named for a model change, and everything else keeps its previous
// visibility. Model 3 changes no bands, and any value outside 0 to 5 changes nothing but the
// bitmap font item. For example, model 4 shows the KSV850 band and the trend and meter items,
// while model 1 shows the same band with those two items hidden.
void frmVizmo::SetMenuMode(short model) {
    auto show = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) setShown(QString::fromLatin1(n), on);
    };
    auto bands = [this](std::initializer_list<const char*> keys, bool on) {
        for (const char* k : keys) setBandShown(QString::fromLatin1(k), on);
    };
    // The bitmap font item is shown for models 2, 4 and 5 and hidden for every other value, before
    // the model's own cases run.
    show({"mnuSetBmpFont"}, model == 2 || model == 4 || model == 5);
    switch (model) {
    case 0:
        show({"mnuDrawSW730"}, true);
        bands({"KSV730"}, true);
        // Hiding "mnuPlace" hides the whole place menu through its menuAction, including every
        // item in it.
        show({"mnuMemoryList", "mnuPlace"}, false);
        bands({"KSV850", "KSV740"}, false);
        break;
    case 1:
    case 4:
    case 5:
        show({"mnuMemoryList", "mnuPlace", "mnuPlaceTextBox", "mnuPlaceLamp", "mnuGrafBar", "mnuGrafChart", "mnuKeyTen"},
             true);
        bands({"KSV850"}, true);
        show({"mnuMemoryLon", "mnuDrawSW730", "mnuPlaceClock", "mnuPlaceCalendar"}, false);
        show({"mnuGrafTrend", "mnuPlaceMeter"}, model != 1);
        bands({"KSV730", "KSV740"}, false);
        break;
    case 2:
        show({"mnuMemoryLon", "mnuMemoryList", "mnuDrawSW730", "mnuPlace", "mnuGrafTrend", "mnuPlaceMeter",
              "mnuPlaceClock", "mnuPlaceCalendar"},
             true);
        bands({"KSV740"}, true);
        show({"mnuGrafBar", "mnuGrafChart"}, false);
        bands({"KSV730", "KSV850"}, false);
        break;
    case 3:
        show({"mnuPlace", "mnuPlaceSW", "mnuPlaceCounter"}, true);
        show({"mnuMemoryList", "mnuDrawSW730", "mnuPlaceTextBox", "mnuPlaceLamp", "mnuPlaceGraf", "mnuKeyTen"}, false);
        break;
    default:
        break;
    }
}
