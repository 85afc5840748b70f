#pragma once

#include <memory>

namespace Platform {

namespace detail {
/// What a connection ends: an event's handler list.
class ConnectionTarget {
public:
    virtual ~ConnectionTarget() = default;
    virtual void Disconnect(const void* slot) = 0;
    virtual bool Holds(const void* slot) const = 0;
};
} // namespace detail

/// One subscription to an event, ended when this handle is destroyed, reset or assigned over. Move-only;
/// a moved-from connection is empty. It may outlive its event (then ending it does nothing). Main thread
/// only, like the events.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ConnectionTarget> event, std::weak_ptr<const void> slot)
        : event_(std::move(event)),
          slot_(std::move(slot))
    { }
    ~Connection() { Reset(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept = default;
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Reset();
            event_ = std::move(other.event_);
            slot_ = std::move(other.slot_);
        }
        return *this;
    }

    /// Ends the subscription now; the handler is not called again, not even later in a running invoke.
    void Reset()
    {
        // The slot is held weakly, so a handler the event already dropped (by Remove or Clear) cannot
        // be mistaken for a newer one that took its address.
        const auto slot = slot_.lock();
        const auto event = event_.lock();
        if (slot && event) {
            event->Disconnect(slot.get());
        }
        event_.reset();
        slot_.reset();
    }
    /// True while the subscription stands: its event still exists and holds the handler.
    bool Connected() const
    {
        const auto slot = slot_.lock();
        const auto event = event_.lock();
        return slot && event && event->Holds(slot.get());
    }

private:
    std::weak_ptr<detail::ConnectionTarget> event_;
    std::weak_ptr<const void> slot_;
};

} // namespace Platform
