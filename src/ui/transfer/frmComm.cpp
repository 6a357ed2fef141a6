// The transfer window: its controls and how they are laid out.
#include "ui/transfer/frmComm.h"

#include "core/CVzDoc.h"
#include "transfer/QtSerialLink.h"
#include "ui/panels/ucNumberCounter.h"
#include "ui/transfer/frmIndicater.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// The engine gets the link and this window as its log. The link must already exist when the engine
// is built, so m_link has to be declared before m_engine. The flags leave out the close box, so
// the 閉じる button is the usual way out.
frmComm::frmComm(CVzDoc& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc),
      m_link(std::make_unique<QtSerialLink>()),
      m_engine(std::make_unique<TransferEngine>(doc, *m_link, *static_cast<TransferLog*>(this))),
      m_indicater(new frmIndicater(this)), m_repeat(new QTimer(this)), m_logRefresh(new QTimer(this)) {
    setObjectName(QStringLiteral("frmComm"));
    setWindowTitle(QStringLiteral("通信フォーム"));
    setModal(true);
    // Progress goes to the indicator window, which is a child of this dialog; the destructor
    // detaches it again.
    m_engine->SetProgress(m_indicater);
    // Single-shot: each start gives one showLog call when it fires, not a running refresh.
    m_logRefresh->setSingleShot(true);
    connect(m_logRefresh, &QTimer::timeout, this, [this] { showLog(); });

    // The port and its speed.
    m_port = new QComboBox(this);
    m_port->setObjectName(QStringLiteral("cmbPort"));
    // Editable, so a port that is not in the list can be typed in by name.
    m_port->setEditable(true);
    m_port->setMinimumContentsLength(16);
    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("cmbSpeed"));
    // Each item shows the rate as text and carries the same number as its data, so the rate can be
    // read back as an int.
    for (int s : {4800, 9600, 19200, 38400, 57600, 115200}) m_speed->addItem(QString::number(s), s);
    m_rts = check(QStringLiteral("chkRTS"), QStringLiteral("RTS"));
    m_cts = check(QStringLiteral("chkCTS"), QStringLiteral("CTS"));
    m_cts->setEnabled(false);  // shows the modem status only
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(new QLabel(QStringLiteral("ポート"), this));
    portRow->addWidget(m_port, 1);
    portRow->addWidget(new QLabel(QStringLiteral("通信速度"), this));
    portRow->addWidget(m_speed);
    portRow->addWidget(m_rts);
    portRow->addWidget(m_cts);
    m_portState = new QLabel(this);
    m_portState->setObjectName(QStringLiteral("lblPortState"));
    // The width is capped so that a long port message cannot widen the whole port row.
    m_portState->setMaximumWidth(360);
    portRow->addWidget(m_portState);
    portRow->addStretch(1);

    auto* info = new QGroupBox(QStringLiteral("KSV情報"), this);
    auto* settings = new QGroupBox(QStringLiteral("KSV設定"), this);
    buildInfoGroups(info, settings);
    QGroupBox* upload = buildUploadGroup();
    QGroupBox* terminal = buildTerminalGroup();
    QGroupBox* writer = buildWriterGroup();
    QPushButton* close = button(QStringLiteral("cmdClose"), QStringLiteral("閉じる"));

    auto* left = new QVBoxLayout;
    left->addWidget(info);
    left->addWidget(settings);
    left->addWidget(upload);
    left->addWidget(writer);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(terminal, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(portRow);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // The port list is filled before its state is shown. The two boxes start from the document,
    // while the after-upload checksum box always starts unchecked because nothing stores it.
    fillPorts();
    showPortState();
    m_allBitmap->setChecked(doc.IsExportBitmap);
    m_maintenance->setChecked(doc.Maintenance.Enable);
    m_allUpLoad->setChecked(false);

    // A port can be picked from the list or typed. Enter emits both returnPressed and
    // editingFinished, so a typed port reaches portEntered and also portChosen.
    connect(m_port, &QComboBox::activated, this, [this] { portChosen(); });
    connect(m_port->lineEdit(), &QLineEdit::returnPressed, this, [this] { portEntered(); });
    connect(m_port->lineEdit(), &QLineEdit::editingFinished, this, [this] { portChosen(); });
    connect(m_link.get(), &SerialLink::Failed, this, [this] { linkFailed(); });
    connect(m_speed, &QComboBox::activated, this, [this] { speedChosen(); });
    // clicked fires only for a user's click, so RTS is sent to the engine only when the user
    // toggles it. CTS is driven only by the engine's signal.
    connect(m_rts, &QCheckBox::clicked, this, [this](bool on) { m_engine->SetRts(on); });
    connect(m_engine.get(), &TransferEngine::CtsChanged, m_cts, &QCheckBox::setChecked);
    connect(m_engine.get(), &TransferEngine::KsvVersion, m_ksvVer, &QLineEdit::setText);
    connect(m_engine.get(), &TransferEngine::KsvComm, m_ksvComm, &QLineEdit::setText);
    connect(m_engine.get(), &TransferEngine::PageInfoComputed, this, [this](const PageInfo& info) {
        m_pageSum->setText(info.pageSumText);
        m_pageSize->setText(info.pageSizeText);
        m_bmpSize->setText(info.bmpSizeText);
        m_gaijiSum->setText(info.gaijiSumText);
    });
    // While a sequence runs, the click is ignored. Otherwise the repeat timer, the monitor and the
    // port are stopped before the dialog is accepted, so nothing keeps sending after the window is
    // gone.
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_running) return;
        m_repeat->stop();
        m_engine->StopMonitor();
        m_engine->ClosePort();
        done(QDialog::Accepted);
    });

    adjustSize();
    // The window is centred on the primary screen after adjustSize has fixed its size; with no
    // primary screen it stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Progress is detached first, so stopping the monitor and closing the port here report nothing to
