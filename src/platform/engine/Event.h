#pragma once
// Multicast call-back lists: subscribers are called in subscription order.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/ClassState.h"

/// Identifies one subscription so it can be removed again.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Selects an event that clears its subscribers when class-wide state is reset.
struct ClassWideEvent {};

/// A list of call-backs raised together. Subscribers may unsubscribe themselves or others during
/// a raise; those added during a raise are first called by the next one.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    explicit Event(ClassWideEvent) {
        ClassState::Register([this] { Clear(); });
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a call-back; keep the token to remove it.
    EventToken Subscribe(Handler handler) {
        EventToken token{++_lastId};
        _handlers.push_back({token.id, std::move(handler)});
        return token;
    }
    /// Removes a call-back and clears the token (a no-op for an empty or unknown token).
    void Unsubscribe(EventToken& token) {
        if (!token) {
            return;
        }
        for (auto& entry : _handlers) {
            if (entry.id == token.id) {
                entry.id = 0;
                entry.handler = nullptr;
                _hasGaps = true;
            }
        }
        token = {};
        Compact();
    }
    /// Calls every subscriber; nothing happens when there are none.
    void Raise(Args... args) {
        ++_raising;
        size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (_handlers[i].id != 0) {
                // Copy: the handler may unsubscribe itself, emptying its slot mid-call.
                Handler handler = _handlers[i].handler;
                handler(args...);
            }
        }
        --_raising;
        Compact();
    }
    bool HasSubscribers() const {
        for (const auto& entry : _handlers) {
            if (entry.id != 0) {
                return true;
            }
        }
        return false;
    }
    int SubscriberCount() const {
        int n = 0;
        for (const auto& entry : _handlers) {
            n += entry.id != 0 ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        for (auto& entry : _handlers) {
            entry.id = 0;
            entry.handler = nullptr;
        }
        _hasGaps = true;
        Compact();
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    void Compact() {
        if (_raising == 0 && _hasGaps) {
            std::erase_if(_handlers, [](const Entry& e) { return e.id == 0; });
            _hasGaps = false;
        }
    }

    std::vector<Entry> _handlers;
    uint64_t _lastId = 0;
    int _raising = 0;
    bool _hasGaps = false;
};

/// Unsubscribes from its event when it goes out of scope.
template <class... Args>
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : _event(&event), _token(event.Subscribe(std::move(handler))) {}
    EventSubscription(EventSubscription&& other) noexcept
        : _event(std::exchange(other._event, nullptr)), _token(std::exchange(other._token, {})) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _event = std::exchange(other._event, nullptr);
            _token = std::exchange(other._token, {});
        }
        return *this;
    }
    ~EventSubscription() { Reset(); }
    void Reset() {
        if (_event != nullptr) {
            _event->Unsubscribe(_token);
            _event = nullptr;
        }
    }

private:
    Event<Args...>* _event = nullptr;
    EventToken _token;
};
