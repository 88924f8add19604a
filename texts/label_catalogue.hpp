#pragma once
// Every label function that takes only a language index, by name, for checks over all labels.
#include <span>
#include <string>
#include <string_view>

namespace kl {

enum class LabelKind { table, alias, built };

struct LabelEntry {
    std::string_view name;
    std::string (*text)(int language);
    LabelKind kind;
};

std::span<const LabelEntry> label_catalogue();

// The stored text of a table label as the table holds it (logical order, unshaped); "" for an unknown
// name or an index outside 0..32.
std::string_view stored_label_text(std::string_view name, int language);

} // namespace kl