// the indicator during teardown.
frmComm::~frmComm() {
    m_engine->SetProgress(nullptr);
    m_engine->StopMonitor();
    m_engine->ClosePort();
}

// Runs the window modally on the stack; it returns only after the dialog finishes.
void frmComm::OpenForm(CVzDoc& doc, QWidget* parent) {
    frmComm w(doc, parent);
    w.exec();
}

QPushButton* frmComm::button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Enter belongs to the command line, never to a button.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* frmComm::check(const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    return c;
}

QLineEdit* frmComm::readOnlyBox(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

void frmComm::buildInfoGroups(QGroupBox* info, QGroupBox* settings) {
    m_ksvVer = readOnlyBox(QStringLiteral("txtKsvVer"));
    m_ksvComm = readOnlyBox(QStringLiteral("txtKsvComm"));
    QPushButton* get = button(QStringLiteral("cmdGetKsvInfo"), QStringLiteral("取得"));
    auto* g = new QGridLayout(info);
    g->addWidget(new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), info), 0, 0);
    g->addWidget(m_ksvVer, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("通信設定"), info), 1, 0);
    g->addWidget(m_ksvComm, 1, 1);
    // The 取得 button spans both rows beside the version and communication boxes.
    g->addWidget(get, 0, 2, 2, 1);
    connect(get, &QPushButton::clicked, this, [this] {
        // This guard, like the same check on the other manual commands, keeps a manual command
        // from being sent in the middle of a running sequence.
        if (!m_running) m_engine->GetKsvInfo();
    });

    QPushButton* calibration = button(QStringLiteral("cmdCalibration"), QStringLiteral("起動"));
    QPushButton* up = button(QStringLiteral("cmdContrastUP"), QStringLiteral("Up"));
    QPushButton* down = button(QStringLiteral("cmdContrastDown"), QStringLiteral("Down"));
    QPushButton* save = button(QStringLiteral("cmdUtiSave"), QStringLiteral("保存"));
    auto* s = new QGridLayout(settings);
    s->addWidget(new QLabel(QStringLiteral("ｷｬﾘﾌﾞﾚｰｼｮﾝ"), settings), 0, 0);
    s->addWidget(calibration, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("輝度/ｺﾝﾄﾗｽﾄ"), settings), 1, 0);
    s->addWidget(up, 1, 1);
    s->addWidget(down, 1, 2);
    s->addWidget(save, 0, 2);
    // Each utility button is paired with the engine method it triggers, so one loop below can wire
    // all four.
    const std::pair<QPushButton*, void (TransferEngine::*)()> utilities[] = {
        {calibration, &TransferEngine::Calibration},
        {up, &TransferEngine::ContrastUp},
        {down, &TransferEngine::ContrastDown},
        {save, &TransferEngine::UtiSave},
    };
    for (const auto& [b, command] : utilities) {
        // The member pointer is copied with an init-capture because a structured binding cannot be
        // captured directly before C++20.
        connect(b, &QPushButton::clicked, this, [this, command = command] {
            if (!m_running) (m_engine.get()->*command)();
        });
    }
}

