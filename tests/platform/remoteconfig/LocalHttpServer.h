/*
 * The constructor opens a listening socket on the loopback address and starts a thread, which
 * takes one client at a time, reads its request up to the blank line and sends the same prepared
 * answer whatever path was asked for. The thread ends at the request limit, at the end of the
 * lifetime, or when the destructor raises the stop flag; the destructor joins it before closing
 * the socket. The test's thread and the server's thread share the flag and the request counter,
 * which is why both are atomic.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: serves one canned answer to a bounded number of
// requests, and stops by itself after its lifetime even if nobody asks.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        /// Holds the answer back this long after the request arrived (for time-outs).
        std::chrono::milliseconds delay{0};
    };

    explicit LocalHttpServer(Answer answer, int maxRequests = 4,
                             std::chrono::milliseconds lifetime = std::chrono::seconds(20))
        : _answer(std::move(answer)) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests running side by side do not clash;
        // getsockname then reads back the port for Url.
        address.sin_port = 0;
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 4);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, because Serve uses the socket and the answer as soon as it runs.
        _thread = std::thread([this, maxRequests, lifetime] { Serve(maxRequests, lifetime); });
    }
    ~LocalHttpServer() {
        // Raised before the join, since Serve looks at it between its waits of 50 ms for a client
        // and 10 ms during a delay.
        _stop = true;
        _thread.join();
        ::close(_socket);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int requests() const { return _requests; }

private:
    void Serve(int maxRequests, std::chrono::milliseconds lifetime) {
        const auto end = std::chrono::steady_clock::now() + lifetime;
        while (!_stop && _requests < maxRequests && std::chrono::steady_clock::now() < end) {
            pollfd listening{_socket, POLLIN, 0};
            if (::poll(&listening, 1, 50) <= 0) {
                continue;
            }
            int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            // Counted on accept, before the request is read, so a client that connects and sends
            // nothing still uses up one request.
            ++_requests;
            ReadRequest(client);
            const auto answerAt = std::chrono::steady_clock::now() + _answer.delay;
            while (!_stop && std::chrono::steady_clock::now() < answerAt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::string reply = "HTTP/1.1 " + std::to_string(_answer.status) +
                                " X\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(_answer.body.size()) +
                                "\r\nConnection: close\r\n\r\n" + _answer.body;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }
    static void ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        // The blank line may arrive split over two reads, so the search covers all the text so
        // far.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd in{client, POLLIN, 0};
            if (::poll(&in, 1, 2000) <= 0) {
                return;
            }
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
    }

    Answer _answer;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    std::thread _thread;
};
