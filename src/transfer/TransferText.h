#pragma once
#include <QString>

// The transfer window's own texts: messages, warnings, log markers and captions.
namespace TransferText {

// Port.
inline QString PortOpenError() { return QStringLiteral("PORT OPEN ERROR"); }
inline QString CommStateError() { return QStringLiteral("Set Comm State ERROR"); }
inline QString CommBufferError() { return QStringLiteral("Set Comm Buffer ERROR"); }
inline QString TimeOutSettingError() { return QStringLiteral("Set TimeOut Setting ERROR"); }

// Steps of an exchange.
inline QString DataModeError() { return QStringLiteral("データー送信モードエラー"); }
inline QString PageEraseError() { return QStringLiteral("ページエリア消去モードエラー"); }
inline QString BitmapAreaEraseError() { return QStringLiteral("ビットマップエリア消去モードエラー"); }
inline QString BitmapEraseError() { return QStringLiteral("ビットマップ消去モードエラー"); }
inline QString DataModeEndError() { return QStringLiteral("データー送信モード終了エラー"); }
inline QString GaijiAreaAreaEraseError() { return QStringLiteral("外字エリアエリア消去モードエラー"); }
inline QString GaijiAreaEraseError() { return QStringLiteral("外字エリア消去モードエラー"); }
inline QString GaijiModeEndError() { return QStringLiteral("外字データー送信モード終了エラー"); }
inline QString MaintenanceError() { return QStringLiteral("ﾒﾝﾃﾅﾝｽ情報転送ｴﾗｰ"); }
inline QString WriterFull() { return QStringLiteral("ﾃﾞｰﾀがいっぱいです\n内容ｸﾘｱを実行してください"); }
inline QString PageSizeTooLarge() { return QStringLiteral("ﾍﾟｰｼﾞｻｲｽﾞが大きすぎます"); }
inline QString BitmapSizeTooLarge() { return QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟｻｲｽﾞが大きすぎます"); }
inline QString ExportError() { return QStringLiteral("エクスポートエラー"); }
// The port went dead at a step that has no message of its own (the closing "Uc", the
// empty line after the gaiji): the sequence cannot claim to have finished.
// Logged when the user stops a script on its way (the progress window's "中止").
inline QString Aborted() { return QStringLiteral("!! 転送を中止しました"); }
inline QString LinkLost() { return QStringLiteral("通信が切断されました"); }

// Endings.
inline QString UploadFinished() { return QStringLiteral("ｱｯﾌﾟﾛｰﾄﾞが終了しました"); }
inline QString EraseFinished() { return QStringLiteral("消去が終了しました"); }

// Log entries.
inline QString ChecksumsMatch() { return QStringLiteral(">> ﾍﾟｰｼﾞ及び外字情報が正常に転送されました"); }
inline QString ChecksumsDiffer() { return QStringLiteral("!! ﾍﾟｰｼﾞ及び外字情報の転送に失敗しました"); }
inline QString GaijiWritten() { return QStringLiteral("%%外字書込み終了%%"); }
inline QString PageInfoMarker() { return QStringLiteral("%%ページインフォ%%"); }

// Captions of the notice window.
inline QString WarningCaption() { return QStringLiteral("警告"); }
inline QString InformationCaption() { return QStringLiteral("Vizmoｲﾝﾌｫﾒｰｼｮﾝ"); }

// Answers the sequences wait for.
inline QString DataSaveEnd() { return QStringLiteral("Data Save End"); }
inline QString GaijiSaveEnd() { return QStringLiteral("Gaiji Save End"); }
inline QString DataEraseEnd() { return QStringLiteral("DATA ERASE END"); }

} // namespace TransferText
