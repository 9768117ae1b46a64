#include "platform/render/Picture.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Two pixels at a time, one 16-bit lane per channel (B, G, R, A in memory order): the compiler
// turns these into SIMD instructions where the target has them, and plain code elsewhere.
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Lanes = uint16_t __attribute__((vector_size(16)));

inline Lanes Load2(const uint32_t* p) {
    Bytes8 b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, Lanes);
}

inline void Store2(uint32_t* p, Lanes v) {
    const Bytes8 b = __builtin_convertvector(v, Bytes8);
    std::memcpy(p, &b, sizeof b);
}

/// a * b / 255, rounded, per lane (a, b <= 255).
inline Lanes Mul(Lanes a, Lanes b) {
    const Lanes t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

/// Two source pixels, modulated by `m`, blended over two destination pixels (non-premultiplied,
/// as SDL's blend: colour = s * sa + d * (1 - sa), alpha = sa + da * (1 - sa)).
inline Lanes Blend(Lanes s, Lanes d, Lanes m) {
    s = Mul(s, m);
    const Lanes a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    const Lanes keepColour = {0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
    const Lanes alphaLane = {0, 0, 0, 255, 0, 0, 0, 255};
    const Lanes srcWeight = (a & keepColour) | alphaLane;
    return Mul(s, srcWeight) + Mul(d, Lanes{} + 255 - a);
}

enum class Op { Copy, Multiply, Blend };

// Eight pixels at a time for long spans. Each pixel's bytes (B, G, R, A in memory order) are two
// 16-bit lanes, B | G << 8 and R | A << 8; masking and shifting those lanes splits the pixels into
// a "low" vector of their B and R bytes and a "high" one of their G and A bytes, each byte in a
// lane of its own, with no unpacking: one multiply of each half treats all eight pixels. The
// arithmetic is Mul's and Blend's, lane for lane, so both ways give the same pixels. These
// helpers never leave this file and are always inlined: a call that passed 32-byte vectors between
// the AVX2 loop below and a baseline-built helper would disagree on where the vector travels.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
using Wide = uint16_t __attribute__((vector_size(32)));
using Wide32 = uint32_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Wide MulWide(Wide a, Wide b) {
    const Wide t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

/// The same value in both lanes of every pixel (`low`, `high`: the pixel's two lanes).
[[gnu::always_inline]] inline Wide PairLanes(uint16_t low, uint16_t high) {
    Wide v;
    for (int k = 0; k < 16; k += 2) v[k] = low, v[k + 1] = high;
    return v;
}

// On x86-64 the long loops are built twice, for the baseline processor and for AVX2 (sixteen lanes
// to a register instead of eight), and the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__EMSCRIPTEN__)
#define PICTURE_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PICTURE_WIDE_CLONES
#endif

/// The first `n` - `n` % 8 pixels of a Multiply or Blend span (see Span); returns how many it did.
PICTURE_WIDE_CLONES int SpanWide(uint32_t* dst, const uint32_t* src, int n, Op op, SDL_Color m) {
    const Wide modLow = PairLanes(m.b, m.r), modHigh = PairLanes(m.g, m.a);
    const bool mulLow = m.b != 255 || m.r != 255, mulHigh = m.g != 255 || m.a != 255;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Wide s;
        std::memcpy(&s, src + i, sizeof s);
        Wide sl = s & 0xff, sh = s >> 8;
        if (mulLow) sl = MulWide(sl, modLow);
        if (mulHigh) sh = MulWide(sh, modHigh);
        if (op == Op::Blend) {
            Wide d;
            std::memcpy(&d, dst + i, sizeof d);
            // The compiler's own bit cast: the browser's library has no std::bit_cast.
            const Wide32 a = __builtin_bit_cast(Wide32, sh) >> 16;  // each pixel's alpha, in its low lane
            const Wide aa = __builtin_bit_cast(Wide, a | (a << 16)), wh = __builtin_bit_cast(Wide, a | 0x00ff0000u);
            const Wide keep = 255 - aa;
            sl = MulWide(sl, aa) + MulWide(d & 0xff, keep);  // B, R: s * sa + d * (1 - sa)
            sh = MulWide(sh, wh) + MulWide(d >> 8, keep);    // G likewise; A: sa + da * (1 - sa)
        }
        const Wide out = sl | (sh << 8);
        std::memcpy(dst + i, &out, sizeof out);
    }
    return i;
}

/// `n` pixels of one run from `src` onto `dst`.
inline void Span(uint32_t* dst, const uint32_t* src, int n, Op op, Lanes m) {
    if (op == Op::Copy) {
        std::memcpy(dst, src, size_t(n) * 4);
        return;
    }
    int i = n >= 8 ? SpanWide(dst, src, n, op, {Uint8(m[2]), Uint8(m[1]), Uint8(m[0]), Uint8(m[3])}) : 0;
    if (op == Op::Multiply)
        for (; i + 2 <= n; i += 2) Store2(dst + i, Mul(Load2(src + i), m));
    else
        for (; i + 2 <= n; i += 2) Store2(dst + i, Blend(Load2(src + i), Load2(dst + i), m));
    if (i < n) {  // the odd last pixel, through a pair
        uint32_t s2[2] = {src[i], 0}, d2[2] = {dst[i], 0};
        Store2(d2, op == Op::Multiply ? Mul(Load2(s2), m) : Blend(Load2(s2), Load2(d2), m));
        dst[i] = d2[0];
    }
}

/// `n` pixels of `dst` with the colour `c` (0 < alpha < 255) blended over them: the same pixels as
/// Blend of a pixel of that colour, with the colour's share worked out once.
PICTURE_WIDE_CLONES void BlendConstant(uint32_t* dst, int n, SDL_Color c) {
    const uint16_t a = c.a, keep = uint16_t(255 - a);
    auto mul = [](uint16_t x, uint16_t y) {  // Mul of one lane
        const unsigned t = unsigned(x) * y + 128;
        return uint16_t((t + (t >> 8)) >> 8);
    };
    // The colour's share of each channel; alpha gains a (SDL's blend: sa + da * (1 - sa)).
    const uint16_t addB = mul(c.b, a), addG = mul(c.g, a), addR = mul(c.r, a), addA = a;
    const Wide lowAdd = PairLanes(addB, addR), highAdd = PairLanes(addG, addA), keepWide = PairLanes(keep, keep);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Wide h;
        std::memcpy(&h, dst + i, sizeof h);
        h = (MulWide(h & 0xff, keepWide) + lowAdd) | ((MulWide(h >> 8, keepWide) + highAdd) << 8);
        std::memcpy(dst + i, &h, sizeof h);
    }
    for (; i < n; ++i) {  // the last few, one at a time
        const uint32_t d = dst[i];
        const uint32_t b = mul(uint16_t(d & 0xff), keep) + addB, g = mul(uint16_t((d >> 8) & 0xff), keep) + addG;
        const uint32_t r = mul(uint16_t((d >> 16) & 0xff), keep) + addR, al = mul(uint16_t(d >> 24), keep) + addA;
        dst[i] = (al << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace

Picture::Picture(SurfaceHandle pixels) : pixels_(PixelRuns::Plain(std::move(pixels))) {
    if (pixels_) runs_ = PixelRuns(*pixels_);
}

size_t Picture::bytes() const { return pixels_ ? size_t(pixels_->pitch) * size_t(pixels_->h) + runs_.bytes() : 0; }

void Picture::Blit(SDL_Surface* dst, int x, int y, SDL_Color m) const {
    if (!pixels_ || !dst || m.a == 0) return;
    const Uint32 format = dst->format->format;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || runs_.empty()) {
        SDL_SetSurfaceColorMod(pixels_.get(), m.r, m.g, m.b);
        SDL_SetSurfaceAlphaMod(pixels_.get(), m.a);
        SDL_Rect at{x, y, pixels_->w, pixels_->h};
        SDL_BlitSurface(pixels_.get(), nullptr, dst, &at);
        return;
    }
    const bool plainColour = m.r == 255 && m.g == 255 && m.b == 255;
    const Lanes lanes = {m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a};
    const Op opaqueOp = m.a != 255 ? Op::Blend : plainColour ? Op::Copy : Op::Multiply;
    runs_.ForEachClipped(*pixels_, dst, x, y, [&](uint32_t* out, const uint32_t* src, int a, int b, bool opaque) {
        Span(out + a, src + a, b - a, opaque ? opaqueOp : Op::Blend, lanes);
    });
}

bool Picture::Covers(const SDL_Surface* dst, int x, int y, SDL_Color m) const {
    if (!pixels_ || !dst || m.a != 255 || runs_.empty()) return false;
    const Uint32 format = dst->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (x > 0 || y > 0 || x + pixels_->w < dst->w || y + pixels_->h < dst->h) return false;
    if (runs_.allOpaque()) return true;
    // A picture with a soft or see-through margin off the target (a ground larger than the
    // screen) still covers it when each row it puts on the target is one opaque run there.
    const int from = -x, to = dst->w - x;
    for (int sy = -y, last = dst->h - y; sy < last; ++sy) {
        bool covered = false;
        for (const PixelRuns::Run *r = runs_.RowBegin(sy), *end = runs_.RowEnd(sy); r != end && !covered; ++r)
            covered = r->opaque && int(r->x) <= from && int(r->x) + int(r->length) >= to;
        if (!covered) return false;
    }
    return true;
}

void Picture::BlendFill(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color c) {
    if (!dst || c.a == 0) return;
    const Uint32 format = dst->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) {
        // SDL's own blended fill (the software renderer's): through a one-pixel picture would be
        // slower still, so the format's mapped colour goes straight in when opaque.
        if (c.a == 255) SDL_FillRect(dst, &rect, SDL_MapRGBA(dst->format, c.r, c.g, c.b, c.a));
        else {
            SurfaceHandle one(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!one) return;
            SDL_FillRect(one.get(), nullptr, (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
            SDL_SetSurfaceBlendMode(one.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at = rect;
            SDL_BlitScaled(one.get(), nullptr, dst, &at);
        }
        return;
    }
    SDL_Rect clip, r;
    SDL_GetClipRect(dst, &clip);
    if (!SDL_IntersectRect(&rect, &clip, &r)) return;
    const uint32_t px = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ptrdiff_t(y) * dst->pitch) + r.x;
        if (c.a == 255) std::fill(out, out + r.w, px);
        else BlendConstant(out, r.w, c);
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

}  // namespace engine
