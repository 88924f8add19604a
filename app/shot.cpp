// Screenshots without a display: runs the game for a number of frames on SDL's dummy video driver with the
// software renderer, with scripted pointer and keys, and writes one frame of the room as a PNG.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui_sample.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "screen/control_actions.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"
#include "services/rewarded_ads.hpp"
#include "themes/unlockables.hpp"
#include "settings/howtoplay_window.hpp"
#include "settings/settings_window.hpp"
#include "settings/stats_window.hpp"
#include "spider/spider_game.hpp"

namespace {

// Printed on stdout for --help and on stderr after a bad argument. The defaults and ranges it
// quotes live in Options and parse_option, so a change there has to be repeated here.
constexpr const char* kHelp = R"(usage: klondike_shot --frames N --out FILE.png [options]

Runs the game for N frames (60 a second of game time, as fast as it can) without a display and writes
one frame of the room, at the room's size (or the window's picture), as a PNG.

  --frames N          frames to run (N >= 1)
  --out FILE.png      where the picture goes
  --shot-frame K      the frame to capture, counted from 0 (default: the last, N-1)
  --save-dir DIR      folder of save.ini (default: a fresh empty folder, removed afterwards,
                      so a screenshot never touches the player's own save)
  --size WxH          window size, which is the game's display (default 768x960)
  --canvas room|window  room (default): the picture at the room's size; window: the window's
                      picture, drawn at the window's resolution as the desktop program draws it
  --room fixed|window fixed (default): the fixed test room of 1536x1920 (1920x1536 in landscape)
                      whatever the window; window: the room takes the window's proportions and
                      turns with its shape, as the desktop program plays
  --resize SCRIPT     "frame:WxH;..." the window is resized to WxH before that frame
  --pointer SCRIPT    "frame:down:x:y;..." down is 1/0 or down/up, x and y in room pixels;
                      each entry holds from its frame on
  --keys SCRIPT       "frame:KEY;..." KEY is one character (N, 8, ...), BACK, ENTER, SHIFT or a
                      decimal code of two or more digits; pressed in that frame, released in the next
  --theme ID          the theme ID (main, roses, ...) owned and chosen for the deck, the card
                      back and the background before the launch
  --ui-sample K       at frame K, opens the interface toolkit's sample window (a window with a
                      title, a scrolling list, switches, a tick box and a toast) for pictures of it
  --rewarded-video K  at frame K, asks for a rewarded video (the desktop's stand-in video plays
                      once one has loaded, about 1.5 s after the start)
  --open K:WINDOW     at frame K, opens a window as its button would: settings (from the bar),
                      stats (the settings window's row), howtoplay (developer key A)
  --action SCRIPT     "frame:CODE;..." runs control action CODE (5 themes, 9 shop, ...) before that
                      frame, as the bottom bar would
  --scroll K:AMOUNT   at frame K, scrolls the open settings, statistics or how-to-play list by
                      AMOUNT room pixels down, or to its end with "end"
  --spider K:SUITS    at frame K, puts a Spider table of SUITS suits (1 to 4) in place of the
                      Klondike one (a player who has chosen a language: no prompt opens)
  --help              this text

The screen orientation is the game's own decision and has no option here: with --room window it
follows the window's shape. SDL_VIDEODRIVER=dummy,
SDL_RENDER_DRIVER=software and SDL_AUDIODRIVER=dummy are set unless the environment sets them.
)";

// The command line after parsing. The initialisers are the defaults, except that frames 0 and an
// empty out mean "not given", which parse_args refuses.
struct Options {
    long frames = 0;
    std::optional<long> shot_frame;
    std::string out;
    std::string save_dir;
    int width = 768, height = 960;
    bool room_canvas = true;
    kl::DesktopRoom room = kl::DesktopRoom::fixed;
    struct Resize {
        long frame = 0;
        int width = 0, height = 0;
    };
    std::vector<Resize> resizes;
    kl::InputScript script;
    // The optional frame numbers need no separate flag: an empty optional compares unequal to any
    // frame in run's loop, so an option that was not given never fires.
    std::optional<long> ui_sample_frame;
    std::string theme;
    std::optional<long> video_frame;
    std::optional<long> open_frame;
    std::string open_window;
    // Kept in the order of the script and scanned whole on each frame, so entries need not be
    // sorted by frame, and two codes for one frame run in the order they were written.
    std::vector<std::pair<long, int>> actions; // frame, control action
    std::optional<long> scroll_frame;
    std::string scroll_amount;
    std::optional<long> spider_frame;
    int spider_suits = 1;
};


