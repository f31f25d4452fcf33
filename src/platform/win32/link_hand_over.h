#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/texts.h"
#include "platform/win32/scoped_win.h"

namespace quillmere::win32 {

// Where the handing process looks for a running Quillmere, and how long it waits on it.
struct LinkRoad {
    std::wstring pipeName;
    std::wstring instanceMutex;
    // A starting Quillmere holds its mutex a moment before its pipe exists.
    DWORD reachMs = 3000;
    // A busy pipe serves the links that came before this one first: a burst of them clicked
    // at once, each waiting for the window thread that starts the one before.
    DWORD queueMs = 10000;
    // From the message's write to the answer that the address was taken.
    DWORD answerMs = 1000;
    // CreateFileW, or a stand-in in a test: Wine lets any process of the user into the pipe,
    // where Windows refuses one of lower integrity than the pipe's label.
    using OpenFile = HANDLE(WINAPI*)(LPCWSTR name, DWORD access, DWORD share,
                                     LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                     HANDLE model);
    OpenFile open = &::CreateFileW;
};

enum class HandOverEnd {
    Taken,       // the running Quillmere has the address
    NotRunning,  // this process holds the mutex now: it is the program, and opens the address
    NotTaken,    // no answer in time, or no pipe to reach
    Refused,     // the pipe let this process in not at all: the running one is elevated
};

struct HandOver {
    HandOverEnd end = HandOverEnd::NotTaken;
    UniqueHandle instance;  // NotRunning: the single-instance mutex, held
};

// Hands `address` to the Quillmere of this user and session. Calls kernel32 and advapi32
// only, apart from AllowSetForegroundWindow: the running program may have to come to the front.
HandOver HandOverLink(std::u16string_view address, const LinkRoad& road);

// The message box, or a stand-in in a test.
using ShowBox = int(WINAPI*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags);

// What a link that nothing opens comes to: its address on the clipboard and the user told why,
// in the user's language, in one box; the address in the box itself when the clipboard cannot
// be written.
void LeaveLinkOnClipboard(const std::u16string& address, TextId why, ShowBox show = &::MessageBoxW);

}  // namespace quillmere::win32
