#pragma once
// Fonts found through fontconfig, one per pixel size and weight, cached for the process (each font
// file is read once into memory and opened once as a face that every size and weight shares,
// switched to the size in use when a font is used; advances are kept per size and character). The
// primary face is a sans-serif that covers Chinese when the system has one; a CJK-capable face
// ("WenQuanYi Micro Hei" or whatever fontconfig offers for zh) backs up every glyph the primary
// lacks, so Chinese text always renders. The browser build has no fontconfig: there every face is
// the packaged /fonts/tankrank-cjk.ttf (scripts/make-web-font).
#include "platform/render/SdlHandle.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The font of `pixelSize` (clamped to 4..512); nullptr, logged once, when no font file loads.
    [[nodiscard]] static Font* Get(int pixelSize, bool bold = false);
    /// The file fontconfig picks for a pattern such as "sans-serif:lang=zh-cn"; empty when none.
    [[nodiscard]] static std::string FindFile(const std::string& pattern);

    [[nodiscard]] int pixelSize() const { return size_; }
    /// Distance between baselines of consecutive lines, in pixels.
    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] int ascent() const;

    /// A run of text that one face draws.
    struct Run {
        std::string text;
        TTF_Font* face;
    };
    /// Splits `utf8` into runs of the primary face and the fallback for missing glyphs. The faces
    /// are left at this font's size and weight: draw the runs before another font is used.
    [[nodiscard]] std::vector<Run> Runs(std::string_view utf8) const;
    /// Width in pixels of a single line.
    [[nodiscard]] int LineWidth(std::string_view utf8) const;
    /// Advance of one code point.
    [[nodiscard]] int Advance(uint32_t codePoint) const;
    [[nodiscard]] TTF_Font* FaceFor(uint32_t codePoint) const;
    /// Lines of `utf8` wrapped into `wrapWidth` pixels (<= 0: only at '\n'); words break at spaces,
    /// Chinese between any two characters.
    [[nodiscard]] std::vector<std::string> WrapLines(std::string_view utf8, float wrapWidth) const;
    /// The next code point of `s` from `i` (advanced); U+FFFD for broken UTF-8.
    static uint32_t NextCodePoint(std::string_view s, size_t& i);

    /// One opened face of a font file, shared by every size and weight: a face computes its hinting
    /// data (a walk over every character of the file) once, not once per size.
    struct SharedFace {
        FontHandle font;
        int size = 0;
        int style = 0;
    };

private:
    Font() = default;
    /// `face` at this font's size and weight; nullptr when it cannot be switched to them.
    TTF_Font* Use(SharedFace* face) const;
    int size_ = 0;
    bool bold_ = false;
    int lineHeight_ = 0, ascent_ = 0;
    SharedFace* primary_ = nullptr;
    SharedFace* fallback_ = nullptr;  ///< null when no other face was found
    mutable std::vector<int> asciiAdvance_;
    /// Every other code point met so far: its advance and the face that draws it.
    struct Glyph {
        int advance;
        TTF_Font* face;
    };
    mutable std::unordered_map<uint32_t, Glyph> glyphs_;
    [[nodiscard]] const Glyph& GlyphOf(uint32_t codePoint) const;
};

}  // namespace engine