// The windows --open knows, each opened as the game opens it.
bool open_window_by_name(kl::Runtime& rt, const std::string& name) {
    // The result is false for an unknown name, but run does not look at it: parse_option has
    // checked the same three names before. A new window has to be added in both places.
    if (name == "settings") kl::create_settings_window(rt);
    else if (name == "stats") kl::create_stats_window_from_settings(rt);
    else if (name == "howtoplay") kl::create_howtoplay_window_from_settings(rt);
    else return false;
    return true;
}

// Returns false so that a parser can report and leave in one statement. Taking the message by
// value lets callers build it from error itself, as "--pointer: " + error does, before error is
// overwritten.
bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// The whole text must be one decimal number. For "12x" from_chars stops at the x, so ptr is short
// of the end and the answer is false, though value already holds 12; use value only after true.
// Empty text, a leading plus sign and a number too large for long fail too.
bool parse_long(std::string_view s, long& value) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Moves the list of the open settings, statistics or how-to-play window.
void scroll_open_list(kl::Runtime& rt, const std::string& amount) {
    kl::Engine& e = rt.engine();
    kl::Scroller* s = nullptr;
    // The first of the three windows found is the one scrolled, settings before statistics before
    // how-to-play. With none of them open the call does nothing.
    if (auto* w = e.first<kl::window_settings>()) s = &w->scroller;
    else if (auto* w = e.first<kl::window_stats>()) s = &w->scroller;
    else if (auto* w = e.first<kl::window_howtoplay>()) s = &w->scroller;
    if (!s) return;
    long pixels = 0;
    // "end" is tested first, so it never reaches the number parser. Text that is no number would
    // also mean the end, but parse_option lets only "end" or a number through.
    const bool end = amount == "end" || !parse_long(amount, pixels);
    // The scroll position falls as the list moves down, so the amount is subtracted: from 0, 300
    // pixels down gives -300. The smallest position is therefore the end of the list, and a
    // negative amount scrolls back up.
    kl::scroller_set_y(*s, end ? s->_scroll_y_min : s->_scroll_y - static_cast<double>(pixels));
}

