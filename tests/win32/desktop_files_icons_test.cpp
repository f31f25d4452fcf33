/*
 * Drives Win32Desktop against the real file system, registry, icons, windows and screen, and
 * checks results by reading them back, often through a second, independent route. The file tests
 * work inside a TemporaryFolder and mostly end by listing it, because a leftover temporary file is
 * as much a failure as wrong contents. HoldFile and the helper process stand in for other programs
 * that keep a file open, the first for as long as its handle lives, the second for a set time. The
 * icon tests need a window that belongs to another thread, which IconWindowThread provides and
 * tears down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "driver.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

TEST(Win32DesktopFiles, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const std::u16string ini = folder.Native(L"Config.ini");
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "first"));
    // The explicit length of 8 matters: built from the literal alone, the string would end at the
    // first zero byte, after FF FE and the bracket. With it, the test also shows that zero bytes
    // survive the write and the read back.
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, std::string("\xFF\xFE[\0B\0]\0", 8)));
    EXPECT_EQ(desktop.ReadFileBytes(ini), std::string("\xFF\xFE[\0B\0]\0", 8));
    EXPECT_EQ(desktop.ListFiles(folder.Native()), std::vector<std::u16string>{u"Config.ini"});
}

TEST(Win32DesktopFiles, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    // The write does not make the parent folder itself; a caller has to call CreateDirectories
    // first.
    EXPECT_FALSE(desktop.WriteFileAtomically(folder.Native(L"missing\\Config.ini"), "x"));
    EXPECT_FALSE(desktop.DirectoryExists(folder.Native(L"missing")));
    ASSERT_TRUE(desktop.CreateDirectories(folder.Native(L"a\\b\\Data")));
    EXPECT_TRUE(desktop.DirectoryExists(folder.Native(L"a\\b\\Data")));
    EXPECT_FALSE(desktop.FileExists(folder.Native(L"a\\b\\Data")));
    // A missing file gives no value at all, so a caller can tell it from a file that exists and is
    // empty.
    EXPECT_FALSE(desktop.ReadFileBytes(folder.Native(L"none.ini")).has_value());
}

// The folder walk is the program's own (no std::filesystem in the exe): the forms of path the
// program builds, a file in the way, and listings that must tell files from folders.
TEST(Win32DesktopFiles, FoldersAreMadeLevelByLevelAndListingsHoldFilesOnly) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    EXPECT_TRUE(desktop.CreateDirectories(folder.Native(L"trailing\\separator\\")));
    EXPECT_TRUE(desktop.DirectoryExists(folder.Native(L"trailing\\separator")));
    EXPECT_TRUE(desktop.CreateDirectories(folder.Native(L"mixed/separators\\Data")));
    EXPECT_TRUE(desktop.DirectoryExists(folder.Native(L"mixed\\separators\\Data")));
    EXPECT_TRUE(desktop.CreateDirectories(folder.Native(L"mixed")));  // there already

    ASSERT_TRUE(desktop.WriteFileAtomically(folder.Native(L"Config.ini"), "x"));
    // A file stands where a folder of the path is needed. The call has to fail and leave that file
    // as it was, which the next two checks confirm.
    EXPECT_FALSE(desktop.CreateDirectories(folder.Native(L"Config.ini\\Data")));
    EXPECT_TRUE(desktop.FileExists(folder.Native(L"Config.ini")));
    EXPECT_FALSE(desktop.DirectoryExists(folder.Native(L"Config.ini")));
    EXPECT_FALSE(desktop.FileExists(folder.Native(L"mixed")));

    ASSERT_TRUE(desktop.WriteFileAtomically(folder.Native(L"Hidden.lnk"), "x"));
    ASSERT_TRUE(::SetFileAttributesW(win32::ToWide(folder.Native(L"Hidden.lnk")).c_str(),
                                     FILE_ATTRIBUTE_HIDDEN));
    auto files = desktop.ListFiles(folder.Native());
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    // The folders "trailing" and "mixed" made above also lie here, so their absence from the
    // result shows that folders are left out.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::u16string>{u"Config.ini", u"Hidden.lnk"}));
    EXPECT_EQ(desktop.ListUnhiddenFiles(folder.Native()),
              std::vector<std::u16string>{u"Config.ini"});
    EXPECT_TRUE(desktop.ListFiles(folder.Native(L"missing")).empty());
    EXPECT_TRUE(desktop.ListUnhiddenFiles(folder.Native(L"missing")).empty());
}

// Another program's handle on a file, opened with the sharing it allows (0: none).
win32::UniqueFileHandle HoldFile(const std::u16string& path, DWORD share) {
    // OPEN_EXISTING means a wrong path gives an invalid handle instead of a new file, so callers
    // check IsValid before relying on the hold. The file stays held until the returned object is
    // destroyed, which is why callers keep it in a block of its own.
    return win32::UniqueFileHandle(::CreateFileW(win32::ToWide(path).c_str(),
                                                 GENERIC_READ | GENERIC_WRITE, share, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST(Win32DesktopFiles, PrefixReadTellsAMissingFileFromOneThatCannotBeRead) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const std::u16string ini = folder.Native(L"Config.ini");
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "[ToBrowser]"));
    // A folder named like a settings file: the name exists, so it must be reported as Unreadable
    // and not as Missing.
    ASSERT_TRUE(desktop.CreateDirectories(folder.Native(L"Folder.ini")));

    EXPECT_EQ(desktop.ReadFilePrefix(folder.Native(L"None.ini"), 64).status,
              FileRead::Status::Missing);
    // Windows reports a missing parent folder with a different error code than a missing file;
    // both have to come out as Missing.
    EXPECT_EQ(desktop.ReadFilePrefix(folder.Native(L"none\\Config.ini"), 64).status,
              FileRead::Status::Missing);
    EXPECT_EQ(desktop.ReadFilePrefix(folder.Native(L"Folder.ini"), 64).status,
              FileRead::Status::Unreadable);
    {
        // Sharing 0 refuses every further open while the handle lives. The block ends before the
        // reads below, which need the file free again.
        const win32::UniqueFileHandle held = HoldFile(ini, 0);
        ASSERT_TRUE(held.IsValid());
        EXPECT_EQ(desktop.ReadFilePrefix(ini, 64).status, FileRead::Status::Unreadable);
        EXPECT_FALSE(desktop.ReadFileBytes(ini).has_value());
    }
    const FileRead read = desktop.ReadFilePrefix(ini, 64);
    EXPECT_EQ(read.status, FileRead::Status::Read);
    EXPECT_EQ(read.bytes, "[ToBrowser]");
    // A limit below the file's 11 bytes cuts the result: 3 gives the first three bytes, and the
    // status of the read is still a success.
    EXPECT_EQ(desktop.ReadFilePrefix(ini, 3).bytes, "[To");
}

// 300 MB (sparse on the host): the read stops at the limit, where reading the whole file used to
// be refused outright, so the settings in its head were lost.
TEST(Win32DesktopFiles, HugeFileGivesItsPrefixOnly) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const std::u16string ini = folder.Native(L"Config.ini");
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "[ToBrowser]\r\nCount=8\r\n"));
    {
        const win32::UniqueFileHandle file = HoldFile(ini, FILE_SHARE_READ);
        ASSERT_TRUE(file.IsValid());
        LARGE_INTEGER end{};
        // 300 shifted by 20 bits is 314,572,800 bytes. Moving the pointer there and setting the
        // end of file extends the file without writing the data, and needs the write access that
        // HoldFile asks for.
        end.QuadPart = 300ll << 20;
        ASSERT_TRUE(::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(::SetEndOfFile(file.Get()));
    }
    // 4,194,304 bytes, far below the file's size, so the result must be exactly this long.
    constexpr std::size_t kLimit = 4u << 20;
    const FileRead read = desktop.ReadFilePrefix(ini, kLimit);
    ASSERT_EQ(read.status, FileRead::Status::Read);
    EXPECT_EQ(read.bytes.size(), kLimit);
    // Only the 22 bytes written at the start are compared; what the extension put after them is
    // not this test's concern.
    EXPECT_TRUE(read.bytes.starts_with("[ToBrowser]\r\nCount=8\r\n"));
}

TEST(Win32DesktopFiles, AtomicWriteUsesOneTemporaryNameSoAKilledWriteLeavesNoPile) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const std::u16string ini = folder.Native(L"Config.ini");
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "before"));
    // What a write killed after creating its temporary file leaves behind, longer than what the
    // next write puts there: the next write truncates it and renames it away.
    {
        // The block closes the stream before the next write, so that the leftover is just a file
        // on disk and not one still held open. If its 4096 bytes were not truncated, the five of
        // "after" would be followed by the rest of the z's.
        std::ofstream leftover(folder.Path() / L"Config.ini.tmp", std::ios::binary);
        leftover << std::string(4096, 'z');
    }
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "after"));
    EXPECT_EQ(desktop.ReadFileBytes(ini), "after");
    EXPECT_EQ(desktop.ListFiles(folder.Native()), std::vector<std::u16string>{u"Config.ini"});
}

TEST(Win32DesktopFiles, ReadOnlyFileIsNotReplaced) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const std::u16string ini = folder.Native(L"Config.ini");
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "the user's own"));
    const std::wstring wide = win32::ToWide(ini);
    EXPECT_FALSE(desktop.IsFileReadOnly(ini));
    ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(desktop.IsFileReadOnly(ini));
    EXPECT_FALSE(desktop.WriteFileAtomically(ini, "replaced"));
    ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(desktop.ReadFileBytes(ini), "the user's own");
    EXPECT_EQ(desktop.ListFiles(folder.Native()), std::vector<std::u16string>{u"Config.ini"});
    // The same write succeeds once the attribute is cleared, which shows that the attribute alone
    // had stopped it.
    EXPECT_TRUE(desktop.WriteFileAtomically(ini, "replaced"));
}

TEST(Win32DesktopFiles, FileHeldWithoutDeleteSharingIsNotReplaced) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const std::u16string ini = folder.Native(L"Config.ini");
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "the user's own"));
    {
        // Reading and writing are shared but deletion is not, and putting another file in this
        // one's place by a rename needs the latter. The write therefore gets as far as its
        // temporary file, which the listing below expects to be gone again.
        const win32::UniqueFileHandle held = HoldFile(ini, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(held.IsValid());
        EXPECT_FALSE(desktop.WriteFileAtomically(ini, "replaced"));
    }
    EXPECT_EQ(desktop.ReadFileBytes(ini), "the user's own");
    EXPECT_EQ(desktop.ListFiles(folder.Native()), std::vector<std::u16string>{u"Config.ini"});
}

// Another process holds the file as a virus scanner does, for `holdMs`; the save starts once the
// hold is in place.
struct HeldSaveCase {
    const char* name;
    unsigned holdMs;
    // The expected result of the write; it also decides which contents the file must have
    // afterwards.
    bool saved;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HeldSaveCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const HeldSaveCase& c, std::ostream* out) {
    *out << c.name;
}

class Win32DesktopHeldSave : public ::testing::TestWithParam<HeldSaveCase> {};

TEST_P(Win32DesktopHeldSave, RenameIsTriedAgainForAboutASecond) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const std::u16string ini = folder.Native(L"Config.ini");
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "before"));
    // Both paths are quoted because either may contain spaces. The helper gets the file and the
    // time to hold it in milliseconds.
    const std::wstring command = L"\"" + (BinFolder() / L"helpers" / L"driver.exe").wstring() +
                                 L"\" hold-file \"" + win32::ToWide(ini) + L"\" " +
                                 std::to_wstring(GetParam().holdMs);
    std::optional<Process> holder = Process::Launch(command);
    ASSERT_TRUE(holder.has_value());
    // Held once a delete-sharing open is refused.
    const auto held = [&] {
        // The probe shares everything itself, so only the holder's own sharing mode can refuse it.
        // When it does open the file, its handle closes on return and does not get in the way of
        // the helper or the save.
        win32::UniqueFileHandle probe(
            ::CreateFileW(win32::ToWide(ini).c_str(), DELETE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return !probe.IsValid() && ::GetLastError() == ERROR_SHARING_VIOLATION;
    };
    // Up to 500 rounds of 5 ms, at least 2.5 seconds if all are used. The loop ends early when the
    // helper has exited, since the hold can then no longer come.
    for (int i = 0; i < 500 && !held() && holder->IsRunning(); ++i) ::Sleep(5);
    ASSERT_TRUE(held()) << "the helper never held the file";

    EXPECT_EQ(desktop.WriteFileAtomically(ini, "after"), GetParam().saved);
    EXPECT_EQ(desktop.ReadFileBytes(ini), GetParam().saved ? "after" : "before");
    // Ends the 8000 ms hold early, so that it does not outlast the test and its folder.
    holder->Terminate();
    EXPECT_EQ(desktop.ListFiles(folder.Native()), std::vector<std::u16string>{u"Config.ini"});
}

// The holds lie on either side of the roughly one second of retries: 300 ms is over in time, 8000
// ms is not. The names become part of the test names, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Holds, Win32DesktopHeldSave,
                         ::testing::Values(HeldSaveCase{"ForAMoment", 300, true},
                                           HeldSaveCase{"LongerThanTheRetries", 8000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Win32DesktopFiles, AnsiTextOfOlderFilesDecodesInTheSystemCodePage) {
    if (::GetACP() != 932) GTEST_SKIP() << "needs the Japanese ANSI code page";
    win32::Win32Desktop desktop;
    EXPECT_EQ(desktop.DecodeAnsi("\x83\x75\x83\x89\x83\x45\x83\x55"), u"ブラウザ");
}

// Taken at 64 px, the size a slot's picture reaches at 200 %, from the file's own 64-px image.
TEST(Win32DesktopFiles, ShortNameIsMadeLongAndAPathOfNothingFails) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const std::u16string longPath = folder.Native(L"A browser with a long name.exe");
    ASSERT_TRUE(desktop.WriteFileAtomically(longPath, "MZ"));
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(::GetShortPathNameW(win32::ToWide(longPath).c_str(), shortPath, MAX_PATH), 0u);
    // On a volume without short names the call succeeds and returns the long path, which would
    // make the test pass without testing anything.
    ASSERT_NE(win32::FromWide(shortPath), longPath) << "the file system made no short name";
    const std::optional<std::u16string> made = desktop.LongPathName(win32::FromWide(shortPath));
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(win32::ToWide(*made).substr(win32::ToWide(*made).rfind(L'\\') + 1),
              L"A browser with a long name.exe");
    EXPECT_EQ(desktop.LongPathName(longPath), longPath);
    EXPECT_EQ(desktop.LongPathName(folder.Native(L"NOTHER~1.EXE")), std::nullopt);
}

TEST(Win32DesktopRegistry, BinaryValueIsWrittenAndReadOnlyAsBinaryAndWithinItsBound) {
    win32::Win32Desktop desktop;
    // The process id keeps runs going on at the same time out of each other's key; the whole key
    // is deleted at the end.
    const std::u16string key = u"Software\\QuillmereTests\\Binary" +
                               win32::FromWide(std::to_wstring(::GetCurrentProcessId()));
    const std::string record("\x03\0\0\0\x01\x02\x03\x04\x05\x06\x07\x08", 12);
    ASSERT_TRUE(desktop.WriteUserRegistryBinary(key, u"shortcut.lnk", record));
    // Registry value names ignore case, so the upper-case name finds the same value. The last
    // argument is the largest size accepted: the 12 bytes fit in 64, while with 11 the answer is
    // nothing, not a shortened record.
    EXPECT_EQ(desktop.RegistryBinary(RegistryRoot::CurrentUser, key, u"SHORTCUT.LNK", 64), record);
    EXPECT_EQ(desktop.RegistryBinary(RegistryRoot::CurrentUser, key, u"shortcut.lnk", 11),
              std::nullopt);  // longer than asked for
    EXPECT_EQ(desktop.RegistryBinary(RegistryRoot::CurrentUser, key, u"other.lnk", 64),
              std::nullopt);
    ::RegSetKeyValueW(HKEY_CURRENT_USER, win32::ToWide(key).c_str(), L"text", REG_SZ, L"03",
                      3 * sizeof(wchar_t));
    // The string takes 6 bytes and is well within the bound, so its type alone is the reason for
    // the refusal.
    EXPECT_EQ(desktop.RegistryBinary(RegistryRoot::CurrentUser, key, u"text", 64), std::nullopt);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, win32::ToWide(key).c_str());
}

TEST(Win32DesktopIcons, ProgramIconIsReadAt64PixelsWithItsAlpha) {
    win32::Win32Desktop desktop;
    const IconHandle icon = desktop.ExtractExecutableIcon(ToU16(BinFolder() / L"Quillmere.exe"), 0);
    ASSERT_NE(icon, 0u);
    const auto image = desktop.ReadIconImage(icon);
    // The pixels were copied out by ReadIconImage, so the icon can go now, before an assertion
    // could leave the test and leak it.
    desktop.DestroyIcon(icon);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 64);
    ASSERT_EQ(image->height, 64);
    // Pixels lie row by row, so row 32, column 32 is index 2080. Each is one 32-bit value with
    // alpha in the top byte, then red, green and blue.
    const std::uint32_t centre = image->bgra[32 * 64 + 32];
    EXPECT_EQ(centre >> 24, 0xFFu);           // opaque
    EXPECT_GT((centre >> 16) & 0xFF, 0xC0u);  // red
    EXPECT_LT(centre & 0xFF, 0x40u);          // hardly blue
    EXPECT_EQ(image->bgra[0] >> 24, 0u);      // the rounded corner is transparent
    EXPECT_NE(image->transparentMask[0], 0);
}

TEST(Win32DesktopIcons, FileWithoutIconsGivesNoIcon) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    ASSERT_TRUE(desktop.WriteFileAtomically(folder.Native(L"plain.txt"), "no icons"));
    EXPECT_EQ(desktop.ExtractExecutableIcon(folder.Native(L"plain.txt"), 0), 0u);
    EXPECT_EQ(desktop.ExtractExecutableIcon(folder.Native(L"missing.exe"), 0), 0u);
}

// A window on its own thread, as a browser's window is to this program. Wine does not carry
// WM_GETICON between processes, so the other side lives in this process, on another thread.
class IconWindowThread {
  public:
    enum class Behaviour { AnswersSmallIconOnly, StopsAnswering };

    // Returns once the window exists or 20 seconds have passed. Both events must be created before
    // the thread starts, as Run uses them.
    explicit IconWindowThread(Behaviour behaviour) : behaviour_(behaviour) {
        ready_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        quit_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this] { Run(); });
        ::WaitForSingleObject(ready_, 20000);
    }
    IconWindowThread(const IconWindowThread&) = delete;
    IconWindowThread& operator=(const IconWindowThread&) = delete;
    // The two behaviours wait on different things: the event wakes the silent thread, WM_QUIT ends
    // the message loop of the other. The join comes before the handles are closed because the
    // thread may still be waiting on quit_.
    ~IconWindowThread() {
        ::SetEvent(quit_);
        if (threadId_) ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        ::CloseHandle(ready_);
        ::CloseHandle(quit_);
    }
    WindowHandle Handle() const { return win32::FromHwnd(window_); }

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_GETICON) {
            const auto icon = reinterpret_cast<HICON>(::GetPropW(hwnd, L"SmallIcon"));
            // Asked for the big icon it has none; both small kinds, ICON_SMALL and ICON_SMALL2,
            // get the stored one.
            return wParam == ICON_BIG ? 0 : reinterpret_cast<LRESULT>(icon);
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // Creates and destroys the window on this thread, because Windows delivers a window's messages
    // to the thread that created it and lets only that thread destroy it. ready_ is set last,
    // after threadId_, window_ and the icon property are in place, so the constructor's wait also
    // makes them ready for the other thread to read.
    void Run() {
        threadId_ = ::GetCurrentThreadId();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &IconWindowThread::Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuillmereTestIconWindow";
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"icon window", WS_OVERLAPPED, 0,
                                    0, 50, 50, nullptr, nullptr, windowClass.hInstance, nullptr);
        ::SetPropW(window_, L"SmallIcon", ::LoadIconW(nullptr, IDI_APPLICATION));
        ::SetEvent(ready_);
        if (behaviour_ == Behaviour::StopsAnswering) {
            ::WaitForSingleObject(quit_, 60000);  // a busy browser: no messages handled
        } else {
            // GetMessageW gives 0 for WM_QUIT and -1 for an error; the comparison with 0 ends the
            // loop on both.
            MSG message{};
            while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
        }
        ::DestroyWindow(window_);
    }

    Behaviour behaviour_;
    HANDLE ready_ = nullptr;
    HANDLE quit_ = nullptr;
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
    std::thread thread_;
};

TEST(Win32DesktopIcons, WindowAnsweringOnlyTheSmallIconStillYieldsOne) {
    win32::Win32Desktop desktop;
    IconWindowThread window(IconWindowThread::Behaviour::AnswersSmallIconOnly);
    // A window without a big icon gives 0 here: GetWindowIcon does not try another size, so that
    // is left to its caller.
    EXPECT_EQ(desktop.GetWindowIcon(window.Handle(), IconSize::Big, 1000), 0u);
    const IconHandle small = desktop.GetWindowIcon(window.Handle(), IconSize::Small2, 1000);
    ASSERT_NE(small, 0u);
    EXPECT_TRUE(desktop.ReadIconImage(small).has_value());
}

TEST(Win32DesktopIcons, WindowThatStopsAnsweringDoesNotHoldTheCaller) {
    win32::Win32Desktop desktop;
    IconWindowThread window(IconWindowThread::Behaviour::StopsAnswering);
    const ULONGLONG before = ::GetTickCount64();
    // The timeout of 300 ms has to end the wait, and running out of time reads the same as having
    // no icon.
    EXPECT_EQ(desktop.GetWindowIcon(window.Handle(), IconSize::Big, 300), 0u);
    // Generous: the window stays silent for a minute, so only an unbounded wait comes near it.
    EXPECT_LT(::GetTickCount64() - before, 15000u);
}

TEST(Win32DesktopScreen, MonitorsWorkAreasAndTextWidths) {
    win32::Win32Desktop desktop;
    const auto monitors = desktop.Monitors();
    ASSERT_FALSE(monitors.empty());
    // A point far outside any usual screen still has a nearest monitor, so the area must not be
    // empty.
    const Rect work = desktop.WorkAreaNearest(Point{-100000, -100000});
    EXPECT_FALSE(work.IsEmpty());
    EXPECT_EQ(desktop.WorkAreaNearest(monitors[0].bounds), monitors[0].workArea);

    FontSpec font;
    const std::int32_t shortWidth = desktop.MeasureTextWidth(font, u"ブラウザ");
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(desktop.MeasureTextWidth(font, u"ブラウザ1 ブラウザ2"), shortWidth);
    font.dpi = 192;
    // Measured at 192 dpi the same text must be more than one and a half times as wide. Exact
    // doubling is not asked for, since glyph widths are rounded; a width of 41, for example, gives
    // a bound of 61.
    EXPECT_GT(desktop.MeasureTextWidth(font, u"ブラウザ"), shortWidth * 3 / 2);
}

}  // namespace
}  // namespace quillmere::testing
