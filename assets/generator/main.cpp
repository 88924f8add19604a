// kl_assetgen <outdir> [--preview]: writes every sprite sheet, sound and curve file of the game, then
// manifest.json. With --preview it also writes <outdir>/preview.png, a dealt table for checking the art.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

#include "assets/generator/asset_writer.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/curves.hpp"
#include "assets/generator/language_art.hpp"
#include "assets/generator/dialog_art.hpp"
#include "assets/generator/preview.hpp"
#include "assets/generator/screen_art.hpp"
#include "assets/generator/sounds.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/ui_art.hpp"

namespace {

constexpr const char* kCurvesFile = "curves.json";

void generate(kl::art::AssetWriter& out) {
    using namespace kl::art;
    add_deck(out);
    add_card_back(out);
    add_card_placeholder(out);
    add_background(out);
    add_card_shadows(out);
    add_vegas_markers(out);
    add_hint_shine(out);
    add_card_symbols(out);
    add_screen_art(out);
    add_engine_helpers(out);
    add_ui_art(out);
    add_language_art(out);
    add_dialog_art(out);
    add_sounds(out);
    out.add_text_file(kCurvesFile, curves_json(game_curves()));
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
    kl::art::AssetWriter out(argv[1]);
    if (!out.prepare()) return report_failures(out);
    generate(out);
    if (!out.ok()) return report_failures(out);
    // The manifest goes last: its presence means every file it names is complete.
    out.write_manifest(kCurvesFile);
    if (!out.ok()) return report_failures(out);
    if (argc == 3 && !kl::art::write_preview(out.out_dir() + "/preview.png")) {
        std::fprintf(stderr, "kl_assetgen: cannot write preview.png\n");
        return 1;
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
