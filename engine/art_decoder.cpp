/*
 * Turns requests for sprite sheets into SDL surfaces. start opens the image library if needed and
 * puts a job in m_jobs, take waits for that job and hands its surface to the caller, and the
 * destructor frees those nobody took. Both the jobs and decode_now go through the static decode,
 * which tries the raw cache file first, then decodes the PNG, converts and shrinks it, and writes
 * the result back. A failure along the way ends as a null surface, and an unusable cache file just
 * leads to decoding.
 */
#include "engine/art_decoder.hpp"

#include "engine/sdl_libraries.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <vector>

namespace kl {

namespace {

namespace fs = std::filesystem;

// Every shrunk sheet is kept as raw pixels in the cache: reading a large one back costs a millisecond
// where decoding its PNG costs tens, and a launch whose art is all in the cache needs no PNG decoder.
constexpr char kCacheMagic[8] = {'K', 'L', 'A', 'R', 'T', '2', 0, 0};

// Written to and read from disk as it lies in memory, so its layout is the file format. A change
// to the fields needs a new kCacheMagic, or older files would be misread.
struct CacheHeader {
    char magic[8];
    std::uint32_t width, height, format, pitch;
    std::uint64_t source_size;
    std::int64_t source_time;
};

// The source's size and modification time: a cached copy of another version of the file is not used.
bool source_stamp(const std::string& file, std::uint64_t& size, std::int64_t& time) {
    // The error_code forms report a missing or unreadable file as false instead of throwing;
    // decode then leaves the cache out.
    std::error_code ec;
    size = fs::file_size(file, ec);
    if (ec) return false;
    time = fs::last_write_time(file, ec).time_since_epoch().count();
    return !ec;
}

// For a sheet hero.png shrunk to cells of 64 by 48 the name is hero.64x48.raw, so each target size
// has its own file.
std::string cache_path(const std::string& dir, const ArtRequest& request) {
    return dir + "/" + fs::path(request.file).stem().string() + "." + std::to_string(request.cell_w) + "x" +
           std::to_string(request.cell_h) + ".raw";
}

SDL_Surface* read_cached(const std::string& path, std::uint64_t size, std::int64_t time) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    CacheHeader h{};
    SDL_Surface* image = nullptr;
    // Each test guards the next: the fields mean something only after a whole header with the
    // right magic has been read. The limit of 16384 keeps a damaged header from asking for a huge
    // surface.
    if (std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kCacheMagic, sizeof kCacheMagic) == 0 &&
        h.source_size == size && h.source_time == time && h.width > 0 && h.height > 0 && h.width <= 16384 &&
        h.height <= 16384) {
        image = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, h.format);
        const std::size_t bytes = image ? static_cast<std::size_t>(image->pitch) * image->h : 0;
        // The pixels are stored as one block, row padding included, so they fit only a surface
        // with the same pitch. A file cut short is refused as well.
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
    // The surface's address keeps two threads that write the same sheet at once from sharing a
    // temporary file, as both surfaces are alive at that time.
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
    // fclose writes out what is still buffered and can fail too, so its result counts before the
    // file gets its final name.
    if (std::fclose(f) == 0 && ok) fs::rename(tmp, path, ec);
    else fs::remove(tmp, ec);
}

// The sheet decoded and shrunk as asked, in the renderers' own texture format, so that making the texture on
// the render thread is a plain copy.
SDL_Surface* decode_png(const ArtRequest& request, ArtDecoder::PngLoad load) {
    SDL_Surface* image = load ? load(request.file.c_str()) : nullptr;
    // Must come before the shrinking, which takes four bytes a pixel with alpha as the last byte;
    // on a little-endian machine this format is laid out so.
    if (image && image->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
        // The source is freed whether or not the conversion worked; a failure leaves image null
        // and skips the shrinking.
        SDL_FreeSurface(image);
        image = converted;
    }
    if (image && request.shrinks()) {
        SDL_Surface* shrunk = shrink_cells(image, request.cell_width, request.cell_height, request.cell_w, request.cell_h);
        SDL_FreeSurface(image);
        image = shrunk;
    }
    return image;
}

// The weights of the source pixels [0, from) that output pixel i of `to` covers: first pixel, and the
// weight of each pixel from it (the first and last ones partly).
struct Span {
    int first = 0;
    std::vector<float> weights;
};
// Shrinking 5 pixels to 2 gives a step of 2.5: the first output takes pixels 0 to 2 with weights
// 1, 1 and 0.5, the second starts at pixel 2 with 0.5, 1 and 1. The weights of one output add up
// to the step. `to` must be above 0.
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = (i + 1) * step;
        Span& s = out[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(a);
        // The test against from stops a rounded-up b from reaching past the last source pixel.
        for (int p = s.first; p < from && p < b; ++p)
            s.weights.push_back(static_cast<float>(std::min<double>(p + 1, b) - std::max<double>(p, a)));
    }
    return out;
}

} // namespace

ArtDecoder::ArtDecoder() : m_image(std::make_unique<ImageLibrary>()) {}

// get waits for jobs still running, so no worker outlives the decoder. Surfaces already taken are
// no longer in m_jobs and are not freed here.
ArtDecoder::~ArtDecoder() {
    for (auto& [request, job] : m_jobs)
        if (SDL_Surface* image = job.get()) SDL_FreeSurface(image);
}

bool ArtDecoder::cached(const ArtRequest& request) const {
    std::error_code ec;
    // Sheets kept at their own size don't count, since decode caches shrunk ones only.
    return !m_cache_dir.empty() && request.shrinks() && fs::exists(cache_path(m_cache_dir, request), ec);
}

