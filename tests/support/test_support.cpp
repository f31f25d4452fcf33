#include "test_support.h"

#include <atomic>
#include <system_error>

#include "platform/win32/wide.h"

namespace quillmere::testing {

std::filesystem::path BinFolder() {
    wchar_t buffer[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return std::filesystem::path(buffer).parent_path().parent_path();
}

std::filesystem::path FakeBrowserPath() {
    return BinFolder() / L"helpers" / L"fakebrowser.exe";
}

TemporaryFolder::TemporaryFolder() {
    // Wine reuses small process ids, and a folder whose program was still running could not be
    // removed by an earlier run: only a folder this object creates itself is taken.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    do {
        path_ = base / (L"quillmere-win32-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                        std::to_wstring(counter.fetch_add(1)));
    } while (!std::filesystem::create_directory(path_));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::u16string TemporaryFolder::Native(const std::wstring& name) const {
    return ToU16(name.empty() ? path_ : path_ / name);
}

std::u16string ToU16(const std::wstring& text) {
    return win32::FromWide(text);
}

std::u16string ToU16(const std::filesystem::path& path) {
    return ToU16(path.wstring());
}

bool RunningUnderWine() {
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

}  // namespace quillmere::testing
