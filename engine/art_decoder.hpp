#pragma once
// Decodes sprite sheets on worker threads, so the first frame does not wait for every PNG one after the
// other, and shrinks each to the size it is drawn at (a halving or two of the sheet); large shrunk
// sheets are kept in a cache folder as raw pixels for the next launch. Only the SDL
// backend uses it; the decoded images go to the render thread, which makes the textures.
#include <future>
#include <tuple>
#include <map>
#include <string>
#include <utility>

struct SDL_Surface;

namespace kl {

// A sheet at 1 / 2^level of its size.
struct ArtRequest {
    std::string file;
    int level = 0;
    bool operator<(const ArtRequest& o) const { return std::tie(file, level) < std::tie(o.file, o.level); }
};

class ArtDecoder {
public:
    ArtDecoder() = default;
    ~ArtDecoder();
    ArtDecoder(const ArtDecoder&) = delete;
    ArtDecoder& operator=(const ArtDecoder&) = delete;

    // Folder of the shrunk large sheets kept as raw pixels ("" for none).
    void set_cache_dir(std::string dir) { m_cache_dir = std::move(dir); }
    // Starts decoding unless the same request is already under way.
    void start(const ArtRequest& request);
    // The decoded image (the caller owns it), waiting for it if need be; nullptr when it was never
    // started or could not be read.
    SDL_Surface* take(const ArtRequest& request);
    // Decodes on the calling thread.
    static SDL_Surface* decode(const ArtRequest& request, const std::string& cache_dir);
    SDL_Surface* decode_now(const ArtRequest& request) const { return decode(request, m_cache_dir); }

private:
    std::map<ArtRequest, std::future<SDL_Surface*>> m_jobs;
    std::string m_cache_dir;
};

// Halves an image of three bytes a pixel, or four with alpha last, each pixel the (alpha-weighted)
// mean of four; the caller owns the result.
SDL_Surface* halve_image(SDL_Surface* image);

} // namespace kl
