#pragma once
// What the platform's services answer with. Every answer is an asynchronous event carrying a map (a JSON
// object) whose "type" names the operation answered: kind "advert" for the advert SDK, whose maps also
// carry "id" 9817, and kind "game_service" for the game services and their saved games. A service never
// answers from inside a request: it posts, and the answer arrives between frames, so a handler never
// runs inside another routine's use of the save file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kl {

class Engine;
struct AsyncEvent;

inline constexpr std::string_view kAdvertAnswer = "advert";
inline constexpr std::string_view kGameServiceAnswer = "game_service";
inline constexpr int kAdvertEventId = 9817;

// Posts one answer, delivered to every instance at the start of the next frame.
void post_service_answer(Engine& engine, std::string_view kind, nlohmann::json map);
// The map of an answer of that kind, or nothing for another kind or a map that is no object.
const nlohmann::json* service_answer(const AsyncEvent& event, std::string_view kind);

// The answer's "type"; "" when it is missing or no text.
std::string answer_type(const nlohmann::json& map);

// A truth value of an answer: a bool as it is, a finite number true unless 0; anything else (missing,
// text, NaN, null) is absent.
enum class Truth { absent, no, yes };
Truth answer_truth(const nlohmann::json& map, std::string_view key);
// The three readings of "success" the flows use: failed only when present and false; succeeded only when
// present and true.
inline bool fails_only_when_false(const nlohmann::json& map) { return answer_truth(map, "success") != Truth::no; }
inline bool succeeds_only_when_true(const nlohmann::json& map) { return answer_truth(map, "success") == Truth::yes; }

// A text member, or nothing when missing or not a text.
std::optional<std::string> answer_text(const nlohmann::json& map, std::string_view key);

// Services hand nested data over as JSON text. The text parsed (at most max_bytes long, nested at most
// kMaxJsonDepth deep, no trailing characters), or nothing; a member that already is an object or array
// is taken as it is.
inline constexpr std::size_t kMaxAnswerJsonBytes = std::size_t{256} << 10;
inline constexpr int kMaxJsonDepth = 16;
std::optional<nlohmann::json> parse_json_text(std::string_view text, std::size_t max_bytes = kMaxAnswerJsonBytes);
std::optional<nlohmann::json> answer_json(const nlohmann::json& map, std::string_view key);

// The deepest nesting of arrays and objects in JSON text, counted outside strings (a cheap check before
// a parse).
int json_nesting_depth(std::string_view text);

} // namespace kl
