/*
 * Runs a small scripted HTTP server on a loopback port. The constructor opens the listener and
 * starts a thread that accepts and answers one connection at a time. The test's thread and the
 * server's share the answers and the request log under mutex_. The destructor closes the listener
 * to end the accept loop and joins the thread before it closes the connections of hung answers.
 */
#include "loopback_http_server.h"

#include <ws2tcpip.h>

namespace quillmere::testing {

namespace {

struct WinsockUser {
    WinsockUser() {
        WSADATA data{};
        ::WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockUser() { ::WSACleanup(); }
};

WinsockUser& Winsock() {
    // Created on first use and kept until the process ends, so Winsock starts once for all servers
    // and stays up while their sockets are in use.
    static WinsockUser user;
    return user;
}

SOCKET ListenOnLoopback(unsigned short& port) {
    Winsock();
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET) return socket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads which one it was. On failure
    // port keeps the caller's value.
    address.sin_port = 0;
    int length = sizeof(address);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(socket, 16) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::closesocket(socket);
        return INVALID_SOCKET;
    }
    port = ntohs(address.sin_port);
    return socket;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ListenOnLoopback(port_);
    // The thread starts last, when listener_ and port_ are set. If listening failed there is no
    // thread, and IsListening tells the test so.
    if (listener_ != INVALID_SOCKET) thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
    if (thread_.joinable()) thread_.join();
    // held_ needs no lock here: the join above has ended the only thread that adds to it.
    for (SOCKET held : held_) ::closesocket(held);
}

std::wstring LoopbackHttpServer::BaseUrl() const {
    return L"http://127.0.0.1:" + std::to_wstring(port_) + L"/";
}

void LoopbackHttpServer::SetAnswer(const std::string& path, Answer answer) {
    // Answers may be changed while the server runs; a new one applies to requests looked up after
    // this point.
    const std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::wstring LoopbackHttpServer::AddressOfNoServer() {
    unsigned short port = 0;
    const SOCKET socket = ListenOnLoopback(port);
    if (socket != INVALID_SOCKET) ::closesocket(socket);
    return L"http://127.0.0.1:" + std::to_wstring(port) + L"/";
}

void LoopbackHttpServer::Serve() {
    while (!stopping_) {
        const SOCKET connection = ::accept(listener_, nullptr, nullptr);
        if (connection == INVALID_SOCKET) return;  // closed: the test is over
        AnswerOne(connection);
    }
}

void LoopbackHttpServer::AnswerOne(SOCKET connection) {
    std::string request;
    char buffer[2048];
    // Headers end at the blank line, and a body is not waited for. The size limit stops a client
    // that never sends that line.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const int got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    const auto pathStart = line.find(' ');
    const std::string path =
        pathStart == std::string::npos
            ? ""
            : line.substr(pathStart + 1, line.find(' ', pathStart + 1) - pathStart - 1);
    Answer answer{404, {}, false};
    {
        const std::lock_guard lock(mutex_);
        // Cutting at the last space drops the protocol version: "HEAD /a HTTP/1.1" is kept as
        // "HEAD /a". Hung requests are recorded too, as this comes before the check for them.
        requests_.push_back(line.substr(0, line.rfind(' ')));
        if (const auto it = answers_.find(path); it != answers_.end()) answer = it->second;
        if (answer.hangs) {
            // The socket stays open without a reply, so the client sees neither data nor a close.
            // The server's thread is free again for the next connection.
            held_.push_back(connection);
            return;
        }
    }
    std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                           Reason(answer.status) + "\r\nContent-Length: 0\r\nConnection: close\r\n";
    if (!answer.location.empty()) response += "Location: " + answer.location + "\r\n";
    response += "\r\n";
    ::send(connection, response.data(), static_cast<int>(response.size()), 0);
    ::shutdown(connection, SD_SEND);
    ::closesocket(connection);
}

}  // namespace quillmere::testing
