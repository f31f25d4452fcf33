#pragma once

#include <cstdint>
#include <string>

namespace quillmere::config {

// Sections and keys of Config.ini.
inline constexpr char16_t kFileName[] = u"Config.ini";
inline constexpr char16_t kDataFolder[] = u"Data";

inline constexpr char16_t kToBrowser[] = u"ToBrowser";
inline constexpr char16_t kCount[] = u"Count";
inline constexpr char16_t kExeName[] = u"ExeName";
inline constexpr char16_t kBrowserName[] = u"BrowserName";
inline constexpr char16_t kHotKey[] = u"HotKey";
inline constexpr char16_t kValue[] = u"Value";
inline constexpr char16_t kName[] = u"Name";
inline constexpr char16_t kIconPosMode[] = u"IconPosMode";
inline constexpr char16_t kIconFormRightMargin[] = u"IconFormRightMargin";
inline constexpr char16_t kNoHotKeyBrowser[] = u"NoHotKeyBrowser";
inline constexpr char16_t kId[] = u"ID";
inline constexpr char16_t kIsDeleteUrl[] = u"IsDeleteURL";
// A slot's launch options, in its ToBrowser<N> section; older versions ignore them.
inline constexpr char16_t kProfile[] = u"Profile";
inline constexpr char16_t kPrivateWindow[] = u"PrivateWindow";  // 1 or 0
inline constexpr char16_t kArguments[] = u"Arguments";

inline constexpr std::int32_t kDefaultCount = 6;
inline constexpr std::int32_t kDefaultIconPosMode = 0;
inline constexpr std::int32_t kDefaultRightMargin = 280;
inline constexpr std::int32_t kDefaultNoHotKeyBrowser = 1;

// Bounds on what the file may hold. More slots than this is not a settings file a person made
// with the Add button; margins beyond this put the icon off every screen.
inline constexpr std::int32_t kMaxSlotCount = 64;
inline constexpr std::int32_t kMaxMarginMagnitude = 65536;
// Only the head of a larger file is read: ours stay far below it.
inline constexpr std::size_t kMaxFileBytes = 4u * 1024 * 1024;

std::u16string ToBrowserSection(int slot);  // "ToBrowser<N>"
std::u16string HotKeySection(int slot);     // "HotKey<N>"

// A missing hotkey is F(n+1) in the original six-slot layout and none once there are more.
std::int32_t DefaultHotkeyValue(int slot, int slotCount);
std::u16string DefaultHotkeyLabel(int slot, int slotCount);

std::int32_t BoundSlotCount(std::int32_t stored);
std::int32_t BoundMargin(std::int32_t stored);
std::int32_t BoundIconPosMode(std::int32_t stored);  // into -1 .. 2

// ---- Link rules: [LinkRules] Count, then one LinkRule<N> section per rule, N from 1, in the
// user's order; older versions ignore them. A rule's browser is kept with the slots' keys
// (ExeName and the launch options), its site as Pattern and the program a link came from as
// Program.
inline constexpr char16_t kLinkRules[] = u"LinkRules";
inline constexpr char16_t kLinkRule[] = u"LinkRule";
inline constexpr char16_t kPattern[] = u"Pattern";
inline constexpr char16_t kProgram[] = u"Program";  // absent or empty: any program
// More rules than this is no list a person keeps by hand; the rest stay in the file unread.
inline constexpr std::int32_t kMaxLinkRules = 256;

std::u16string LinkRuleSection(int number);  // "LinkRule<N>", N from 1
// The cleaning of addresses before the rules see them. Its own section, which older versions
// ignore; a key that is absent is a choice not made.
inline constexpr char16_t kLinkCleaning[] = u"LinkCleaning";
inline constexpr char16_t kTrackingParameters[] = u"TrackingParameters";  // 1 or 0
inline constexpr char16_t kRedirectWrappers[] = u"RedirectWrappers";      // 1 or 0

}  // namespace quillmere::config
