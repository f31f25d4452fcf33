#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "icon_and_list.h"
#include "whole_road.h"

namespace quillmere::testing {

// Quillmere with browsers A, B (the no-hotkey browser) and C in slots 0, 1, 2 (F1, F2, F3);
// A is in front with the icon 280 pixels left of its right edge, the pointer rests inside A.
class IconRoad : public ::testing::Test {
  protected:
    explicit IconRoad(WholeRoadOptions options = {}) : road_(std::move(options)) {}

    // Before Quillmere starts, the clipboard holds no address. Wine hands a new clipboard to the
    // other processes a moment late, so a URL a test before this one left there could otherwise
    // still be what the program reads when the pointer comes.
    struct ClipboardAtStart {
        ClipboardAtStart() { WriteClipboardText(kNoAddress); }
    };
    static constexpr wchar_t kNoAddress[] = L"HTTPS://EXAMPLE.COM/ in capitals is no address";

    void SetUp() override {
        ASSERT_TRUE(road_.Open());
        windows_.emplace(road_.Run().Exe().Id());
        const auto a = WindowRect(road_.WindowA());
        ASSERT_TRUE(a.has_value());
        iconLeft_ = a->right - 280;
        // 5 pixels below the top at 96 DPI, scaled (the README's pictures run at 150 and 200 %).
        iconTop_ = a->top + PixelsAtDpi(5, static_cast<std::int32_t>(::GetDpiForSystem()));
        ASSERT_TRUE(windows_->WaitForIconAt(iconLeft_, iconTop_, std::chrono::seconds(15)));
        ASSERT_TRUE(XMovePointer(POINT{a->left + 250, a->top + 250}));
    }

    // The pointer comes to rest on the program's icon, settling there as a hand does. Under Wine
    // the X server's shape of a colour-keyed window lags its painting for a moment after each
    // tick raises it, and a pointer that arrives in that moment is seen by the browser below.
    void PointAtTheIcon() {
        const auto centre = windows_->IconCentre();
        ASSERT_TRUE(centre.has_value());
        ASSERT_TRUE(XGlidePointer(*centre, 6));
        for (const LONG dx : {1, 0, 1, 0}) {
            ASSERT_TRUE(XMovePointer(POINT{centre->x + dx, centre->y}));
        }
    }

    static bool PutOnTheClipboard(std::wstring_view text) {
        return ShareClipboardText(std::wstring(text));
    }

    // With the page on the clipboard, pointing at the icon opens the list.
    void OpenTheListByPointing() {
        ASSERT_TRUE(PutOnTheClipboard(WholeRoad::kPage));
        ASSERT_TRUE(windows_->PointAtTheIconUntilTheListOpens())
            << "the list did not open; the hint says " << WideToUtf8(windows_->HintText());
    }

    // Points at the icon until its hint says what `matches` wants, leaving and coming back when
    // Wine's lags swallowed the pointer's arrival.
    bool PointUntilTheHint(const std::function<bool(const std::wstring&)>& matches) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            PointAtTheIcon();
            if (windows_->WaitForHint(matches, std::chrono::seconds(3))) return true;
            if (!XGlidePointer(POINT{iconLeft_ - 150, iconTop_ + 250}, 6)) return false;
            WaitUntil([&] { return !windows_->HintShown(); }, std::chrono::seconds(3));
        }
        return false;
    }

    void ClickRow(int row) {
        const auto centre = windows_->ListRowCentre(row);
        ASSERT_TRUE(centre.has_value());
        ASSERT_TRUE(XGlidePointer(*centre, 6));
        ASSERT_TRUE(XLeftClickAt(*centre));
    }

    bool StartedWith(int slot, const std::wstring& address) {
        if (!road_.WaitForLaunches(slot, 1, std::chrono::seconds(15))) return false;
        const std::vector<LaunchRecord> launches = road_.Launches(slot);
        return launches.size() == 1 && launches[0].argc == 2 && launches[0].args[1] == address;
    }

    ClipboardAtStart clipboardAtStart_;  // set before the road starts Quillmere
    WholeRoad road_;
    std::optional<IconAndList> windows_;
    LONG iconLeft_ = 0;
    LONG iconTop_ = 0;
};

}  // namespace quillmere::testing