// Splits at the first x, so "768x960" gives 768 and 960, while "768x960x2" fails because "960x2"
// is no number. w and h are written only once both numbers have passed, so a failure leaves the
// caller's values alone.
bool parse_size(std::string_view s, int& w, int& h) {
    const auto x = s.find('x');
    long lw = 0, lh = 0;
    if (x == std::string_view::npos || !parse_long(s.substr(0, x), lw) || !parse_long(s.substr(x + 1), lh))
        return false;
    // The range is checked while the numbers are still long, so the casts to int below cannot lose
    // anything.
    if (lw < 16 || lh < 16 || lw > 8192 || lh > 8192) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// Calls read(frame, value) for every "frame:VALUE" entry of a "...;..." script (empty entries are
// skipped); false at the first bad entry.
template <class Read>
bool parse_frame_script(std::string_view text, Read&& read) {
    // Cuts one entry off the front on each pass. "10:800x600;;20:600x800" calls read(10,
    // "800x600"), skips the empty middle entry and calls read(20, "600x800"); a script of nothing
    // at all succeeds without a call.
    while (!text.empty()) {
        const auto end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (entry.empty()) continue;
        const auto colon = entry.find(':');
        long frame = 0;
        // The tests run left to right, so read sees only a frame number that parsed and is not
        // negative. Entries before a bad one have already been read, and what they stored stays
        // with the caller.
        if (colon == std::string_view::npos || !parse_long(entry.substr(0, colon), frame) || frame < 0 ||
            !read(frame, entry.substr(colon + 1)))
            return false;
    }
    return true;
}

// "frame:WxH;...".
bool parse_resizes(std::string_view text, std::vector<Options::Resize>& out) {
    return parse_frame_script(text, [&](long frame, std::string_view size) {
        Options::Resize r;
        r.frame = frame;
        if (!parse_size(size, r.width, r.height)) return false;
        // Entries are appended, so a second --resize on the command line adds to the first instead
        // of replacing it; --action behaves the same way.
        out.push_back(r);
        return true;
    });
}

// "frame:CODE;...".
bool parse_actions(std::string_view text, std::vector<std::pair<long, int>>& out) {
    return parse_frame_script(text, [&](long frame, std::string_view code) {
        long n = 0;
        if (!parse_long(code, n)) return false;
        out.emplace_back(frame, static_cast<int>(n));
        return true;
    });
}

// Reads one option with its value; false and a message when it is unknown or its value is bad.
bool parse_option(const std::string& name, const std::string& value, Options& o, std::string& error) {
    long n = 0;
    if (name == "--frames") {
        if (!parse_long(value, n) || n < 1) return fail(error, "--frames needs a number >= 1");
        o.frames = n;
    } else if (name == "--shot-frame") {
        if (!parse_long(value, n) || n < 0) return fail(error, "--shot-frame needs a number >= 0");
        o.shot_frame = n;
    } else if (name == "--out") {
        o.out = value;
    } else if (name == "--save-dir") {
        o.save_dir = value;
    } else if (name == "--size") {
        if (!parse_size(value, o.width, o.height)) return fail(error, "--size needs WxH, each 16 to 8192");
    } else if (name == "--canvas") {
        if (value != "room" && value != "window") return fail(error, "--canvas is room or window");
        o.room_canvas = value == "room";
    } else if (name == "--theme") {
        if (value.empty()) return fail(error, "--theme needs a theme id");
        o.theme = value;
    } else if (name == "--room") {
        if (value != "fixed" && value != "window") return fail(error, "--room is fixed or window");
        o.room = value == "fixed" ? kl::DesktopRoom::fixed : kl::DesktopRoom::window;
    } else if (name == "--resize") {
        if (!parse_resizes(value, o.resizes)) return fail(error, "--resize needs frame:WxH;... with sizes 16 to 8192");
    } else if (name == "--ui-sample") {
        if (!parse_long(value, n) || n < 0) return fail(error, "--ui-sample needs a number >= 0");
        o.ui_sample_frame = n;
    } else if (name == "--rewarded-video") {
        if (!parse_long(value, n) || n < 0) return fail(error, "--rewarded-video needs a number >= 0");
        o.video_frame = n;
    } else if (name == "--open") {
        // "30:settings" splits at the colon into frame 30 and the window name. The name is checked
        // here so that a typing error ends the program before the game is started.
        const auto colon = value.find(':');
        if (colon == std::string::npos || !parse_long(std::string_view(value).substr(0, colon), n) || n < 0)
            return fail(error, "--open needs K:WINDOW");
        o.open_frame = n;
        o.open_window = value.substr(colon + 1);
        if (o.open_window != "settings" && o.open_window != "stats" && o.open_window != "howtoplay")
            return fail(error, "--open knows settings, stats and howtoplay");
    } else if (name == "--action") {
        if (!parse_actions(value, o.actions)) return fail(error, "--action needs frame:CODE;...");
    } else if (name == "--scroll") {
        const auto colon = value.find(':');
        // Only proves that the text is a number. The text itself is stored, because it may also be
        // "end", and scroll_open_list parses it again when the frame comes.
        long amount = 0;
        if (colon == std::string::npos || !parse_long(std::string_view(value).substr(0, colon), n) || n < 0 ||
            (value.substr(colon + 1) != "end" && !parse_long(value.substr(colon + 1), amount)))
            return fail(error, "--scroll needs K:end or K:PIXELS");
        o.scroll_frame = n;
        o.scroll_amount = value.substr(colon + 1);
    } else if (name == "--spider") {
        const auto colon = value.find(':');
        long suits = 0;
        if (colon == std::string::npos || !parse_long(std::string_view(value).substr(0, colon), n) || n < 0 ||
            !parse_long(std::string_view(value).substr(colon + 1), suits) || suits < 1 || suits > 4)
            return fail(error, "--spider needs K:SUITS with SUITS 1 to 4");
        o.spider_frame = n;
        o.spider_suits = static_cast<int>(suits);
    } else if (name == "--pointer") {
        // The script parser puts its own reason into error, and fail sets the option's name in
        // front of it.
        if (!kl::parse_pointer_script(value, o.script.pointer, error)) return fail(error, "--pointer: " + error);
    } else if (name == "--keys") {
        if (!kl::parse_key_script(value, o.script.keys, error)) return fail(error, "--keys: " + error);
    } else {
        return fail(error, "unknown option " + name);
    }
    return true;
}

bool parse_args(int argc, char** argv, Options& o, std::string& error) {
    // Options are read in pairs, name then value, which is why a last name without a value is
    // refused. When a single-valued option is repeated, the later value wins.
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return fail(error, name + " needs a value");
        if (!parse_option(name, argv[i + 1], o, error)) return false;
    }
    if (o.frames < 1 || o.out.empty()) return fail(error, "--frames and --out are needed");
    // Frames count from 0, so with --frames 60 the highest frame that can be captured is 59.
    if (o.shot_frame && *o.shot_frame >= o.frames) return fail(error, "--shot-frame must be below --frames");
    return true;
}

// The theme is bought and chosen part by part in the save file, as the themes window would leave it, so
// the start-up keeps it and the table comes up in it.
void choose_theme(kl::Runtime& rt, const std::string& theme) {
    kl::set_theme_unlock_status(rt, theme);
    for (kl::SettingKey key : {kl::SettingKey::SETTING_GLOBAL_THEME_DECK_ID, kl::SettingKey::SETTING_GLOBAL_THEME_CARDBACK_ID,
                               kl::SettingKey::SETTING_GLOBAL_THEME_BACKGROUND_ID})
        kl::set_setting_value(rt, key, theme);
}

