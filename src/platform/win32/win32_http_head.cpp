#include "platform/win32/win32_http_head.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/win32/wide.h"

namespace quillmere::win32 {

namespace {

// WinHTTP is loaded when the first check runs, not at the start: it brings its own libraries
// (the sockets among them) that only the About window's check needs. The module stays loaded
// for the rest of the run, as the session does. Only the system folder is searched, never the
// program folder a portable program is unpacked into.
struct WinHttpApi {
    decltype(&::WinHttpOpen) Open = nullptr;
    decltype(&::WinHttpCloseHandle) CloseHandle = nullptr;
    decltype(&::WinHttpGetIEProxyConfigForCurrentUser) GetIEProxyConfigForCurrentUser = nullptr;
    decltype(&::WinHttpGetProxyForUrl) GetProxyForUrl = nullptr;
    decltype(&::WinHttpCrackUrl) CrackUrl = nullptr;
    decltype(&::WinHttpConnect) Connect = nullptr;
    decltype(&::WinHttpOpenRequest) OpenRequest = nullptr;
    decltype(&::WinHttpSetOption) SetOption = nullptr;
    decltype(&::WinHttpSetTimeouts) SetTimeouts = nullptr;
    decltype(&::WinHttpSendRequest) SendRequest = nullptr;
    decltype(&::WinHttpReceiveResponse) ReceiveResponse = nullptr;
    decltype(&::WinHttpQueryHeaders) QueryHeaders = nullptr;
};

template <typename Function>
bool Bind(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    return function != nullptr;
}

std::optional<WinHttpApi> LoadWinHttp() {
    const HMODULE module = ::LoadLibraryExW(L"winhttp.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return std::nullopt;
    WinHttpApi api;
    if (Bind(module, "WinHttpOpen", api.Open) &&
        Bind(module, "WinHttpCloseHandle", api.CloseHandle) &&
        Bind(module, "WinHttpGetIEProxyConfigForCurrentUser", api.GetIEProxyConfigForCurrentUser) &&
        Bind(module, "WinHttpGetProxyForUrl", api.GetProxyForUrl) &&
        Bind(module, "WinHttpCrackUrl", api.CrackUrl) &&
        Bind(module, "WinHttpConnect", api.Connect) &&
        Bind(module, "WinHttpOpenRequest", api.OpenRequest) &&
        Bind(module, "WinHttpSetOption", api.SetOption) &&
        Bind(module, "WinHttpSetTimeouts", api.SetTimeouts) &&
        Bind(module, "WinHttpSendRequest", api.SendRequest) &&
        Bind(module, "WinHttpReceiveResponse", api.ReceiveResponse) &&
        Bind(module, "WinHttpQueryHeaders", api.QueryHeaders))
        return api;
    ::FreeLibrary(module);
    return std::nullopt;
}

// Loaded once, by the first session; none when the system has no usable WinHTTP, and then no
// request is made.
const WinHttpApi* WinHttp() {
    static const std::optional<WinHttpApi> api = LoadWinHttp();
    return api ? &*api : nullptr;
}

// The request headers the check has always sent.
constexpr wchar_t kUserAgent[] = L"Mozilla/3.0 (compatible; Indy Library)";
constexpr wchar_t kAccept[] =
    L"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
// No single stage may take longer than this, whatever is left of the budget.
constexpr int kStageTimeoutMs = 3000;

struct InternetHandle {
    const WinHttpApi& api;
    HINTERNET handle = nullptr;
    InternetHandle(const WinHttpApi& a, HINTERNET h) : api(a), handle(h) {}
    ~InternetHandle() {
        if (handle) api.CloseHandle(handle);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    explicit operator bool() const { return handle != nullptr; }
};

std::wstring QueryLocation(const WinHttpApi& api, HINTERNET request) {
    DWORD size = 0;
    api.QueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                     WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return {};
    std::wstring location(size / sizeof(wchar_t) + 1, L'\0');
    if (!api.QueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                          location.data(), &size, WINHTTP_NO_HEADER_INDEX))
        return {};
    location.resize(size / sizeof(wchar_t));
    return location;
}

// The strings WinHttpGetIEProxyConfigForCurrentUser hands over are the caller's to free.
std::wstring TakeGlobalString(LPWSTR text) {
    if (!text) return {};
    std::wstring copy(text);
    ::GlobalFree(text);
    return copy;
}

}  // namespace

// What the user's Internet settings ask for where the system does not resolve the proxy itself
// (before Windows 8.1): detect the proxy, or run a configuration script.
struct WinHttpHead::UserProxy {
    bool autoDetect = false;
    std::wstring autoConfigUrl;
};

WinHttpHead::WinHttpHead() {
    const WinHttpApi* api = WinHttp();
    if (!api) return;
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    const bool read = api->GetIEProxyConfigForCurrentUser(&config) != FALSE;
    const bool autoDetect = read && config.fAutoDetect != FALSE;
    const std::wstring autoConfigUrl = TakeGlobalString(config.lpszAutoConfigUrl);
    const std::wstring proxy = TakeGlobalString(config.lpszProxy);
    const std::wstring bypass = TakeGlobalString(config.lpszProxyBypass);
    // A proxy the user named, with nothing to detect or run first, is the whole answer: the
    // session takes it with its list of hosts that go direct, on every Windows.
    if (!autoDetect && autoConfigUrl.empty() && !proxy.empty()) {
        session_ = api->Open(kUserAgent, WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy.c_str(),
                             bypass.empty() ? WINHTTP_NO_PROXY_BYPASS : bypass.c_str(), 0);
        if (session_) return;
    }
    // Windows 8.1 and later resolve the system's and the user's proxy themselves, detection,
    // scripts and failover included.
    session_ = api->Open(kUserAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                         WINHTTP_NO_PROXY_BYPASS, 0);
    if (session_) return;
    // Older ones take the machine's WinHTTP proxy here, and leave detection and scripts to the
    // program, request by request.
    session_ = api->Open(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                         WINHTTP_NO_PROXY_BYPASS, 0);
    if (session_ && (autoDetect || !autoConfigUrl.empty()))
        userProxy_ = std::make_unique<UserProxy>(UserProxy{autoDetect, autoConfigUrl});
}

WinHttpHead::~WinHttpHead() {
    // A session exists only where WinHTTP was loaded.
    if (session_) WinHttp()->CloseHandle(static_cast<HINTERNET>(session_));
}

void WinHttpHead::ApplyUserProxy(void* request, const std::wstring& url) const {
    if (!userProxy_) return;
    const WinHttpApi& api = *WinHttp();
    WINHTTP_AUTOPROXY_OPTIONS options{};
    if (userProxy_->autoConfigUrl.empty()) {
        options.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    } else {
        options.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = userProxy_->autoConfigUrl.c_str();
    }
    options.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO found{};
    // Nothing found: the request goes the session's way.
    if (!api.GetProxyForUrl(static_cast<HINTERNET>(session_), url.c_str(), &options, &found))
        return;
    api.SetOption(static_cast<HINTERNET>(request), WINHTTP_OPTION_PROXY, &found, sizeof(found));
    if (found.lpszProxy) ::GlobalFree(found.lpszProxy);
    if (found.lpszProxyBypass) ::GlobalFree(found.lpszProxyBypass);
}

TickClock::time_point TickClock::now() noexcept {
    return time_point(duration(static_cast<rep>(::GetTickCount64())));
}

HeadRequest WinHttpHead::WithBudget(std::chrono::milliseconds budget) {
    const auto deadline = TickClock::now() + budget;
    return [this, deadline](const std::u16string& url) { return Send(url, deadline); };
}

HeadAnswer WinHttpHead::Send(const std::u16string& url, TickClock::time_point deadline) {
    const auto left = deadline - TickClock::now();
    if (!session_ || left.count() <= 0) return {};
    const WinHttpApi& api = *WinHttp();
    const int timeout = static_cast<int>(std::min<long long>(left.count(), kStageTimeoutMs));

    std::wstring wideUrl = ToWide(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!api.CrackUrl(wideUrl.c_str(), 0, 0, &parts)) return {};
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return {};
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    // The fragment stays with the browser; the server is asked for path and query only.
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    std::wstring extra(parts.lpszExtraInfo ? parts.lpszExtraInfo : L"", parts.dwExtraInfoLength);
    path += extra;
    path = path.substr(0, path.find(L'#'));
    if (path.empty()) path = L"/";

    InternetHandle connection(
        api, api.Connect(static_cast<HINTERNET>(session_), host.c_str(), parts.nPort, 0));
    if (!connection) return {};
    const DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    InternetHandle request(
        api, api.OpenRequest(connection.handle, L"HEAD", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                             WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
    if (!request) return {};
    ApplyUserProxy(request.handle, wideUrl);
    api.SetTimeouts(request.handle, timeout, timeout, timeout, timeout);
    // Waiting for the status line is a stage of its own, which the call above leaves alone.
    DWORD responseTimeout = static_cast<DWORD>(timeout);
    api.SetOption(request.handle, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                  sizeof(responseTimeout));
    // Each hop is the check's to judge: a refused redirect must never be requested at all.
    DWORD redirects = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    api.SetOption(request.handle, WINHTTP_OPTION_REDIRECT_POLICY, &redirects, sizeof(redirects));
    DWORD disable = WINHTTP_DISABLE_REDIRECTS;
    api.SetOption(request.handle, WINHTTP_OPTION_DISABLE_FEATURE, &disable, sizeof(disable));

    if (!api.SendRequest(request.handle, kAccept, static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA,
                         0, 0, 0) ||
        !api.ReceiveResponse(request.handle, nullptr))
        return {};
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!api.QueryHeaders(request.handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return {};
    return {static_cast<int>(status), FromWide(QueryLocation(api, request.handle))};
}

}  // namespace quillmere::win32
