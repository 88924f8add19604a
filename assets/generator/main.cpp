// kl_assetgen <outdir> [--preview]: writes every sprite sheet, sound and curve file of the game, then
// manifest.json. With --preview it also writes <outdir>/preview.png and preview_<id>.png, a dealt table
// in each theme, and cards_<id>.png, its aces, courts and a few number cards, for checking the art.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "assets/generator/asset_writer.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/curves.hpp"
#include "assets/generator/language_art.hpp"
#include "assets/generator/dialog_art.hpp"
#include "assets/generator/preview.hpp"
#include "assets/generator/screen_art.hpp"
#include "assets/generator/services_art.hpp"
#include "assets/generator/settings_art.hpp"
#include "assets/generator/sounds.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_art.hpp"
#include "assets/generator/theme_style.hpp"
#include "assets/generator/themes_window_art.hpp"
#include "assets/generator/ui_art.hpp"

namespace {

constexpr const char* kCurvesFile = "curves.json";

using Job = std::function<void(kl::art::AssetWriter&)>;

// Each theme is one job, and the shared art is split into a few more; they run side by side on every
// core, each writing its own files, and their manifest entries are joined in this order afterwards, so
// every run lists the same sprites in the same order.
std::vector<Job> jobs() {
    using namespace kl::art;
    std::vector<Job> list;
    for (const ThemeStyle* style : theme_styles()) list.push_back([style](AssetWriter& out) { add_theme_art(out, *style); });
    list.push_back([](AssetWriter& out) {
        add_card_shadows(out);
        add_vegas_markers(out);
        add_screen_art(out);
        add_engine_helpers(out);
    });
    list.push_back([](AssetWriter& out) { add_ui_art(out); });
    list.push_back([](AssetWriter& out) { add_language_art(out); });
    list.push_back([](AssetWriter& out) { add_dialog_art(out); });
    list.push_back([](AssetWriter& out) { add_services_art(out); });
    list.push_back([](AssetWriter& out) { add_settings_art(out); });
    list.push_back([](AssetWriter& out) { add_themes_window_art(out); });
    list.push_back([](AssetWriter& out) {
        add_sounds(out);
        out.add_text_file(kCurvesFile, curves_json(game_curves()));
    });
    return list;
}

void generate(kl::art::AssetWriter& out) {
    const std::vector<Job> list = jobs();
    std::vector<kl::art::AssetWriter> shares(list.size(), kl::art::AssetWriter(out.out_dir()));
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < list.size(); i = next++) list[i](shares[i]);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::min<size_t>(cores, list.size()); ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    for (auto& share : shares) out.adopt(std::move(share));
}

int report_failures(const kl::art::AssetWriter& out) {
    for (const auto& f : out.failures()) std::fprintf(stderr, "kl_assetgen: %s\n", f.c_str());
    return 1;
}

} // namespace

int run(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--preview")) {
        std::fprintf(stderr, "usage: kl_assetgen <outdir> [--preview]\n");
        return 2;
    }
    // Fontconfig reads its configuration once, before the threads that draw text start.
    FcInit();
    kl::art::AssetWriter out(argv[1]);
    if (!out.prepare()) return report_failures(out);
    generate(out);
    if (!out.ok()) return report_failures(out);
    // The manifest goes last: its presence means every file it names is complete.
    out.write_manifest(kCurvesFile);
    if (!out.ok()) return report_failures(out);
    // The previews: preview.png of the main set, and preview_<id>.png of every theme.
    if (argc == 3) {
        for (const kl::art::ThemeStyle* style : kl::art::theme_styles()) {
            const std::string file = style->id == "main" ? "preview.png" : "preview_" + std::string(style->id) + ".png";
            const std::string closeups = "cards_" + std::string(style->id) + ".png";
            if (kl::art::write_preview(out.out_dir() + "/" + file, *style) &&
                kl::art::write_closeups(out.out_dir() + "/" + closeups, *style))
                continue;
            std::fprintf(stderr, "kl_assetgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    // Release cairo's and fontconfig's caches, so leak checkers (the sanitizer build) see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}
