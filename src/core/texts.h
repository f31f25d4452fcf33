#pragma once

#include <string>

#include "quillmere_version.h"

// The system's own texts, kept in one place and used as they stand.

namespace quillmere::texts {

inline constexpr char16_t kProductName[] = u"クイルメア";

inline constexpr char16_t kAlreadyRunning[] =
    u"「クイルメア」は既に起動しています。\rタスクトレイを確認してください。";
inline constexpr char16_t kRegisterTwoBrowsers[] =
    u"ブラウザを2個以上登録してください。\r\n登録してあるブラウザも登録し直せます。";
inline constexpr char16_t kNoHotKeyLabel[] = u"(登録されていないブラウザは指定できません。)";
inline constexpr char16_t kIconPosLabel[] =
    u"ブラウザウィンドウの内部にあるときの左右の位置: \r\n"
    u"(極端に左にするとアイコンが見えなくなる可能性があります。)";
inline constexpr char16_t kBrowserPrefix[] = u"ブラウザ";  // + slot number
inline constexpr char16_t kSetBrowserHint[] =
    u"登録したいブラウザを起動させてから、このボタンをクリックして画面の指示に従って登録してくだ"
    u"さい。";

inline constexpr char16_t kNonConvertMigrationHead[] =
    u"[無変換]キーはホットキーに設定できなくなりました。\r\n設定画面を開いて";
inline constexpr char16_t kNonConvertMigrationTail[] = u"のホットキーを変更してください。";

inline constexpr char16_t kExeMissingTail[] =
    u"の実行ファイルが見つかりません。\r\n設定画面で再登録してください。";
inline constexpr char16_t kSetHotkeyTail[] = u"のホットキーを設定してください。";
inline constexpr char16_t kBrowserChangeFailed[] = u"ブラウザ変更に失敗しました。";
inline constexpr char16_t kBrowserStartFailed[] = u"ブラウザ起動に失敗しました。";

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
inline constexpr char16_t kEdgeUrlRefusedHead[] =
    u"このURLはMicrosoft Edgeに渡せませんでした。\r\nURLの中の「%";
inline constexpr char16_t kEdgeUrlRefusedTail[] =
    u"%」が環境変数の値に置き換えられてしまうためです。";
// Nor is a browser that the system keeps the copy gesture's keys from, most often one run as
// administrator.
inline constexpr char16_t kCopyKeysRefused[] =
    u"ブラウザにキーを送れなかったため、URLをコピーできませんでした。\r\n"
    u"ブラウザが管理者として実行されている場合は、URLを手動でコピーしてから"
    u"アイコンをクリックしてください。";

// Settings window.
inline constexpr char16_t kSettingsTitle[] = u"クイルメアの設定";
inline constexpr char16_t kRegisteredBrowsers[] = u"登録ブラウザ";
inline constexpr char16_t kRegister[] = u"登録";
inline constexpr char16_t kDelete[] = u"削除";
inline constexpr char16_t kChange[] = u"変更";
inline constexpr char16_t kNameLabel[] = u"名前:";
inline constexpr char16_t kExeLabel[] = u"実行ファイル:";
inline constexpr char16_t kHotkeyLabel[] = u"ホットキー:";
inline constexpr char16_t kAdd[] = u"追加登録";
inline constexpr char16_t kNoHotKeyGroup[] = u"ホットキーを押さなかった時の変更先ブラウザ";
inline constexpr char16_t kIconPosGroup[] = u"ブラウザ上部のアイコンの位置";
inline constexpr char16_t kIconPosRadioCaption[] = u"ブラウザウィンドウの";
inline constexpr char16_t kIconPosInside[] = u"内部";
inline constexpr char16_t kIconPosOutsideLeft[] = u"外部左";
inline constexpr char16_t kIconPosOutsideRight[] = u"外部右";
inline constexpr char16_t kShowHelpHint[] = u"使い方の表示";
inline constexpr char16_t kCloseHint[] = u"閉じる";

// Settings window: adding, deleting, hotkey capture, registration capture.
inline constexpr char16_t kDeleteQuestionTail[] = u"の登録を削除しますか?";
inline constexpr char16_t kHotkeyCapturePrompt[] =
    u"このダイアログを閉じてから10秒以内に設定したいキーを押してください。\r\n"
    u"[Ctrl]キーと[無変換]キーは設定できません。";
inline constexpr char16_t kCtrlRefused[] = u"[Ctrl]キーは設定できません。";
inline constexpr char16_t kNonConvertRefused[] = u"[無変換]キーは設定できません。";
inline constexpr char16_t kHotkeyNameFailed[] = u"ホットキーを設定できませんでした。";
inline constexpr char16_t kHotkeyTakenTail[] = u"は既に登録されています。";  // after "[name]"
inline constexpr char16_t kRegisterCapturePrompt[] =
    u"このダイアログを閉じてから30秒以内に登録したいブラウザのウィンドウを最前面にしてください。";
inline constexpr char16_t kBrowserAlreadyRegistered[] = u"このブラウザはすでに登録されています。";
// Not among the program's historic texts: why the add button is greyed out at the slot bound.
inline constexpr char16_t kSlotBoundReached[] = u"ブラウザはこれ以上追加できません(最大64個)。";
// Not among the program's historic texts: the picker of the browsers Windows lists as installed.
inline constexpr char16_t kFindBrowsers[] = u"インストール済みから選ぶ";
inline constexpr char16_t kFindBrowsersHint[] =
    u"このパソコンにインストールされているブラウザとそのプロファイルの一覧から選んで登録します。";
inline constexpr char16_t kPickerTitle[] = u"インストールされているブラウザ";
inline constexpr char16_t kPickerPrompt[] =
    u"登録したいブラウザを選んで[登録]をクリックしてください(ダブルクリックでも登録できます)。";
inline constexpr char16_t kPickerRegister[] = u"登録";
inline constexpr char16_t kPickerClose[] = u"閉じる";
inline constexpr char16_t kPrivateWindow[] = u"プライベートウィンドウ";
inline constexpr char16_t kNoInstalledBrowsers[] =
    u"インストールされているブラウザが見つかりませんでした。";
inline constexpr char16_t kNoSlotForPickedBrowser[] =
    u"ブラウザはこれ以上追加できません(最大64個)"
    u"。\r\n不要なブラウザを削除してから登録してください。";
// The icon menu and the Startup shortcut.
inline constexpr char16_t kMenuStartup[] = u"スタートアップに登録(&U)";
inline constexpr char16_t kMenuShowBrowsers[] = u"登録されたブラウザ一覧表示(&B)";
inline constexpr char16_t kMenuClearOnSwitch[] =
    u"ブラウザを変更したらコピーしたURLをクリップボードから消す(&D)";
inline constexpr char16_t kMenuClearClipboard[] = u"コピーされたURLをクリップボードから消す(&U)";
inline constexpr char16_t kMenuSettings[] = u"設定画面表示(&S)";
inline constexpr char16_t kMenuCloseMenu[] = u"このメニューを閉じる(&C)";
inline constexpr char16_t kMenuHelp[] = u"使い方(&H)";
inline constexpr char16_t kMenuVersion[] = u"バージョン情報(&V)";
inline constexpr char16_t kMenuExit[] = u"終了(&E)";
inline constexpr char16_t kStartupRegistered[] = u"スタートアップに登録しました。";
inline constexpr char16_t kStartupRegisterFailed[] = u"スタートアップに登録できませんでした。";
inline constexpr char16_t kStartupRemoved[] = u"スタートアップから削除しました。";
inline constexpr char16_t kStartupRemoveFailed[] = u"スタートアップから削除できませんでした。";
inline constexpr char16_t kReadMe[] = u"ReadMe.txt";

// The About window and its version check.
inline constexpr char16_t kAboutTitle[] = u"クイルメアのバージョン情報";
inline constexpr char16_t kVersionCaption[] = u"Ver " QUILLMERE_VERSION_TEXT "  ";
inline constexpr char16_t kCheckingVersion[] = u"最新バージョンチェック中...";
inline constexpr char16_t kCannotConnect[] = u"作者のサイトに接続できません。";
inline constexpr char16_t kLatestVersion[] = u"最新バージョンです。";
inline constexpr char16_t kNotLatestVersion[] = u"最新バージョンではありません。";
inline constexpr char16_t kDownloadLatest[] = u"最新バージョンを\r\nダウンロード";
// Not among the program's historic texts: the year and the author's name are this build's.
inline constexpr char16_t kNotice[] = u"(C) 2026 Quillmere";

}  // namespace quillmere::texts
