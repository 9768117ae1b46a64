#include "platform/render/Font.h"

#include "platform/render/SdlHandle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

/// What a font of one size and weight measures and draws: advances, line metrics and the pixels
/// of each run.
struct Measured {
    std::vector<int> advances;
    int lineHeight = 0, ascent = 0, width = 0;
    std::vector<std::vector<Uint32>> runPixels;
    bool operator==(const Measured&) const = default;
};

constexpr const char* kText = "Tank 坦克排位 61 ★ Novák";

Measured Measure(Font& f) {
    Measured m;
    size_t i = 0;
    std::string_view text = kText;
    while (i < text.size()) m.advances.push_back(f.Advance(Font::NextCodePoint(text, i)));
    m.lineHeight = f.lineHeight();
    m.ascent = f.ascent();
    m.width = f.LineWidth(text);
    for (const Font::Run& run : f.Runs(text)) {
        SurfaceHandle s(TTF_RenderUTF8_Blended(run.face, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!s) {
            m.runPixels.emplace_back();
            continue;
        }
        std::vector<Uint32> px(size_t(s->w) * size_t(s->h) + 2);
        px[0] = Uint32(s->w);
        px[1] = Uint32(s->h);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&px[2 + size_t(y) * size_t(s->w)], static_cast<char*>(s->pixels) + y * s->pitch,
                        size_t(s->w) * 4);
        m.runPixels.push_back(std::move(px));
    }
    return m;
}

/// The same measures from a face opened for that size and weight alone, as every size once had.
Measured MeasureAlone(int size, bool bold) {
    Measured m;
    FontHandle face(TTF_OpenFont(Font::FindFile("sans-serif:lang=zh-cn").c_str(), size));
    if (!face) return m;
    if (bold) TTF_SetFontStyle(face.get(), TTF_STYLE_BOLD);
    TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
    size_t i = 0;
    std::string_view text = kText;
    while (i < text.size()) {
        int adv = 0;
        TTF_GlyphMetrics32(face.get(), Font::NextCodePoint(text, i), nullptr, nullptr, nullptr, nullptr, &adv);
        m.advances.push_back(adv);
    }
    m.lineHeight = TTF_FontLineSkip(face.get());
    m.ascent = TTF_FontAscent(face.get());
    return m;
}

// Every size and weight shares one face per font file, switched to the size in use: whatever was
// used before, a font measures and draws as it did the first time, and as a face of its own would.
TEST(Font, SizesShareAFaceYetEachMeasuresAndDrawsAsItsOwn) {
    struct Case {
        int size;
        bool bold;
    };
    const std::vector<Case> cases = {{20, false}, {31, true}, {20, true}, {48, false}, {13, false}};
    std::vector<Measured> first;
    for (const Case& c : cases) {
        Font* f = Font::Get(c.size, c.bold);
        ASSERT_NE(f, nullptr) << "no font on this machine";
        first.push_back(Measure(*f));
    }
    // Again in the reverse order: each one is switched back from another size or weight.
    for (size_t k = cases.size(); k-- > 0;) {
        Font* f = Font::Get(cases[k].size, cases[k].bold);
        EXPECT_EQ(Measure(*f), first[k]) << cases[k].size << (cases[k].bold ? " bold" : "");
        Measured alone = MeasureAlone(cases[k].size, cases[k].bold);
        if (alone.advances.empty()) continue;  // the face is not the one fontconfig names here
        EXPECT_EQ(first[k].advances, alone.advances) << cases[k].size;
        EXPECT_EQ(first[k].lineHeight, alone.lineHeight) << cases[k].size;
        EXPECT_EQ(first[k].ascent, alone.ascent) << cases[k].size;
    }
}

}  // namespace
}  // namespace engine