QGroupBox* frmComm::buildUploadGroup() {
    // The doubled ampersand shows one literal & instead of marking a keyboard shortcut.
    auto* box = new QGroupBox(QStringLiteral("ページ情報&&アップロード"), this);
    QPushButton* pageInfo = button(QStringLiteral("cmdGetPageInfo"), QStringLiteral("ﾍﾟｰｼﾞ情報の取得"));
    m_pageSum = readOnlyBox(QStringLiteral("txtPageSum"));
    m_pageSize = readOnlyBox(QStringLiteral("txtPageSize"));
    m_bmpSize = readOnlyBox(QStringLiteral("txtBmpSize"));
    m_gaijiSum = readOnlyBox(QStringLiteral("txtGaijiSum"));
    m_allUpLoad = check(QStringLiteral("chkAllUpLoad"), QStringLiteral("一括転送後ｻﾑﾁｪｯｸ"));
    m_allBitmap = check(QStringLiteral("chkAllBitmapTrans"), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟを転送する"));
    QPushButton* upload = button(QStringLiteral("cmdExport"), QStringLiteral("描画情報アップロード"));
    QPushButton* file = button(QStringLiteral("cmdFileExport"), QStringLiteral("ファイルに出力"));
    QPushButton* gaiji = button(QStringLiteral("cmdExportGaiji"), QStringLiteral("外字ﾃﾞｰﾀｰを出力"));
    QPushButton* gaijiFile = button(QStringLiteral("cmdGaijiFileExport"), QStringLiteral("外字ﾃﾞｰﾀｰﾌｧｲﾙ出力"));
    m_maintenance = check(QStringLiteral("chkMaintenance"), QStringLiteral("ﾒﾝﾃﾅﾝｽ設定もｱｯﾌﾟﾛｰﾄﾞする"));
    QPushButton* maintenance = button(QStringLiteral("cmdMaintenance"), QStringLiteral("ﾒﾝﾃﾅﾝｽ設定  項目の編集"));

    auto* g = new QGridLayout(box);
    g->addWidget(pageInfo, 0, 0, 1, 2);
    const QStringList labels = {QStringLiteral("ﾍﾟｰｼﾞﾁｪｯｸｻﾑ"), QStringLiteral("ﾍﾟｰｼﾞﾃﾞｰﾀｻｲｽﾞ"),
                                QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾃﾞｰﾀ　ｻｲｽﾞ"), QStringLiteral("外字ﾁｪｯｸｻﾑ")};
    const QList<QLineEdit*> boxes = {m_pageSum, m_pageSize, m_bmpSize, m_gaijiSum};
    // Labels and boxes are paired by index and fill grid rows 1 to 4 under the page-info button.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(labels[i], box), i + 1, 0);
        g->addWidget(boxes[i], i + 1, 1);
    }
    g->addWidget(m_allUpLoad, 5, 0, 1, 2);
    g->addWidget(m_allBitmap, 6, 0, 1, 2);
    g->addWidget(upload, 7, 0);
    g->addWidget(file, 7, 1);
    g->addWidget(gaiji, 8, 0);
    g->addWidget(gaijiFile, 8, 1);
    g->addWidget(m_maintenance, 9, 0, 1, 2);
    g->addWidget(maintenance, 10, 0, 1, 2);

    connect(pageInfo, &QPushButton::clicked, this, [this] { doPageInfo(); });
    connect(upload, &QPushButton::clicked, this, [this] { doExport(); });
    connect(file, &QPushButton::clicked, this, [this] { doFileExport(); });
    connect(maintenance, &QPushButton::clicked, this, [this] { doMaintenance(); });
    connect(gaiji, &QPushButton::clicked, this, [this] { runSequence([this] { m_engine->UploadGaiji(); }, true); });
    connect(gaijiFile, &QPushButton::clicked, this, [this] { doGaijiFileExport(); });
    // The two check boxes write the document at once, so the project file keeps them.
    connect(m_allBitmap, &QCheckBox::clicked, this, [this](bool on) { m_doc.IsExportBitmap = on; });
    // The bitmap box shows what the next upload sends.
    connect(m_allUpLoad, &QCheckBox::clicked, this, [this](bool on) {
        // Turning the checksum option on also turns on bitmap export in the document and in the
        // bitmap box, and turning it off clears both.
        m_doc.IsExportBitmap = on;
        m_allBitmap->setChecked(on);
    });
    connect(m_maintenance, &QCheckBox::clicked, this, [this](bool on) { m_doc.Maintenance.Enable = on; });
    return box;
}

QGroupBox* frmComm::buildTerminalGroup() {
    auto* box = new QGroupBox(QStringLiteral("Ksvターミナル"), this);
    m_send = new QLineEdit(box);
    m_send->setObjectName(QStringLiteral("txtSend"));
    QPushButton* send = button(QStringLiteral("cmdSend"), QStringLiteral("送信"));
    m_stx = check(QStringLiteral("chkStx"), QStringLiteral("制御コード付加"));
    QPushButton* rep = button(QStringLiteral("cmdRepSend"), QStringLiteral("連続送信"));
    // The interval starts as the text 0.1 (seconds, per the label beside it); the field is kept in
    // m_repTime for startRepeat.
    auto* repTime = new QLineEdit(QStringLiteral("0.1"), box);
    repTime->setObjectName(QStringLiteral("txtRepTime"));
    repTime->setMaximumWidth(60);
    QPushButton* repStop = button(QStringLiteral("cmdRepSendStop"), QStringLiteral("中止"));
    QPushButton* ack = button(QStringLiteral("cmdACK"), QStringLiteral("ACK"));
    QPushButton* nak = button(QStringLiteral("cmdNak"), QStringLiteral("NAK"));
    QPushButton* sendFile = button(QStringLiteral("cmdSendFile"), QStringLiteral("テキストファイル送信"));
    auto* page = new ucNumberCounter(box);
    page->setObjectName(QStringLiteral("ucNumberCounter1"));
    // Pages can be chosen from 1 to 255, starting at 1.
    page->setMin(1);
    page->setMax(255);
    page->setCount(1);
    m_log = new QPlainTextEdit(box);
    m_log->setObjectName(QStringLiteral("txtLog"));
    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setMinimumSize(320, 240);
    m_viewCtl = check(QStringLiteral("chkViewCTLCode"), QStringLiteral("制御コードの表示"));
    m_repTime = repTime;
    m_repeat->setObjectName(QStringLiteral("tmrRepeat"));
    connect(m_repeat, &QTimer::timeout, this, [this] { repeatTick(); });
    connect(rep, &QPushButton::clicked, this, [this] { startRepeat(); });
    // 中止 stops the timer directly, without going through frmComm.
    connect(repStop, &QPushButton::clicked, m_repeat, &QTimer::stop);
    connect(sendFile, &QPushButton::clicked, this, [this] { doSendFile(); });
    // Every change of the counter sends its own page select, so stepping from 3 to 5 one click at
    // a time sends 4 and then 5.
    connect(page, &ucNumberCounter::CountChanged, this, [this](int n) {
        if (!m_running) m_engine->SendPageSelect(n);
    });

    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("送信コマンド"), box), 0, 0);
    g->addWidget(m_send, 0, 1, 1, 3);
    g->addWidget(send, 0, 4);
    g->addWidget(m_stx, 1, 1);
    g->addWidget(ack, 1, 3);
    g->addWidget(nak, 1, 4);
    auto* repRow = new QHBoxLayout;
    repRow->addWidget(rep);
    repRow->addWidget(new QLabel(QStringLiteral("送信間隔"), box));
    repRow->addWidget(repTime);
    repRow->addWidget(new QLabel(QStringLiteral("秒"), box));
    repRow->addWidget(repStop);
    repRow->addStretch(1);
    g->addLayout(repRow, 2, 0, 1, 5);
    g->addWidget(sendFile, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("ﾍﾟｰｼﾞ選択"), box), 3, 2);
    g->addWidget(page, 3, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("受信文字列"), box), 4, 0);
    g->addWidget(m_viewCtl, 4, 3, 1, 2);
    g->addWidget(m_log, 5, 0, 1, 5);
    g->setRowStretch(5, 1);

    connect(send, &QPushButton::clicked, this, [this] { doSend(); });
    // Enter in the command line sends just as 送信 does. Because no button is auto-default, the
    // dialog presses no button as well.
    connect(m_send, &QLineEdit::returnPressed, this, [this] { doSend(); });
    connect(ack, &QPushButton::clicked, this, [this] {
        if (!m_running) m_engine->SendAck();
    });
    connect(nak, &QPushButton::clicked, this, [this] {
        if (!m_running) m_engine->SendNak();
    });
    return box;
}

