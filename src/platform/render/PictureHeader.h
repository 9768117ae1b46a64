#pragma once
// What a picture file says of itself before anything is decoded: the size an SVG's <svg> tag
// declares (width and height, else its viewBox), whether SVG text can give a picture at all, and a
// PNG header's size. Used to refuse pictures over the size cap before they cost memory, and to
// rasterise an SVG at its own size.
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

class PictureHeader {
public:
    /// The <svg> tag of the text (from "<svg" up to its ">"), or nothing.
    [[nodiscard]] static std::optional<std::string_view> SvgTag(std::string_view svg);
    /// The quoted value of attribute `name` in a tag (a whole attribute name: "width" is not
    /// "stroke-width"), or nothing.
    [[nodiscard]] static std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name);
    /// A length in pixels as the rasteriser reads it (96 dots per inch): a number with no unit or
    /// an absolute one. Nothing for forms that depend on something else (percent, em).
    [[nodiscard]] static std::optional<double> SvgLength(std::string_view v);
    /// The size an SVG says it has, in pixels: its width and height, else its viewBox. Nothing
    /// when it gives neither in a readable form (the rasteriser then works it out from what it draws).
    [[nodiscard]] static std::optional<std::pair<double, double>> SvgDeclaredSize(std::string_view svg);
    /// The width and height of the <svg> tag when both are whole pixel numbers (1 to 16384, an
    /// optional "px"), as the rasteriser reads them; false otherwise.
    [[nodiscard]] static bool SvgWholePixelSize(std::string_view svg, int& w, int& h);
    /// Whether SVG text can give a picture at all: its <svg> tag is closed, and it has a size or a
    /// viewBox, or draws something. SDL_image loses the picture it parsed when it finds no size in
    /// it, so text that cannot have one is turned away before it gets there (the answer is the same).
    [[nodiscard]] static bool SvgMayHaveSize(std::string_view svg);
    /// The width and height a PNG file's header gives.
    [[nodiscard]] static std::optional<std::pair<double, double>> PngSize(std::string_view bytes);
};

}  // namespace engine
