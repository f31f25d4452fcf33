#pragma once

#include <winsock2.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillmere::testing {

// A web server on 127.0.0.1 that answers each path as the test scripts it: a status with an
// optional Location, or no answer at all while the test runs (a hung server). A path it was not
// told of answers 404. Every request line is kept, in order.
class LoopbackHttpServer {
  public:
    struct Answer {
        int status = 200;
        std::string location;
        bool hangs = false;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool IsListening() const { return listener_ != INVALID_SOCKET; }
    // "http://127.0.0.1:<port>/"
    std::wstring BaseUrl() const;
    void SetAnswer(const std::string& path, Answer answer);
    std::vector<std::string> Requests() const;  // "HEAD /path"

    // An address where nothing listens: a port that was free a moment ago.
    static std::wstring AddressOfNoServer();

  private:
    void Serve();
    void AnswerOne(SOCKET connection);

    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
    std::vector<SOCKET> held_;  // connections of hung answers, closed at the end
    std::thread thread_;
};

}  // namespace quillmere::testing
