#pragma once

#include "refusal.h"

#include <cassert>
#include <utility>
#include <variant>

namespace tintomat {

// A value, or why it could not be had. `Why` is a Refusal in the core; an edge that must keep
// more (the file that failed, whether it could be read at all) names its own.
template <class Value, class Why = Refusal> class Given
{
public:
    Given(Value value) : held_(std::in_place_index<0>, std::move(value)) {}
    Given(Why why) : held_(std::in_place_index<1>, std::move(why)) {}

    bool has_value() const { return held_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    const Value& operator*() const& { return Held(); }
    Value& operator*() & { return Held(); }
    Value&& operator*() && { return std::move(Held()); }
    const Value* operator->() const { return &Held(); }
    Value* operator->() { return &Held(); }

    template <class Other> Value value_or(Other&& other) const&
    {
        return has_value() ? Held() : static_cast<Value>(std::forward<Other>(other));
    }
    template <class Other> Value value_or(Other&& other) &&
    {
        return has_value() ? std::move(Held()) : static_cast<Value>(std::forward<Other>(other));
    }
    // Why there is no value; only when there is none.
    const Why& refusal() const&
    {
        assert(!has_value());
        return std::get<1>(held_);
    }
    Why&& refusal() &&
    {
        assert(!has_value());
        return std::get<1>(std::move(held_));
    }

    friend bool operator==(const Given& given, const Value& value)
    {
        return given.has_value() && given.Held() == value;
    }

private:
    const Value& Held() const
    {
        assert(has_value());
        return std::get<0>(held_);
    }
    Value& Held()
    {
        assert(has_value());
        return std::get<0>(held_);
    }

    std::variant<Value, Why> held_;
};

} // namespace tintomat
