#pragma once

#include <memory>

namespace Platform {

/// Base of everything that lives in the object tree (objects and components). It carries the token that
/// weak references watch, so a `Ref` reads as empty once its target has been destroyed.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<const bool> AliveToken() const { return alive_; }

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

/// A weak handle to an object or component: use it for every pointer kept across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* target) { Reset(target); }
    /// For targets that are not themselves tree objects (an interface implemented by a component).
    Ref(T* target, const Object* owner) : target_(target)
    {
        if (target && owner) {
            alive_ = owner->AliveToken();
        } else {
            target_ = nullptr;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target_(other.Get()), alive_(other.Token()) { }

    void Reset(T* target = nullptr)
    {
        target_ = target;
        if constexpr (std::is_base_of_v<Object, T>) {
            alive_ = target ? static_cast<const Object*>(target)->AliveToken() : std::weak_ptr<const bool>{};
        }
    }

    /// The target, or nullptr when it is gone or was never set.
    T* Get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const std::weak_ptr<const bool>& Token() const { return alive_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

} // namespace Platform
