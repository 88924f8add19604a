/*
 * Builds an engine on a headless backend, loads assets if asked, and gives the engine to the
 * runtime.
 */
#include <memory>

#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"

namespace kl {

HeadlessBackend& attach_headless_engine(Runtime& rt, bool with_assets) {
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the move empties the pointer; moving a unique_ptr leaves the object at its
    // address.
    HeadlessBackend& ref = *backend;
    auto engine = std::make_unique<Engine>(rt, std::move(backend));
    if (with_assets) engine->load_assets(default_asset_dir());
    rt.attach_engine(std::move(engine));
    return ref;
}

} // namespace kl