void ArtDecoder::start(const ArtRequest& request) {
    if (m_jobs.count(request)) return;
    if (!cached(request)) m_image->open();
    // The job gets copies of the request, the folder and the load function, so it touches no
    // member from its thread. The async policy makes it start now rather than wait for take.
    m_jobs.emplace(request, std::async(std::launch::async, [request, dir = m_cache_dir, load = m_image->load] {
                       return decode(request, dir, load);
                   }));
}

// Goes past m_jobs, so it neither waits for a job of the same request nor removes one. The caller
// owns the surface.
SDL_Surface* ArtDecoder::decode_now(const ArtRequest& request) {
    m_image->open();
    return decode(request, m_cache_dir, m_image->load);
}

SDL_Surface* ArtDecoder::take(const ArtRequest& request) {
    auto it = m_jobs.find(request);
    if (it == m_jobs.end()) return nullptr;
    SDL_Surface* image = it->second.get();
    // A future gives its value once, so the entry goes. The same request can be started anew
    // afterwards, and a second take without that returns null.
    m_jobs.erase(it);
    return image;
}

SDL_Surface* ArtDecoder::decode(const ArtRequest& request, const std::string& cache_dir, PngLoad load) {
    std::uint64_t size = 0;
    std::int64_t time = 0;
    // The stamp is taken before decoding: if the file changes meanwhile, the cached copy carries
    // the older stamp and is refused next time.
    const bool cacheable = !cache_dir.empty() && request.shrinks() && source_stamp(request.file, size, time);
    const std::string cached = cacheable ? cache_path(cache_dir, request) : "";
    if (cacheable)
        if (SDL_Surface* image = read_cached(cached, size, time)) return image;
    SDL_Surface* image = decode_png(request, load);
    if (cacheable && image) write_cached(cached, image, size, time);
    return image;
}

SDL_Surface* shrink_cells(SDL_Surface* image, int cell_width, int cell_height, int cell_w, int cell_h) {
    // On null the source image is untouched and still the caller's to free.
    if (image->format->BytesPerPixel != 4 || cell_width <= 0 || cell_height <= 0 || cell_w <= 0 || cell_h <= 0)
        return nullptr;
    // Whole cells only: a sheet 130 wide with cells of 64 has 2 columns, and the last 2 pixels are
    // dropped.
    const int columns = image->w / cell_width, rows = image->h / cell_height;
    if (columns <= 0 || rows <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, columns * cell_w, rows * cell_h, 32, image->format->format);
    if (!out) return nullptr;
    // The weights depend on the cell sizes alone, so one set serves every cell.
    const std::vector<Span> across = spans(cell_width, cell_w), down = spans(cell_height, cell_h);
    // Each cell: rows shrunk across into colours weighted by alpha, then the columns of those shrunk down.
    std::vector<float> line(static_cast<std::size_t>(cell_w) * 4 * cell_height);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            for (int y = 0; y < cell_height; ++y) {
                const auto* src = static_cast<const std::uint8_t*>(image->pixels) +
                                  static_cast<std::size_t>(row * cell_height + y) * image->pitch +
                                  static_cast<std::size_t>(column) * cell_width * 4;
                float* dst = &line[static_cast<std::size_t>(y) * cell_w * 4];
                for (int x = 0; x < cell_w; ++x) {
                    const Span& s = across[static_cast<std::size_t>(x)];
                    float acc[4] = {0, 0, 0, 0};
                    for (std::size_t k = 0; k < s.weights.size(); ++k) {
                        const std::uint8_t* p = src + (s.first + static_cast<int>(k)) * 4;
                        // An opaque pixel of colour 200 beside a fully transparent one, merged
                        // into one, gives colour 200 and alpha 128: the transparent one adds
                        // nothing to the colour sum.
                        const float wa = s.weights[k] * p[3];
                        for (int c = 0; c < 3; ++c) acc[c] += wa * p[c];
                        acc[3] += wa;
                    }
                    for (int c = 0; c < 4; ++c) dst[x * 4 + c] = acc[c];
                }
            }
            // Source pixels per output pixel, which is what the weights add up to in both
            // directions: 4 by 4 cells shrunk to 2 by 2 give 4. Dividing the alpha sum by it gives
            // the mean.
            const double area = static_cast<double>(cell_width) / cell_w * cell_height / cell_h;
            for (int y = 0; y < cell_h; ++y) {
                const Span& s = down[static_cast<std::size_t>(y)];
                auto* out_row = static_cast<std::uint8_t*>(out->pixels) +
                                static_cast<std::size_t>(row * cell_h + y) * out->pitch +
                                static_cast<std::size_t>(column) * cell_w * 4;
                for (int x = 0; x < cell_w; ++x) {
                    double acc[4] = {0, 0, 0, 0};
                    for (std::size_t k = 0; k < s.weights.size(); ++k) {
                        const float* p = &line[(static_cast<std::size_t>(s.first + static_cast<int>(k)) * cell_w + x) * 4];
                        for (int c = 0; c < 4; ++c) acc[c] += s.weights[k] * p[c];
                    }
                    std::uint8_t* o = out_row + x * 4;
                    // Dividing by the summed alpha undoes the weighting. A wholly transparent
                    // pixel gets colour 0, which avoids dividing by zero, and the 0.5 rounds to
                    // nearest.
                    for (int c = 0; c < 3; ++c)
                        o[c] = static_cast<std::uint8_t>(acc[3] > 0 ? std::clamp(acc[c] / acc[3] + 0.5, 0.0, 255.0) : 0);
                    o[3] = static_cast<std::uint8_t>(std::clamp(acc[3] / area + 0.5, 0.0, 255.0));
                }
            }
        }
    return out;
}

} // namespace kl
