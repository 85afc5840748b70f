#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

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

namespace detail {
/// Reports a dereferenced empty `Ref` on stderr, naming the target type, and aborts.
[[noreturn]] void EmptyRefDereferenced(const std::type_info& target);
} // namespace detail

/// A weak handle to an object or component: use it for every pointer kept across frames. Test it with
/// `Get()` or `operator bool`; `->` and `*` on an empty handle stop the program rather than hand back null.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    // Templates, so that the tree-object check runs only where a pointer is handed in, when its type is
    // complete; a non-object target needs the constructor with an owner.
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U> Ref(U* target) { Reset(target); }
    /// For targets that are not themselves tree objects (an interface implemented by a component): the
    /// handle lives as long as `owner`.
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

    void Reset(std::nullptr_t = nullptr)
    {
        target_ = nullptr;
        alive_.reset();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>
    void Reset(U* target)
    {
        target_ = target;
        alive_ = target ? static_cast<const Object*>(target)->AliveToken() : std::weak_ptr<const bool>{};
    }

    /// The target, or nullptr when it is gone or was never set.
    T* Get() const { return alive_.expired() ? nullptr : target_; }
    /// The target; an empty handle stops the program with the target type's name.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const std::weak_ptr<const bool>& Token() const { return alive_; }

private:
    T* Checked() const
    {
        T* target = Get();
        if (!target) {
            detail::EmptyRefDereferenced(typeid(T));
        }
        return target;
    }

    T* target_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

} // namespace Platform
