#pragma once
// Instances refer to each other through handles. A handle is only an id: asking the engine for a
// destroyed instance gives nothing, so a gone instance is never dereferenced.
#include <cstdint>

namespace kl {

using InstanceId = std::uint64_t;
inline constexpr InstanceId kNoInstance = 0;

template <class T>
struct Handle {
    InstanceId id = kNoInstance;

    bool is_none() const { return id == kNoInstance; }
    explicit operator bool() const { return id != kNoInstance; }
    void reset() { id = kNoInstance; }
    bool operator==(const Handle&) const = default;

    // A handle to a base kind of the same instance.
    template <class U>
    Handle<U> as() const { return Handle<U>{id}; }
};

} // namespace kl
