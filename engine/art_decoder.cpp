#include "engine/art_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <tuple>

namespace kl {

ArtDecoder::~ArtDecoder() {
    for (auto& [request, job] : m_jobs)
        if (SDL_Surface* image = job.get()) SDL_FreeSurface(image);
}

void ArtDecoder::start(const ArtRequest& request) {
    if (m_jobs.count(request)) return;
    m_jobs.emplace(request, std::async(std::launch::async, [request] { return decode(request); }));
}

SDL_Surface* ArtDecoder::take(const ArtRequest& request) {
    auto it = m_jobs.find(request);
    if (it == m_jobs.end()) return nullptr;
    SDL_Surface* image = it->second.get();
    m_jobs.erase(it);
    return image;
}

SDL_Surface* ArtDecoder::decode(const ArtRequest& request) {
    SDL_Surface* image = IMG_Load(request.file.c_str());
    if (!image) return nullptr;
    // Halving needs four bytes a pixel with alpha in the last; PNGs with alpha load that way already.
    const bool halvable = image->format->BytesPerPixel == 4 && image->format->Amask == 0xFF000000u;
    if (request.level > 0 && !halvable) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(image);
        image = converted;
    }
    for (int i = 0; image && i < request.level; ++i) {
        SDL_Surface* half = halve_image(image);
        SDL_FreeSurface(image);
        image = half;
    }
    return image;
}

SDL_Surface* halve_image(SDL_Surface* image) {
    const int w = image->w / 2, h = image->h / 2;
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, image->format->format);
    if (!half) return nullptr;
    const auto* src = static_cast<const std::uint8_t*>(image->pixels);
    auto* dst = static_cast<std::uint8_t*>(half->pixels);
    // Four bytes a pixel, alpha in the last (ARGB8888 or ABGR8888 on a little-endian machine); the
    // three colour bytes are averaged alike, whichever order they are in.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = src + static_cast<std::size_t>(2 * y) * image->pitch;
        const std::uint8_t* row1 = row0 + image->pitch;
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * half->pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p[4] = {row0 + 8 * x, row0 + 8 * x + 4, row1 + 8 * x, row1 + 8 * x + 4};
            unsigned alpha = 0;
            unsigned colour[3] = {0, 0, 0};
            for (const std::uint8_t* q : p) {
                alpha += q[3];
                for (int c = 0; c < 3; ++c) colour[c] += q[c] * q[3];
            }
            for (int c = 0; c < 3; ++c) out[4 * x + c] = static_cast<std::uint8_t>(alpha ? (colour[c] + alpha / 2) / alpha : 0);
            out[4 * x + 3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    return half;
}

} // namespace kl
