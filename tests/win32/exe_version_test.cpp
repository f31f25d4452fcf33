#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillmere_version.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

// The version is written once, in the CMake project; the exe's version resource, which
// Explorer's properties show, says it as the About window's caption does.
TEST(ExeVersion, TheVersionResourceSaysTheProjectVersion) {
    const std::wstring exe = (BinFolder() / L"Quillmere.exe").wstring();
    const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(::GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), QUILLMERE_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), QUILLMERE_VERSION_MINOR);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);

    wchar_t* product = nullptr;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\StringFileInfo\\041104b0\\ProductVersion",
                                 reinterpret_cast<void**>(&product), &length));
    EXPECT_EQ(std::wstring(product), L"" QUILLMERE_VERSION_TEXT);
}

}  // namespace
}  // namespace quillmere::testing
