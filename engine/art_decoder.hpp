#pragma once
// Decodes sprite sheets on worker threads, so the first frame does not wait for every PNG one after the
// other, and shrinks each to the size it is drawn at, cell by cell (so frames never bleed into each
// other); large shrunk sheets are kept in a cache folder as raw pixels for the next launch. Only the SDL
// backend uses it; the decoded images go to the render thread, which makes the textures.
#include <future>
#include <memory>
#include <tuple>
#include <map>
#include <string>
#include <utility>

struct SDL_Surface;

namespace kl {

struct ImageLibrary;

// A sheet of cells of cell_width x cell_height pixels, each shrunk to cell_w x cell_h (0: kept as it is).
struct ArtRequest {
    std::string file;
    int cell_width = 0, cell_height = 0;
    int cell_w = 0, cell_h = 0;
    bool shrinks() const { return cell_w > 0 && cell_h > 0 && (cell_w < cell_width || cell_h < cell_height); }
    bool operator<(const ArtRequest& o) const {
        return std::tie(file, cell_w, cell_h, cell_width, cell_height) <
               std::tie(o.file, o.cell_w, o.cell_h, o.cell_width, o.cell_height);
    }
};

class ArtDecoder {
public:
    ArtDecoder();
    ~ArtDecoder();
    ArtDecoder(const ArtDecoder&) = delete;
    ArtDecoder& operator=(const ArtDecoder&) = delete;

    // Folder of the shrunk large sheets kept as raw pixels ("" for none).
    void set_cache_dir(std::string dir) { m_cache_dir = std::move(dir); }
    // Starts decoding unless the same request is already under way. SDL_image is loaded first (on this
    // thread) unless the sheet's shrunk copy is in the cache.
    void start(const ArtRequest& request);
    // The decoded image (the caller owns it), waiting for it if need be; nullptr when it was never
    // started or could not be read.
    SDL_Surface* take(const ArtRequest& request);
    // Decodes on the calling thread.
    SDL_Surface* decode_now(const ArtRequest& request);
    // Decodes from the cache, else with load (SDL_image's; none: from the cache only).
    using PngLoad = SDL_Surface* (*)(const char* file);
    static SDL_Surface* decode(const ArtRequest& request, const std::string& cache_dir, PngLoad load);

private:
    bool cached(const ArtRequest& request) const;
    std::map<ArtRequest, std::future<SDL_Surface*>> m_jobs;
    std::string m_cache_dir;
    std::unique_ptr<ImageLibrary> m_image; // SDL_image, loaded by the first sheet not in the cache
};

// Shrinks an image of four bytes a pixel, alpha last, made of cells of cell_width x cell_height, to cells
// of cell_w x cell_h: each pixel the mean of the part of its cell it covers, colours weighted by their
// alpha, so transparent pixels lend no colour to an edge. The caller owns the result.
SDL_Surface* shrink_cells(SDL_Surface* image, int cell_width, int cell_height, int cell_w, int cell_h);

} // namespace kl
