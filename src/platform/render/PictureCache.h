#pragma once
// SVG pictures rasterised once per size and kept on disk, so that a later start shows its first
// frame without rasterising again (the renderer keeps the filled shapes of a scene's first frames
// here too, by the text of their triangles): one file per picture and size in the user's cache folder
// ("$XDG_CACHE_HOME/TankRank/pictures", else "~/.cache/TankRank/pictures"; TANKRANK_CACHE_DIR
// overrides it, and an empty value turns the cache off). A file is named after a hash of the SVG
// text and the size asked for, so an edited picture is simply rasterised anew; it holds the raw
// ARGB8888 pixels behind a small header, checked when read (a damaged or foreign file is ignored
// and written again). The folder is emptied when it grows beyond a bound, and a run writes at most
// a bounded amount, so pictures that change size every frame cannot fill the disk.
#include "platform/render/SdlHandle.h"

#include <string_view>

namespace engine {

class PictureCache {
public:
    /// The raster of `svg` asked for at w x h, when one was kept; nullptr otherwise.
    [[nodiscard]] static SurfaceHandle Load(std::string_view svg, int w, int h);
    /// Keeps `pixels` (ARGB8888), the raster of `svg` asked for at w x h. Failures are silent: the
    /// cache only saves time.
    static void Store(std::string_view svg, int w, int h, SDL_Surface& pixels);
    /// Forgets the folder chosen, so that a changed TANKRANK_CACHE_DIR takes effect (tests).
    static void Reset();
};

}  // namespace engine
