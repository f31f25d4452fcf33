#pragma once

#include <string>

// The system's own texts, kept in one place and used as they stand.

namespace quillmere::texts {

inline constexpr char16_t kProductName[] = u"クイルメア";
inline constexpr char16_t kVersion[] = u"1.31";

inline const std::u16string kAlreadyRunning =
    u"「クイルメア」は既に起動しています。\rタスクトレイを確認してください。";
inline const std::u16string kRegisterTwoBrowsers =
    u"ブラウザを2個以上登録してください。\r\n登録してあるブラウザも登録し直せます。";
inline const std::u16string kNoHotKeyLabel = u"(登録されていないブラウザは指定できません。)";
inline const std::u16string kIconPosLabel =
    u"ブラウザウィンドウの内部にあるときの左右の位置: \r\n"
    u"(極端に左にするとアイコンが見えなくなる可能性があります。)";
inline const std::u16string kBrowserPrefix = u"ブラウザ";  // + slot number
inline const std::u16string kSetBrowserHint =
    u"登録したいブラウザを起動させてから、このボタンをクリックして画面の指示に従って登録してくだ"
    u"さい。";

inline const std::u16string kNonConvertMigrationHead =
    u"[無変換]キーはホットキーに設定できなくなりました。\r\n設定画面を開いて";
inline const std::u16string kNonConvertMigrationTail = u"のホットキーを変更してください。";

inline const std::u16string kExeMissingTail =
    u"の実行ファイルが見つかりません。\r\n設定画面で再登録してください。";
inline const std::u16string kSetHotkeyTail = u"のホットキーを設定してください。";
inline const std::u16string kBrowserChangeFailed = u"ブラウザ変更に失敗しました。";
inline const std::u16string kBrowserStartFailed = u"ブラウザ起動に失敗しました。";

// Not among the program's historic texts: a refused settings write names the file.
inline constexpr char16_t kConfigWriteFailed[] = u"設定ファイルに書き込めませんでした。\r\n";
inline constexpr char16_t kConfigUnreadable[] =
    u"設定ファイルを読み込めなかったため、終了するまで設定ファイルには書き込みません。\r\n";
inline constexpr char16_t kConfigReadOnly[] =
    u"設定ファイルが読み取り専用のため、終了するまで設定ファイルには書き込みません。\r\n";
inline constexpr char16_t kConfigWriteFailedAtSessionEnd[] =
    u"Windowsの終了時に設定ファイルに書き込めませんでした。\r\n";
inline constexpr char16_t kSavingSettings[] = u"設定を保存しています。";
// Nor is a window that the system refused to create.
inline constexpr char16_t kWindowCreationFailed[] =
    u"ウィンドウを作成できなかったため、クイルメアを起動できません。";
// Not among the program's historic texts either: an address the Edge app cannot be given whole,
// because the shell would put the value of an environment variable in place of the quoted part.
inline const std::u16string kEdgeUrlRefusedHead =
    u"このURLはMicrosoft Edgeに渡せませんでした。\r\nURLの中の「%";
inline const std::u16string kEdgeUrlRefusedTail = u"%」が環境変数の値に置き換えられてしまうためです。";

// Settings window.
inline const std::u16string kSettingsTitle = u"クイルメアの設定";
inline const std::u16string kRegisteredBrowsers = u"登録ブラウザ";
inline const std::u16string kRegister = u"登録";
inline const std::u16string kDelete = u"削除";
inline const std::u16string kChange = u"変更";
inline const std::u16string kNameLabel = u"名前:";
inline const std::u16string kExeLabel = u"実行ファイル:";
inline const std::u16string kHotkeyLabel = u"ホットキー:";
inline const std::u16string kAdd = u"追加登録";
inline const std::u16string kNoHotKeyGroup = u"ホットキーを押さなかった時の変更先ブラウザ";
inline const std::u16string kIconPosGroup = u"ブラウザ上部のアイコンの位置";
inline const std::u16string kIconPosRadioCaption = u"ブラウザウィンドウの";
inline const std::u16string kIconPosInside = u"内部";
inline const std::u16string kIconPosOutsideLeft = u"外部左";
inline const std::u16string kIconPosOutsideRight = u"外部右";
inline const std::u16string kShowHelpHint = u"使い方の表示";
inline const std::u16string kCloseHint = u"閉じる";

// Settings window: adding, deleting, hotkey capture, registration capture.
inline const std::u16string kDeleteQuestionTail = u"の登録を削除しますか?";
inline const std::u16string kHotkeyCapturePrompt =
    u"このダイアログを閉じてから10秒以内に設定したいキーを押してください。\r\n"
    u"[Ctrl]キーと[無変換]キーは設定できません。";
inline const std::u16string kCtrlRefused = u"[Ctrl]キーは設定できません。";
inline const std::u16string kNonConvertRefused = u"[無変換]キーは設定できません。";
inline const std::u16string kHotkeyNameFailed = u"ホットキーを設定できませんでした。";
inline const std::u16string kHotkeyTakenTail = u"は既に登録されています。";  // after "[name]"
inline const std::u16string kRegisterCapturePrompt =
    u"このダイアログを閉じてから30秒以内に登録したいブラウザのウィンドウを最前面にしてください。";
inline const std::u16string kBrowserAlreadyRegistered = u"このブラウザはすでに登録されています。";
// Not among the program's historic texts: why the add button is greyed out at the slot bound.
inline const std::u16string kSlotBoundReached = u"ブラウザはこれ以上追加できません(最大64個)。";
// The icon menu and the Startup shortcut.
inline const std::u16string kMenuStartup = u"スタートアップに登録(&U)";
inline const std::u16string kMenuShowBrowsers = u"登録されたブラウザ一覧表示(&B)";
inline const std::u16string kMenuClearOnSwitch =
    u"ブラウザを変更したらコピーしたURLをクリップボードから消す(&D)";
inline const std::u16string kMenuClearClipboard = u"コピーされたURLをクリップボードから消す(&U)";
inline const std::u16string kMenuSettings = u"設定画面表示(&S)";
inline const std::u16string kMenuCloseMenu = u"このメニューを閉じる(&C)";
inline const std::u16string kMenuHelp = u"使い方(&H)";
inline const std::u16string kMenuVersion = u"バージョン情報(&V)";
inline const std::u16string kMenuExit = u"終了(&E)";
inline const std::u16string kStartupRegistered = u"スタートアップに登録しました。";
inline const std::u16string kStartupRegisterFailed = u"スタートアップに登録できませんでした。";
inline const std::u16string kStartupRemoved = u"スタートアップから削除しました。";
inline const std::u16string kStartupRemoveFailed = u"スタートアップから削除できませんでした。";
inline constexpr char16_t kReadMe[] = u"ReadMe.txt";

// The About window and its version check.
inline const std::u16string kAboutTitle = u"クイルメアのバージョン情報";
inline const std::u16string kVersionCaption = u"Ver 1.31  ";
inline const std::u16string kCheckingVersion = u"最新バージョンチェック中...";
inline const std::u16string kCannotConnect = u"作者のサイトに接続できません。";
inline const std::u16string kLatestVersion = u"最新バージョンです。";
inline const std::u16string kNotLatestVersion = u"最新バージョンではありません。";
inline const std::u16string kDownloadLatest = u"最新バージョンを\r\nダウンロード";
// Not among the program's historic texts: the year and the author's name are this build's.
inline const std::u16string kNotice = u"(C) 2026 Quillmere";

}  // namespace quillmere::texts