std::string make_temp_dir() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and after success it holds the real folder name. An empty result tells main that no folder
    // could be made.
    std::string pattern = (std::filesystem::temp_directory_path() / "klondike_shot_XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : "";
}

// Plays the requested frames and returns the program's exit status: 0 once the picture is written,
// otherwise 1. The Runtime is local, so it is gone before main deletes a temporary save folder.
int run(const Options& o, const std::string& save_dir) {
    kl::RuntimeConfig config;
    config.save_dir = save_dir;
    config.desktop_room = o.room;
    kl::Runtime rt(config);
    kl::WindowOptions window;
    window.width = o.width;
    window.height = o.height;
    // No window is shown, and without vsync the loop is not held to a display's refresh rate, so
    // frames run as fast as they can be computed.
    window.visible = false;
    window.software = true;
    window.vsync = false;
    window.room_canvas = o.room_canvas;
    if (!kl::attach_sdl_engine(rt, window)) {
        for (const auto& line : rt.log().lines()) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "klondike_shot: no SDL renderer\n");
        return 1;
    }
    // The script, the resizing and the reading of pixels belong to the SDL backend, hence the
    // cast. The engine keeps the backend; this pointer is only borrowed for the length of run.
    auto* backend = dynamic_cast<kl::SdlBackend*>(&rt.engine().backend());
    backend->set_script(o.script);
    if (!o.theme.empty()) choose_theme(rt, o.theme);
    // Has to come before launch_game, so that the language prompt is already off when the game
    // starts and cannot open over the Spider table.
    if (o.spider_frame) kl::window_language_set_prompt_status(rt, false);
    kl::launch_game(rt);

    const long shot = o.shot_frame.value_or(o.frames - 1);
    bool written = false;
    // A quit request from the game ends the loop early. If that happens before the captured frame,
    // no picture exists and the status is 1.
    for (long frame = 0; frame < o.frames && !rt.engine().quit_requested(); ++frame) {
        // The events of a frame are applied before run_frame, so they can take part in that same
        // frame. Their order is fixed: resize, openings, actions, scroll, Spider. A scroll given
        // for the same frame as an --open therefore comes after the opening.
        for (const Options::Resize& r : o.resizes)
            if (r.frame == frame) backend->resize_window(r.width, r.height);
        if (o.ui_sample_frame == frame) kl::open_ui_sample(rt);
        if (o.video_frame == frame) kl::ads_show_rewarded(rt, kl::kRewardStageFreeCoins);
        if (o.open_frame == frame) open_window_by_name(rt, o.open_window);
        for (const auto& [at, code] : o.actions)
            if (at == frame) kl::perform_control_button_action(rt, code);
        if (o.scroll_frame == frame) scroll_open_list(rt, o.scroll_amount);
        if (o.spider_frame == frame) kl::start_spider_game(rt, o.spider_suits);
        rt.engine().run_frame();
        // The pixels are read straight after the frame has run, before the next one can draw over
        // them. Frames after the captured one are still played up to --frames.
        if (frame != shot) continue;
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        // The file is written only if the pixels could be read; read_pixels also supplies the
        // width and height that write_png needs.
        written = backend->read_pixels(rgba, w, h) && kl::write_png(o.out, rgba, w, h);
        if (!written) std::fprintf(stderr, "klondike_shot: cannot write %s\n", o.out.c_str());
    }
    if (!written) std::fprintf(stderr, "klondike_shot: frame %ld was not reached\n", shot);
    return written ? 0 : 1;
}

} // namespace

// Exit status 0 means a picture or the help text, 1 a failure while running, 2 a command line that
// could not be read.
int main(int argc, char** argv) {
    // --help is looked for before the real parsing because it has no value, which parse_args would
    // demand. It works at any position on the line.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--help") continue;
        std::fputs(kHelp, stdout);
        return 0;
    }
    Options options;
    std::string error;
    if (!parse_args(argc, argv, options, error)) {
        std::fprintf(stderr, "klondike_shot: %s\n\n%s", error.c_str(), kHelp);
        return 2;
    }
    // The last argument 0 keeps a value the environment already has. The calls must stay ahead of
    // run, where SDL is started and picks its drivers from these variables.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string save_dir = options.save_dir;
    const bool temporary = save_dir.empty();
    // The folder is made only when none was given: the left side of && guards the assignment on
    // the right.
    if (temporary && (save_dir = make_temp_dir()).empty()) {
        std::fprintf(stderr, "klondike_shot: no temporary folder\n");
        return 1;
    }
    const int status = run(options, save_dir);
    // Removes only the folder made above; one named with --save-dir stays. With an error_code a
    // failed removal neither throws nor changes the status of the run.
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(save_dir, ec);
    }
    return status;
}
