#include "engine/art_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace kl {

namespace {

namespace fs = std::filesystem;

// Sheets this large are kept, once shrunk, as raw pixels in the cache: reading them back costs a
// millisecond where decoding the PNG costs tens.
constexpr long kCachedFromPixels = 512L * 512L;
constexpr char kCacheMagic[8] = {'K', 'L', 'A', 'R', 'T', '2', 0, 0};

struct CacheHeader {
    char magic[8];
    std::uint32_t width, height, format, pitch;
    std::uint64_t source_size;
    std::int64_t source_time;
};

// The source's size and modification time: a cached copy of another version of the file is not used.
bool source_stamp(const std::string& file, std::uint64_t& size, std::int64_t& time) {
    std::error_code ec;
    size = fs::file_size(file, ec);
    if (ec) return false;
    time = fs::last_write_time(file, ec).time_since_epoch().count();
    return !ec;
}

std::string cache_path(const std::string& dir, const ArtRequest& request) {
    return dir + "/" + fs::path(request.file).stem().string() + "." + std::to_string(request.level) + ".raw";
}

SDL_Surface* read_cached(const std::string& path, std::uint64_t size, std::int64_t time) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    CacheHeader h{};
    SDL_Surface* image = nullptr;
    if (std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kCacheMagic, sizeof kCacheMagic) == 0 &&
        h.source_size == size && h.source_time == time && h.width > 0 && h.height > 0 && h.width <= 16384 &&
        h.height <= 16384) {
        image = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, h.format);
        const std::size_t bytes = image ? static_cast<std::size_t>(image->pitch) * image->h : 0;
        if (image && (static_cast<std::uint32_t>(image->pitch) != h.pitch ||
                      std::fread(image->pixels, 1, bytes, f) != bytes)) {
            SDL_FreeSurface(image);
            image = nullptr;
        }
    }
    std::fclose(f);
    return image;
}

// Written to a temporary name and renamed, so a reader never sees half a file.
void write_cached(const std::string& path, const SDL_Surface* image, std::uint64_t size, std::int64_t time) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp" + std::to_string(reinterpret_cast<std::uintptr_t>(image));
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    CacheHeader h{};
    std::memcpy(h.magic, kCacheMagic, sizeof kCacheMagic);
    h.width = static_cast<std::uint32_t>(image->w);
    h.height = static_cast<std::uint32_t>(image->h);
    h.format = image->format->format;
    h.pitch = static_cast<std::uint32_t>(image->pitch);
    h.source_size = size;
    h.source_time = time;
    const std::size_t bytes = static_cast<std::size_t>(image->pitch) * image->h;
    const bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(image->pixels, 1, bytes, f) == bytes;
    if (std::fclose(f) == 0 && ok) fs::rename(tmp, path, ec);
    else fs::remove(tmp, ec);
}

// The sheet decoded and halved request.level times.
SDL_Surface* decode_png(const ArtRequest& request) {
    SDL_Surface* image = IMG_Load(request.file.c_str());
    if (!image) return nullptr;
    // Halving reads three bytes a pixel (no alpha) or four with alpha last; other layouts are converted.
    const SDL_PixelFormat* f = image->format;
    const bool halvable = (f->BytesPerPixel == 4 && f->Amask == 0xFF000000u) || (f->BytesPerPixel == 3 && !f->Amask);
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
    // The renderers' own texture format, so making the texture on the render thread is a plain copy.
    if (image && image->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(image);
        image = converted;
    }
    return image;
}

} // namespace

ArtDecoder::~ArtDecoder() {
    for (auto& [request, job] : m_jobs)
        if (SDL_Surface* image = job.get()) SDL_FreeSurface(image);
}

void ArtDecoder::start(const ArtRequest& request) {
    if (m_jobs.count(request)) return;
    m_jobs.emplace(request, std::async(std::launch::async, [request, dir = m_cache_dir] { return decode(request, dir); }));
}

SDL_Surface* ArtDecoder::take(const ArtRequest& request) {
    auto it = m_jobs.find(request);
    if (it == m_jobs.end()) return nullptr;
    SDL_Surface* image = it->second.get();
    m_jobs.erase(it);
    return image;
}

SDL_Surface* ArtDecoder::decode(const ArtRequest& request, const std::string& cache_dir) {
    std::uint64_t size = 0;
    std::int64_t time = 0;
    const bool cacheable = !cache_dir.empty() && request.level > 0 && source_stamp(request.file, size, time);
    const std::string cached = cacheable ? cache_path(cache_dir, request) : "";
    if (cacheable)
        if (SDL_Surface* image = read_cached(cached, size, time)) return image;
    SDL_Surface* image = decode_png(request);
    const long source_pixels = image ? (static_cast<long>(image->w) * image->h) << (2 * request.level) : 0;
    if (cacheable && source_pixels >= kCachedFromPixels) write_cached(cached, image, size, time);
    return image;
}

SDL_Surface* halve_image(SDL_Surface* image) {
    const int w = image->w / 2, h = image->h / 2;
    const int bytes = image->format->BytesPerPixel;
    if (w <= 0 || h <= 0 || (bytes != 3 && bytes != 4)) return nullptr;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, bytes * 8, image->format->format);
    if (!half) return nullptr;
    const auto* src = static_cast<const std::uint8_t*>(image->pixels);
    auto* dst = static_cast<std::uint8_t*>(half->pixels);
    // The colour bytes are averaged alike, whichever order they are in; with alpha (the last byte) each
    // pixel counts by its alpha, so transparent pixels lend no colour to an edge.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = src + static_cast<std::size_t>(2 * y) * image->pitch;
        const std::uint8_t* row1 = row0 + image->pitch;
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * half->pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p[4] = {row0 + 2 * bytes * x, row0 + 2 * bytes * x + bytes, row1 + 2 * bytes * x,
                                        row1 + 2 * bytes * x + bytes};
            std::uint8_t* o = out + bytes * x;
            if (bytes == 3) {
                for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
                continue;
            }
            unsigned alpha = 0;
            unsigned colour[3] = {0, 0, 0};
            for (const std::uint8_t* q : p) {
                alpha += q[3];
                for (int c = 0; c < 3; ++c) colour[c] += q[c] * q[3];
            }
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(alpha ? (colour[c] + alpha / 2) / alpha : 0);
            o[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    return half;
}

} // namespace kl
