/*
 * Serves real HTTP over a loopback socket from a background thread, so a test can drive a client
 * and then inspect what it sent. The constructor binds and listens before it starts the thread;
 * that thread polls the listener, accepts a connection, reads head and body, records the request,
 * waits while answers are held, and then asks the responder for a status. The test thread and the
 * server thread share the request list and the two flags under one mutex, and the condition
 * variable wakes a held answer when either flag changes.
 */
#pragma once

// A tiny HTTP server on 127.0.0.1 for the upload tests: it answers every POST with the status its
// responder picks for the body, records what it received, can hold its answers until released,
// and stops by itself when destroyed. One connection at a time; every wait is bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick::testing {

class LocalHttpServer {
public:
    struct Request {
        std::string head;
        std::string body;
    };
    using Responder = std::function<int(const std::string& body)>;

    explicit LocalHttpServer(Responder responder) : responder_(std::move(responder)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so servers in parallel test runs do not
        // collide. The getsockname call below reads the chosen number back for url().
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        // Starts last, because Serve uses listener_ at once. A client that connects before the
        // thread runs waits in the listen backlog.
        thread_ = std::thread([this] { Serve(); });
    }

    // The order matters: set the flags, wake a held answer, join, and only then close the
    // listener, which Serve may still be polling until the join returns.
    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            holding_ = false;
        }
        changed_.notify_all();
        thread_.join();
        ::close(listener_);
    }

    // An address on this machine where nothing listens: connections to it are refused.
    static std::string ClosedUrl() {
        // The kernel assigns the probe a free port, and the probe is closed without ever
        // listening, so the number read back belongs to no listener.
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // Unbound, the socket reads as port 0, which refuses connections just the same.
        static_cast<void>(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address));
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/events";
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

    // Returns a copy made under the lock, so the caller can walk it while the server thread
    // appends more requests.
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::size_t requestCount() const { return requests().size(); }

    // Answers wait until Release (or the server's end).
    void Hold() {
        std::lock_guard lock(mutex_);
        // A held request is recorded before it waits, so a test can watch requestCount() rise and
        // act while the client is still without an answer.
        holding_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        // Without this wake-up a held answer would sit until its 30 second limit. The lock is
        // already dropped, so the woken thread can take it at once.
        changed_.notify_all();
    }

private:
    bool Stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    void Serve() {
        while (!Stopping()) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 20 ms limit brings the loop back to Stopping() even when no client connects,
            // which keeps the join in the destructor short.
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                Answer(connection);
                ::close(connection);
            }
        }
    }

    // Reads until `done` holds or 5 seconds pass without data.
    bool ReadUntil(int connection, std::string& data, const std::function<bool()>& done) {
        // Tests `done` before the first read, because one recv can bring the head and the whole
        // body. Waiting for more bytes then would run into the timeout.
        while (!done()) {
            pollfd waiting{connection, POLLIN, 0};
            if (::poll(&waiting, 1, 5000) <= 0) {
                return false;
            }
            char buffer[4096];
            const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            // Zero means the peer closed its side. As `done` does not hold yet, the request is
            // incomplete.
            if (count <= 0) {
                return false;
            }
            data.append(buffer, static_cast<std::size_t>(count));
        }
        return true;
    }

    void Answer(int connection) {
        std::string data;
        if (!ReadUntil(connection, data,
                       [&] { return data.find("\r\n\r\n") != std::string::npos; })) {
            return;
        }
        // Points just past the blank line: for "POST / HTTP/1.1" followed by it, find gives 15 and
        // headEnd is 19.
        const std::size_t headEnd = data.find("\r\n\r\n") + 4;
        std::string head = data.substr(0, headEnd);
        // Header names are case-insensitive, so the search runs on a lowered copy while the
        // recorded head keeps its original case.
        std::string lower = head;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::size_t length = 0;
        if (const std::size_t at = lower.find("content-length:"); at != std::string::npos) {
            // 15 is the length of "content-length:". stoul skips the space and stops at the line
            // end, so " 42\r\n" gives 42. Without the header the length stays 0 and the body is
            // empty.
            length = std::stoul(lower.substr(at + 15));
        }
        if (!ReadUntil(connection, data, [&] { return data.size() >= headEnd + length; })) {
            return;
        }
        Request request{head, data.substr(headEnd, length)};
        {
            std::unique_lock lock(mutex_);
            requests_.push_back(request);
            // Waiting gives up the mutex, so requests(), Release() and the destructor can still
            // take it.
            changed_.wait_for(lock, std::chrono::seconds(30),
                              [this] { return !holding_ || stopping_; });
            if (stopping_) {
                return;
            }
        }
        // Runs on the server thread with the mutex released, so a responder may call requests()
        // without deadlock, but state it shares with the test needs its own synchronisation.
        const int status = responder_(request.body);
        // The zero Content-Length tells the client that the answer is complete. MSG_NOSIGNAL turns
        // a client that has hung up into a failed send, where SIGPIPE would end the test process.
        const std::string answer = "HTTP/1.1 " + std::to_string(status) +
                                   " Answer\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    Responder responder_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Request> requests_;
    bool holding_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tarnwick::testing
