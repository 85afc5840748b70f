#pragma once

#include <memory>

namespace Platform {

namespace detail {
/// What a connection ends: an event's handler list.
class ConnectionTarget {
public:
    virtual ~ConnectionTarget() = default;
    virtual void Disconnect(const void* slot) = 0;
};
} // namespace detail

/// One subscription to an event, ended when this handle is destroyed, reset or assigned over. Move-only;
/// a moved-from connection is empty. It may outlive its event (then ending it does nothing). Main thread
/// only, like the events.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ConnectionTarget> event, const void* slot) : event_(std::move(event)), slot_(slot)
    { }
    ~Connection() { Reset(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : event_(std::move(other.event_)), slot_(other.slot_)
    {
        other.slot_ = nullptr;
    }
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Reset();
            event_ = std::move(other.event_);
            slot_ = other.slot_;
            other.slot_ = nullptr;
        }
        return *this;
    }

    /// Ends the subscription now; the handler is not called again, not even later in a running invoke.
    void Reset()
    {
        if (slot_) {
            if (auto event = event_.lock()) {
                event->Disconnect(slot_);
            }
        }
        event_.reset();
        slot_ = nullptr;
    }
    /// True while the subscription stands (its event still exists and it was not ended).
    bool Connected() const { return slot_ && !event_.expired(); }

private:
    std::weak_ptr<detail::ConnectionTarget> event_;
    const void* slot_ = nullptr;
};

} // namespace Platform
