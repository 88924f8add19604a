#pragma once
namespace kl {
class Engine {
public:
    virtual ~Engine() = default;
};
} // namespace kl