QGroupBox* frmComm::buildWriterGroup() {
    auto* box = new QGroupBox(QStringLiteral("KSV-DX27専用ｺﾏﾝﾄﾞ"), this);
    QCheckBox* bmp = check(QStringLiteral("chkDX27Bmp"), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟを転送する"));
    QCheckBox* gaiji = check(QStringLiteral("chkDx27Gaiji"), QStringLiteral("外字転送する"));
    QPushButton* write = button(QStringLiteral("cmdDX27Write"), QStringLiteral("描画情報転送"));
    QPushButton* erase = button(QStringLiteral("cmdDX27Erase"), QStringLiteral("内容ｸﾘｱ"));
    QPushButton* list = button(QStringLiteral("cmdList"), QStringLiteral("登録内容の確認"));
    auto* name = new QLineEdit(box);
    name->setObjectName(QStringLiteral("txtDataName"));
    auto* speed = new QComboBox(box);
    speed->setObjectName(QStringLiteral("cmbBoud"));
    // Only the index is passed on, so the leading spaces in " 9600" and " 4800" only align the
    // list. Index 0 is 38400 and index 3 is 4800.
    speed->addItems({QStringLiteral("38400"), QStringLiteral("19200"), QStringLiteral(" 9600"), QStringLiteral(" 4800")});
    auto* g = new QGridLayout(box);
    g->addWidget(bmp, 0, 0);
    g->addWidget(gaiji, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("DATA名"), box), 1, 0);
    g->addWidget(name, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("書込み時の転送速度"), box), 2, 0);
    g->addWidget(speed, 2, 1);
    g->addWidget(write, 3, 0);
    g->addWidget(erase, 3, 1);
    g->addWidget(list, 4, 0);
    // The writer's options are read when its upload starts.
    connect(write, &QPushButton::clicked, this, [this, bmp, gaiji, name, speed] {
        // The options are read when 描画情報転送 is clicked and captured by value in the sequence, so
        // later edits to these controls do not change a write already started.
        Dx27Options o;
        o.bitmaps = bmp->isChecked();
        o.gaiji = gaiji->isChecked();
        o.dataName = name->text();
        o.speedIndex = speed->currentIndex();
        runSequence([this, o] { m_engine->Dx27Write(o); }, true);
    });
    // Erasing and listing go through runSequence like the writes, not straight to the engine as
    // the unguarded commands do.
    connect(erase, &QPushButton::clicked, this, [this] { runSequence([this] { m_engine->Dx27Erase(); }, true); });
    connect(list, &QPushButton::clicked, this, [this] { runSequence([this] { m_engine->Dx27List(); }, true); });
    return box;
}
