/*
 * Maps each TextId to its Japanese wording, held in string literals, so there is nothing to load
 * and no state to set up. Japanese() is the way in: it asks JapaneseOrNull(), whose switch picks
 * the literal, and turns a null answer into an empty view. A {} in a text marks the place of one
 * value, which is put in afterwards, as the tests do with texts::Filled. The exact characters
 * matter as much as the meaning, since the tests compare many of these texts unit by unit, down to
 * line breaks and half-width punctuation.
 */
#include "core/texts.h"

// The program's historic texts, byte for byte. A missing case is a build error (-Werror=switch).

namespace quillmere::texts {

namespace {

// Do not add a default label: with one, the compiler no longer warns about an enumerator without a
// case, and the build check is lost. Adjacent literals are joined with nothing between them, so
// the points where long texts are split, often inside a word, have no effect on the result. Null
// comes back for Count and for a number outside the enumeration, since both reach the return after
// the switch.
const char16_t* JapaneseOrNull(TextId id) {
    switch (id) {
        // Other texts, such as SettingsTitle and AboutTitle, spell the name out themselves, so a
        // change here does not reach them.
        case TextId::ProductName:
            return u"クイルメア";
        // The break here is a lone \r, not the \r\n used in the other texts. The test of historic
        // texts compares it as it is, so evening it out fails that test.
        case TextId::AlreadyRunning:
            return u"「クイルメア」は既に起動しています。\rタスクトレイを確認してください。";
        case TextId::RegisterTwoBrowsers:
            return u"ブラウザを2個以上登録してください。\r\n登録してあるブラウザも登録し直せます。";
        case TextId::NoHotKeyLabel:
            return u"(登録されていないブラウザは指定できません。)";
        case TextId::IconPosLabel:
            return u"ブラウザウィンドウの内部にあるときの左右の位置: \r\n"
                   u"(極端に左にするとアイコンが見えなくなる可能性があります。)";
        // Only the front part of a name: with a number behind it, it gives names like ブラウザ2, which
        // the tests use as a value for other texts.
        case TextId::BrowserPrefix:
            return u"ブラウザ";
        case TextId::SetBrowserHint:
            return u"登録したいブラウザを起動させてから、このボタンをクリックして画面の指示に従って"
                   u"登録してくだ"
                   u"さい。";
        // The value lands inside the second sentence, directly before の, so it must be a bare
        // name: Chrome gives 設定画面を開いてChromeのホットキーを変更してください。
        case TextId::NonConvertMigration:
            return u"[無変換]キーはホットキーに設定できなくなりました。\r\n設定画面を開いて{}"
                   u"のホットキーを変更してください。";
        case TextId::ExeMissing:
            return u"{}の実行ファイルが見つかりません。\r\n設定画面で再登録してください。";
        case TextId::SetHotkey:
            return u"{}のホットキーを設定してください。";
        case TextId::BrowserChangeFailed:
            return u"ブラウザ変更に失敗しました。";
        case TextId::BrowserStartFailed:
            return u"ブラウザ起動に失敗しました。";
        // Ends with a line break so that whatever is appended starts on its own line; the tests
        // append the path of the settings file this way. The next three config messages and
        // OpenFailed end the same way, and trimming them would run the two parts together.
        case TextId::ConfigWriteFailed:
            return u"設定ファイルに書き込めませんでした。\r\n";
        case TextId::ConfigUnreadable:
            return u"設定ファイルを読み込めなかったため、終了するまで設定ファイルには書き込みません"
                   u"。\r\n";
        case TextId::ConfigReadOnly:
            return u"設定ファイルが読み取り専用のため、終了するまで設定ファイルには書き込みません。"
                   u"\r\n";
        case TextId::ConfigWriteFailedAtSessionEnd:
            return u"Windowsの終了時に設定ファイルに書き込めませんでした。\r\n";
        case TextId::SavingSettings:
            return u"設定を保存しています。";
        case TextId::WindowCannotOpen:
            return u"ウィンドウを開けませんでした。";
        case TextId::WindowCreationFailed:
            return u"ウィンドウを作成できなかったため、クイルメアを起動できません。";
        // The percent signs around the place belong to the text, so the value is the bare variable
        // name: PATH reads as %PATH%. A value that brought its own signs would show them twice.
        case TextId::EdgeUrlRefused:
            return u"このURLはMicrosoft "
                   u"Edgeに渡せませんでした。\r\nURLの中の「%{}%"
                   u"」が環境変数の値に置き換えられてしまうためです。";
        case TextId::CopyKeysRefused:
            return u"ブラウザにキーを送れなかったため、URLをコピーできませんでした。\r\n"
                   u"ブラウザが管理者として実行されている場合は、URLを手動でコピーしてから"
                   u"アイコンをクリックしてください。";
        case TextId::SettingsTitle:
            return u"クイルメアの設定";
        case TextId::RegisteredBrowsers:
            return u"登録ブラウザ";
        case TextId::Register:
            return u"登録";
        case TextId::Delete:
            return u"削除";
        case TextId::Change:
            return u"変更";
        case TextId::NameLabel:
            return u"名前:";
        case TextId::ExeLabel:
            return u"実行ファイル:";
        case TextId::HotkeyLabel:
            return u"ホットキー:";
        case TextId::ProfileLabel:
            return u"プロファイル:";
        case TextId::ArgumentsLabel:
            return u"起動引数:";
        case TextId::PrivateWindowLabel:
            return u"プライベート";
        // This and the next two are pieces, not whole texts. With two options A and B between them
        // they read " (A・B)"; the leading space here is what separates the bracket from the text
        // in front of it.
        case TextId::CaptionOptionsOpen:
            return u" (";
        case TextId::CaptionOptionsSeparator:
            return u"・";
        case TextId::CaptionOptionsClose:
            return u")";
        case TextId::Add:
            return u"追加登録";
        case TextId::NoHotKeyGroup:
            return u"ホットキーを押さなかった時の変更先ブラウザ";
        case TextId::IconPosGroup:
            return u"ブラウザ上部のアイコンの位置";
        case TextId::IconPosRadioCaption:
            return u"ブラウザウィンドウの";
        case TextId::IconPosInside:
            return u"内部";
        case TextId::IconPosOutsideLeft:
            return u"外部左";
        case TextId::IconPosOutsideRight:
            return u"外部右";
        case TextId::ShowHelpHint:
            return u"使い方の表示";
        case TextId::CloseHint:
            return u"閉じる";
        // The question mark is half-width, while RemoveRegistrationQuestion has a full-width one.
        // A test compares the filled text with the half-width mark, so the two cannot simply be
        // made alike.
        case TextId::DeleteQuestion:
            return u"{}の登録を削除しますか?";
        // The ten seconds and the two refused keys are fixed words here. They have to change
        // together with the real time limit, and with CtrlRefused and NonConvertRefused, which
        // name the same keys again. RegisterCapturePrompt carries its thirty seconds in the same
        // way.
        case TextId::HotkeyCapturePrompt:
            return u"このダイアログを閉じてから10秒以内に設定したいキーを押してください。\r\n"
                   u"[Ctrl]キーと[無変換]キーは設定できません。";
        case TextId::CtrlRefused:
            return u"[Ctrl]キーは設定できません。";
        case TextId::NonConvertRefused:
            return u"[無変換]キーは設定できません。";
        case TextId::HotkeyNameFailed:
            return u"ホットキーを設定できませんでした。";
        case TextId::HotkeyTaken:
            return u"{}は既に登録されています。";
        case TextId::RegisterCapturePrompt:
            return u"このダイアログを閉じてから30秒以内に登録したいブラウザのウィンドウを最前面にし"
                   u"てください。";
        case TextId::BrowserAlreadyRegistered:
            return u"このブラウザはすでに登録されています。";
        case TextId::FindBrowsers:
            return u"インストール済みから選ぶ";
        case TextId::FindBrowsersHint:
            return u"このパソコンにインストールされているブラウザとそのプロファイルの一覧から選んで"
                   u"登録します。";
        case TextId::PickerTitle:
            return u"インストールされているブラウザ";
        // Names the button by its caption in square brackets, so it must keep matching
        // PickerRegister, which is 登録.
        case TextId::PickerPrompt:
            return u"登録したいブラウザを選んで[登録]をクリックしてください("
                   u"ダブルクリックでも登録できます)。";
        case TextId::PickerRegister:
            return u"登録";
        case TextId::PickerClose:
            return u"閉じる";
        case TextId::PrivateWindow:
            return u"プライベートウィンドウ";
        case TextId::NoInstalledBrowsers:
            return u"インストールされているブラウザが見つかりませんでした。";
        // The limit of 64 is written into the wording here and in SlotBoundReached, not filled in.
        // If the limit changes, both texts need editing by hand, and so do their English
        // counterparts if they name it.
        case TextId::NoSlotForPickedBrowser:
            return u"ブラウザはこれ以上追加できません(最大64個)"
                   u"。\r\n不要なブラウザを削除してから登録してください。";
        case TextId::SlotBoundReached:
            return u"ブラウザはこれ以上追加できません(最大64個)。";
        case TextId::MenuStartup:
            return u"スタートアップに登録(&U)";
        case TextId::MenuShowBrowsers:
            return u"登録されたブラウザ一覧表示(&B)";
        case TextId::MenuClearOnSwitch:
            return u"ブラウザを変更したらコピーしたURLをクリップボードから消す(&D)";
        case TextId::MenuClearClipboard:
            return u"コピーされたURLをクリップボードから消す(&U)";
        case TextId::MenuSettings:
            return u"設定画面表示(&S)";
        case TextId::MenuCloseMenu:
            return u"このメニューを閉じる(&C)";
        case TextId::MenuHelp:
            return u"使い方(&H)";
        case TextId::MenuVersion:
            return u"バージョン情報(&V)";
        case TextId::MenuExit:
            return u"終了(&E)";
        case TextId::StartupRegistered:
            return u"スタートアップに登録しました。";
        case TextId::StartupRegisterFailed:
            return u"スタートアップに登録できませんでした。";
        case TextId::StartupRemoved:
            return u"スタートアップから削除しました。";
        case TextId::StartupRemoveFailed:
            return u"スタートアップから削除できませんでした。";
        // A file name rather than a sentence. The English table answers ReadMe-en.txt for the same
        // id, so choosing the language also chooses the file; translating this value would point
        // to a file of another name.
        case TextId::ReadMe:
            return u"ReadMe.txt";
        case TextId::OpenFailed:
            return u"開けませんでした。\r\n";
        case TextId::AboutTitle:
            return u"クイルメアのバージョン情報";
        case TextId::CheckingVersion:
            return u"最新バージョンチェック中...";
        case TextId::CannotConnect:
            return u"作者のサイトに接続できません。";
        case TextId::LatestVersion:
            return u"最新バージョンです。";
        case TextId::NotLatestVersion:
            return u"最新バージョンではありません。";
        case TextId::DownloadLatest:
            return u"最新バージョンを\r\nダウンロード";
        case TextId::CloseList:
            return u"この一覧を閉じる";
        // HintOpen and HintShowIn are the two lines of one sentence, and Japanese puts the value
        // first in both: "example.com"を, then Firefoxで表示. The quotation marks around the site are
        // not part of this text; they are already there in the first line that HintFirstLine
        // returns.
        case TextId::HintOpen:
            return u"{}を";
        case TextId::HintShowIn:
            return u"{}で表示";
        // Shown in place of a file name: the tests expect GetBrowserDisplayName to give this for a
        // path ending in iexplore.exe.
        case TextId::InternetExplorerName:
            return u"インターネットエクスプローラ";
        // The \" is only the escape for one plain quotation mark inside the literal. The listed
        // characters tell the user what to take out, so the list must stay in step with the check
        // that leads to this message.
        case TextId::BatchFileArgumentsRefused:
            return u"このブラウザはバッチファイルのため、起動しませんでした。\r\n"
                   u"起動オプションかURLに、コマンドプロンプトがそのままでは渡せない文字"
                   u"（\"、!、%、制御文字）が含まれています。";
        // 32,767 characters is the longest command line that Windows CreateProcess takes, counting
        // the terminating null.
        case TextId::CommandLineTooLong:
            return u"起動オプションとURLが長すぎるため、ブラウザを起動しませんでした。\r\n"
                   u"Windowsのコマンドラインの長さの上限（32,767文字）を超えています。";
        case TextId::ElevatedDropsBlocked:
            return u"クイルメアは管理者として実行されています。管理者として実行していないブラウザー"
                   u"からは、"
                   u"リンクをアイコンにドロップできません。\r\nドロップを使うには、管理者としてでは"
                   u"なく"
                   u"クイルメアを起動してください。";
        case TextId::SlotHoldsProgramItself:
            return u"{}にはクイルメア自身が登録されています。クイルメアはリンクをブラウザに渡します"
                   u"が、自分では開きません。\r\n設定画面で代わりのブラウザを登録してください。";
        // The two quoted beginnings are prefixes, so 「http」 covers https addresses as well. The
        // refused link goes on a line of its own at the end, where a long address does not break
        // up the sentence.
        case TextId::LinkRefused:
            return u"このリンクは開きませんでした。クイルメアが開くのは「http」か「file:」で始まる"
                   u"アドレスだけです。\r\n{}";
        // Tells the user that the link is on the clipboard, and so does LinkStartFailed. Both are
        // true only once the link has been put there; LinkNotKept is the wording for when that
        // failed too.
        case TextId::LinkNoBrowser:
            return u"クイルメアにブラウザが登録されていないため、このリンクは開きませんでした。\r\n"
                   u"リンクはクリップボードにあります：\r\n{}";
        case TextId::LinkStartFailed:
            return u"ブラウザを起動できなかったため、このリンクは開きませんでした。\r\n"
                   u"リンクはクリップボードにあります：\r\n{}";
        case TextId::LinkNotKept:
            return u"このリンクは開けず、クリップボードにも入れられませんでした：\r\n{}";
        // The value is a count already turned into text, followed by the counter 件: 3 gives
        // このあとに待っているリンク：3件.
        case TextId::LinksWaiting:
            return u"このあとに待っているリンク：{}件";
        case TextId::MenuBrowserForLinks:
            return u"ほかのアプリのリンクをクイルメアで開く(&L)";
        case TextId::BrowserForLinksButton:
            return u"リンクを開くブラウザにする";
        case TextId::BrowserForLinksHint:
            return u"メールやチャットなど、ほかのアプリでクリックしたリンクをクイルメアが受け取り、"
                   u"ホットキーまたは一覧で選んだブラウザで開きます。もう一度クリックすると登録を"
                   u"削除できます。";
        case TextId::BrowserDescription:
            return u"クリックしたリンクを、ホットキーまたは一覧で選んだブラウザで開きます。";
        // Two wordings of one success, chosen by the page that opens next. This one speaks of the
        // program's own page in the default apps settings; the one after it speaks of the general
        // page, where the user still has to find the program, and describes the Windows 11 way
        // separately.
        case TextId::RegisteredChooseInApplicationPage:
            return u"クイルメアをブラウザとしてWindowsに登録しました。\r\n"
                   u"このあと開く「既定のアプリ」のクイルメアのページで、いちばん上の「既定値に設定"
                   u"」をクリックしてください。";
        case TextId::RegisteredChooseInDefaultApps:
            return u"クイルメアをブラウザとしてWindowsに登録しました。\r\n"
                   u"このあと開く「既定のアプリ」で、「Webブラウザー」の下のブラウザーをクリックし"
                   u"、"
                   u"一覧からクイルメアを選んでください（Windows 11ではアプリの一覧でクイルメアを"
                   u"クリックし、「既定値に設定」をクリックします）。";
        case TextId::RegisterAsBrowserFailed:
            return u"クイルメアをブラウザとして登録できませんでした。\r\nレジストリに書き込めません"
                   u"でした。";
        case TextId::RemoveRegistrationQuestion:
            return u"クイルメアはリンクを開くブラウザとしてWindowsに登録されています。\r\n"
                   u"クイルメアがレジストリに書き込んだ登録を削除しますか？";
        case TextId::RegistrationRemoved:
            return u"ブラウザとしての登録を削除しました。\r\n"
                   u"リンクを開くブラウザは「既定のアプリ」で選び直してください。";
        case TextId::RemoveRegistrationFailed:
            return u"ブラウザとしての登録の一部を削除できませんでした。";
        case TextId::RegistrationCorrectionFailed:
            return u"クイルメアの場所が変わりましたが、ブラウザとしての登録を新しい場所に直せません"
                   u"でした。\r\n"
                   u"メニューから登録を削除して、もう一度登録してください。";
        // Like LinkRefusedByElevated and LinkTooLong, this promises that the address is on the
        // clipboard, so the copy has to succeed first. LinkNotOnClipboard is the one that shows
        // the address itself, because the user has no other way to get at it.
        case TextId::LinkNotTaken:
            return u"起動中のクイルメアにリンクを渡せませんでした。時間内に応答がありません。"
                   u"\r\nアドレスはクリップボードにあります。ブラウザに貼り付けてください。";
        case TextId::LinkRefusedByElevated:
            return u"クイルメアは管理者として実行されているため、管理者として実行していない"
                   u"プログラムからのリンクを受け取りません。\r\nアドレスはクリップボードに"
                   u"あります。ブラウザに貼り付けてください。";
        case TextId::LinkTooLong:
            return u"リンクを開きませんでした。アドレスがブラウザに渡せる長さを超えています。"
                   u"\r\nアドレスはクリップボードにあります。";
        case TextId::LinkNotOnClipboard:
            return u"リンクを開くことも、クリップボードに置くこともできませんでした。"
                   u"アドレス：\r\n{}";
        // The spaces around the place are part of the text and set the site off from the Japanese
        // words next to it. ListRemembersNothing has no place, as it is for links that have no
        // site to name.
        case TextId::ListRemembers:
            return u"Shift＋選択：{} をいつもそのブラウザで開く";
        case TextId::ListRemembersNothing:
            return u"Shift＋選択：このリンクには覚えるサイトがありません";
        case TextId::RememberNoSite:
            return u"リンクは開きましたが、アドレスにサイトがないため、ブラウザを覚えられません"
                   u"でした。";
        // The limit of 256 rules is written out here and again in RulesFull, so the two must be
        // changed together.
        case TextId::RememberRulesFull:
            return u"リンクは開きましたが、ルールは256件までのため、ブラウザを覚えられませんでし"
                   u"た。\r\n不要なルールを削除してください。";
        case TextId::MenuRemoveTracking:
            return u"リンクから追跡用のパラメータを取り除く(&T)";
        // The access key is split over two literals, "(&" and "G)". They join to (&G), so nothing
        // may be put between them.
        case TextId::MenuOpenRedirectTargets:
            return u"リダイレクトリンクの転送先を直接開く（組織によるリンクの確認を通りません）(&"
                   u"G)";
        case TextId::MenuLinkRules:
            return u"リンクの規則(&R)...";
        case TextId::LinkRulesButton:
            return u"リンクの規則...";
        case TextId::LinkRulesButtonHint:
            return u"サイトごと、リンク元のプログラムごとに開くブラウザを決めます。";
        case TextId::RulesTitle:
            return u"クイルメア - リンクの規則";
        // The label states the rule that gives the order its meaning: the first match from the top
        // wins. That is why moving a rule up or down can change which browser opens. The Rules
        // texts with an ampersand all use different letters (R, A, E, D, U, W, L, S, G, B, V, C,
        // T, M), so a new one needs a letter outside these to stay unique.
        case TextId::RulesListLabel:
            return u"規則(&R)（上から順に、最初に合ったものが使われます）：";
        case TextId::RulesPatternHeading:
            return u"サイト";
        case TextId::RulesProgramHeading:
            return u"リンク元のプログラム";
        case TextId::RulesBrowserHeading:
            return u"ブラウザ";
        case TextId::RulesAdd:
            return u"追加(&A)";
        case TextId::RulesEdit:
            return u"編集(&E)";
        case TextId::RulesDelete:
            return u"削除(&D)";
        case TextId::RulesMoveUp:
            return u"上へ(&U)";
        case TextId::RulesMoveDown:
            return u"下へ(&W)";
        case TextId::RulesClose:
            return u"閉じる(&L)";
        case TextId::RulesEditorAdding:
            return u"新しい規則";
        case TextId::RulesEditorEditing:
            return u"規則の編集";
        case TextId::RulesPatternLabel:
            return u"サイト(&S)：";
        case TextId::RulesProgramLabel:
            return u"プログラム(&G)：";
        case TextId::RulesBrowserLabel:
            return u"ブラウザ(&B)：";
        case TextId::RulesSave:
            return u"保存(&V)";
        case TextId::RulesCancel:
            return u"キャンセル(&C)";
        case TextId::RulesTestAddressLabel:
            return u"アドレスで試す(&T)：";
        case TextId::RulesTestProgramLabel:
            return u"リンク元(&M)：";
        case TextId::RulesAnyProgram:
            return u"すべてのプログラム";
        case TextId::RulesBrowserGone:
            return u"（登録されていないブラウザ）";
        case TextId::RulesDamaged:
            return u"（読めない規則：Config.iniのまま残します）";
        case TextId::RulesBadPattern:
            return u"「{}」はサイトとして読めません。example.com、*.example.com、intranet "
                   u"のようなホスト名を、必要なら example.com/docs "
                   u"のようにパスを付けて書いてください。";
        // Tells the user to leave the field empty for all programs, so an empty field must count
        // as valid and not lead to this message.
        case TextId::RulesBadProgram:
            return u"「{}」はプログラムのファイル名ではありません。outlook.exe "
                   u"のように書くか、すべてのプログラムなら空欄にしてください。";
        case TextId::RulesChooseBrowser:
            return u"規則で開くブラウザを選んでください。";
        case TextId::RulesNoBrowser:
            return u"先にブラウザを登録してください。規則は登録されたブラウザで開きます。";
        case TextId::RulesFull:
            return u"規則はこれ以上追加できません（最大256個）。";
        case TextId::RulesDamagedNotEditable:
            return u"この規則はConfig."
                   u"iniから読めなかったため、ファイルのまま残しています。移動と削除はできますが、"
                   u"編集はできません。";
        case TextId::RulesTestWinner:
            return u"{}で開きます";
        // Only the browser of the icon is filled in, since without a matching rule the link goes
        // to the list: Firefox gives 合う規則なし：リンクは一覧、アイコンはFirefox.
        case TextId::RulesTestNoRule:
            return u"合う規則なし：リンクは一覧、アイコンは{}";
        case TextId::RulesTestOneBrowser:
            return u"合う規則なし：{}で開きます";
        case TextId::RulesTestNotAnAddress:
            return u"ホスト名のあるアドレスではないため、規則は使われません。";
        // Count is not a text but the end mark that the tests loop up to. It needs a case all the
        // same, because the switch check asks for one for every enumerator.
        case TextId::Count:
            break;
    }
    return nullptr;
}

}  // namespace

// The null check is needed because building a view from a null pointer is undefined. The view
// points into a literal, so it stays valid for the whole run and can be kept without a copy. Its
// length is measured up to the terminating null, so a null character inside a text would cut it
// short.
std::u16string_view Japanese(TextId id) {
    const char16_t* text = JapaneseOrNull(id);
    return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace quillmere::texts
