/*
 * Posts answers as engine events and reads their members without relying on their shape: a missing
 * or wrongly typed member gives an empty result. A handler first gets the map from service_answer,
 * then asks for its type and members. Nested data has its size and depth checked before the parser
 * sees it.
 */
#include "platform/service_answers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace kl {

void post_service_answer(Engine& engine, std::string_view kind, nlohmann::json map) {
    engine.post_async(AsyncEvent{std::string(kind), std::move(map), kNoInstance});
}

const nlohmann::json* service_answer(const AsyncEvent& event, std::string_view kind) {
    if (event.type != kind || !event.data.is_object()) return nullptr;
    // Points into the event, so it must not be kept longer than the event.
    return &event.data;
}

std::string answer_type(const nlohmann::json& map) { return answer_text(map, "type").value_or(""); }

Truth answer_truth(const nlohmann::json& map, std::string_view key) {
    if (!map.is_object()) return Truth::absent;
    const auto it = map.find(key);
    if (it == map.end()) return Truth::absent;
    if (it->is_boolean()) return it->get<bool>() ? Truth::yes : Truth::no;
    if (!it->is_number()) return Truth::absent;
    // Whole numbers and fractions are judged alike: 0 gives no, 0.5 and -1 give yes.
    const double v = it->get<double>();
    if (!std::isfinite(v)) return Truth::absent;
    return v != 0 ? Truth::yes : Truth::no;
}

std::optional<std::string> answer_text(const nlohmann::json& map, std::string_view key) {
    if (!map.is_object()) return std::nullopt;
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

int json_nesting_depth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        // Brackets inside strings do not count, and an escaped quote does not end a string:
        // {"a":["]"]} gives 2.
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

std::optional<nlohmann::json> parse_json_text(std::string_view text, std::size_t max_bytes) {
    // The size comes first, so an overlong text is not even scanned. A depth of 16 passes, 17 does
    // not.
    if (text.size() > max_bytes || json_nesting_depth(text) > kMaxJsonDepth) return std::nullopt;
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::optional<nlohmann::json> answer_json(const nlohmann::json& map, std::string_view key) {
    if (!map.is_object()) return std::nullopt;
    const auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    if (it->is_object() || it->is_array()) return *it;
    if (!it->is_string()) return std::nullopt;
    // The text may hold any JSON value, so "5" gives a number; callers must check the kind they
    // get.
    return parse_json_text(it->get_ref<const std::string&>());
}

} // namespace kl
