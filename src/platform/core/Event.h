#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Platform {

/// A multicast event. Handlers are compared by identity (object + member function, or free function), so
/// "remove, then add" keeps a handler at most once. Like a delegate, adding twice calls twice and a
/// removal drops the last matching handler. Invoking calls a snapshot of the handlers, so a handler may
/// add or remove handlers (itself included) while the event runs. Main thread only.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void Add(T* object, void (C::*method)(Args...))
    {
        C* target = object;
        slots_.push_back({MakeKey(target, method), std::make_shared<Function>([target, method](Args... args) {
                              (target->*method)(std::forward<Args>(args)...);
                          })});
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void Remove(T* object, void (C::*method)(Args...))
    {
        C* target = object;
        RemoveKey(MakeKey(target, method));
    }
    void Add(void (*function)(Args...))
    {
        slots_.push_back({MakeKey(static_cast<const void*>(nullptr), function), std::make_shared<Function>(function)});
    }
    void Remove(void (*function)(Args...)) { RemoveKey(MakeKey(static_cast<const void*>(nullptr), function)); }

    /// Adds a handler with no identity of its own; remove it with the returned id.
    int AddFunction(Function function)
    {
        const int id = ++nextId_;
        Key key{};
        key.id = id;
        slots_.push_back({key, std::make_shared<Function>(std::move(function))});
        return id;
    }
    void RemoveFunction(int id)
    {
        Key key{};
        key.id = id;
        RemoveKey(key);
    }

    void Invoke(Args... args) const
    {
        if (slots_.empty()) {
            return;
        }
        std::vector<std::shared_ptr<Function>> snapshot;
        snapshot.reserve(slots_.size());
        for (const auto& slot : slots_) {
            snapshot.push_back(slot.function);
        }
        for (const auto& function : snapshot) {
            (*function)(args...);
        }
    }

    bool HasSubscribers() const { return !slots_.empty(); }
    std::size_t Count() const { return slots_.size(); }
    void Clear() { slots_.clear(); }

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
    };
    struct Slot {
        Key key;
        std::shared_ptr<Function> function;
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

    void RemoveKey(const Key& key)
    {
        for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
            if (it->key == key) {
                slots_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<Slot> slots_;
    int nextId_ = 0;
};

} // namespace Platform
