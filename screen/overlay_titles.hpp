#pragma once
// The overlay's centre title: the game mode of the deal, or for a deal already won the mode over a
// "Deal completed" line with its icon. Two titles are equal when their kind and their parts are.
#include <string>
#include <vector>

#include "engine/instance.hpp"

namespace kl {

enum class TitleKind { main, deal_completed };

class co_title_generic : public Instance {
public:
    void on_create() override { persistent = true; }
    void on_destroy() override { item_list.clear(); }

    bool same_as(const co_title_generic& other) const { return kind == other.kind && item_list == other.item_list; }

    TitleKind kind = TitleKind::main;
    // The parts that identify the title: its texts, and the icon's sprite name.
    std::vector<std::string> item_list;
};

class co_title_main : public co_title_generic {
public:
    void on_create() override;
    void on_draw() override;
};

class co_title_deal_completed : public co_title_generic {
public:
    void on_create() override;
    void on_draw() override;

    int icon_sprite = -1;
};

} // namespace kl
