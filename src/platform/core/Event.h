#pragma once

#include "platform/core/Connection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Platform {

/// A multicast event. `Connect` returns a `Connection` that ends the subscription when it is destroyed or
/// reset: keep it as a member of the subscriber. The explicit `Add`/`Remove` pair stays for "remove, then
/// add" sequences: handlers are compared by identity (object + member function, or free function), so that
/// sequence keeps a handler at most once; like a delegate, adding twice calls twice and a removal drops the
/// last matching handler.
///
/// Invoking calls the handlers present when it began, so a handler may add handlers (they wait for the
/// next invoke); a handler removed or disconnected while the event runs is not called later in that run.
/// Raising allocates nothing unless the handler list changed. Main thread only.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes `object->method` until the returned connection ends.
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    [[nodiscard]] Connection Connect(T* object, void (C::*method)(Args...))
    {
        Add(object, method);
        return Connection(state_, state_->slots->back());
    }
    /// Subscribes a function with no identity of its own until the returned connection ends.
    [[nodiscard]] Connection Connect(Function function)
    {
        state_->Append({Key{}, std::move(function)});
        return Connection(state_, state_->slots->back());
    }

    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void Add(T* object, void (C::*method)(Args...))
    {
        C* target = object;
        state_->Append({MakeKey(target, method),
                        [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }});
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void Remove(T* object, void (C::*method)(Args...))
    {
        C* target = object;
        state_->RemoveLast(MakeKey(target, method));
    }
    void Add(void (*function)(Args...))
    {
        state_->Append({MakeKey(static_cast<const void*>(nullptr), function), function});
    }
    void Remove(void (*function)(Args...)) { state_->RemoveLast(MakeKey(static_cast<const void*>(nullptr), function)); }

    /// Adds a handler with no identity of its own; remove it with the returned id.
    int AddFunction(Function function)
    {
        Key key{};
        key.id = ++nextId_;
        state_->Append({key, std::move(function)});
        return key.id;
    }
    void RemoveFunction(int id)
    {
        Key key{};
        key.id = id;
        state_->RemoveLast(key);
    }

    void Invoke(Args... args) const
    {
        // Holding the list keeps it alive while handlers change the event; copying the pointer allocates
        // nothing.
        const std::shared_ptr<const SlotList> slots = state_->slots;
        for (const auto& slot : *slots) {
            if (slot->connected) {
                slot->function(args...);
            }
        }
    }

    bool HasSubscribers() const { return !state_->slots->empty(); }
    std::size_t Count() const { return state_->slots->size(); }
    void Clear() { state_->Replace({}); }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        const std::type_info* type = nullptr;
        int id = 0;
        bool operator==(const Key& o) const
        {
            return object == o.object && method == o.method && id == o.id &&
                (type == o.type || (type && o.type && *type == *o.type));
        }
        bool IsAnonymous() const { return !type && id == 0; }
    };
    struct Slot {
        Key key;
        Function function;
        bool connected = true;
    };
    using SlotList = std::vector<std::shared_ptr<Slot>>;

    // The handler list is copied on change and never changed in place, so an invoke in progress keeps
    // iterating the list it started with.
    struct State final : detail::ConnectionTarget {
        std::shared_ptr<const SlotList> slots = std::make_shared<const SlotList>();

        void Append(Slot slot)
        {
            SlotList next = *slots;
            next.push_back(std::make_shared<Slot>(std::move(slot)));
            slots = std::make_shared<const SlotList>(std::move(next));
        }
        void RemoveLast(const Key& key)
        {
            for (auto it = slots->rbegin(); it != slots->rend(); ++it) {
                if (!(*it)->key.IsAnonymous() && (*it)->key == key) {
                    RemoveAt(static_cast<std::size_t>(std::distance(it, slots->rend()) - 1));
                    return;
                }
            }
        }
        void Disconnect(const void* slot) override
        {
            for (std::size_t i = 0; i < slots->size(); ++i) {
                if ((*slots)[i].get() == slot) {
                    RemoveAt(i);
                    return;
                }
            }
        }
        bool Holds(const void* slot) const override
        {
            return std::any_of(slots->begin(), slots->end(), [slot](const auto& s) { return s.get() == slot; });
        }
        void RemoveAt(std::size_t index)
        {
            (*slots)[index]->connected = false;
            SlotList next = *slots;
            next.erase(next.begin() + static_cast<std::ptrdiff_t>(index));
            slots = std::make_shared<const SlotList>(std::move(next));
        }
        void Replace(SlotList next)
        {
            for (const auto& slot : *slots) {
                slot->connected = false;
            }
            slots = std::make_shared<const SlotList>(std::move(next));
        }
    };

    template <class O, class M>
    static Key MakeKey(O* object, M method)
    {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "handler pointer too large");
        Key key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(M));
        key.type = &typeid(M);
        return key;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    int nextId_ = 0;
};

} // namespace Platform
