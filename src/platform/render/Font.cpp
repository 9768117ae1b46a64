#include "platform/render/Font.h"

#include "platform/core/Log.h"
#include "platform/io/FileIO.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace engine {
namespace {

struct FaceFile {
    std::string path;
    int index = 0;
};

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: the page ships one CJK face (cut to the game's characters and
// the common simplified set), which serves every pattern.
FaceFile Match(const std::string&) { return {"/fonts/tankrank-cjk.ttf", 0}; }
#else
FaceFile Match(const std::string& pattern) {
    FaceFile out;
    if (!FcInit()) return out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return out;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* m = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file) out.path = reinterpret_cast<char*>(file);
        int idx = 0;
        if (FcPatternGetInteger(m, FC_INDEX, 0, &idx) == FcResultMatch) out.index = idx;
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return out;
}
#endif

struct FontFiles {
    FaceFile primary, fallback;
};

const FontFiles& Files() {
    static const FontFiles f = [] {
        FontFiles r;
        // A sans-serif that covers Chinese draws everything in one face when the system has one.
        r.primary = Match("sans-serif:lang=zh-cn");
        r.fallback = Match("WenQuanYi Micro Hei");
        if (r.primary.path.empty()) r.primary = Match("sans-serif");
        if (r.fallback.path == r.primary.path && r.fallback.index == r.primary.index) r.fallback = {};
        if (r.primary.path.empty()) {
            r.primary = r.fallback;
            r.fallback = {};
        }
        return r;
    }();
    return f;
}

#ifdef __EMSCRIPTEN__
/// The bytes of a font file, read once for the page (every size opens the same bytes; the file is
/// in memory already, cut to the game's characters); nullptr when the file cannot be read.
const std::string* FileBytes(const std::string& path) {
    static std::map<std::string, std::optional<std::string>> files;
    auto it = files.find(path);
    if (it == files.end()) it = files.emplace(path, FileIO::ReadAll(path)).first;
    return it->second ? &*it->second : nullptr;
}

SDL_RWops* OpenFace(const std::string& path) {
    const std::string* bytes = FileBytes(path);
    return bytes ? SDL_RWFromConstMem(bytes->data(), int(bytes->size())) : nullptr;
}
#else
/// A font file, opened once for the process and shared by every size. A CJK face is megabytes
/// of which the game reads a few hundred kilobytes (its tables and the glyphs it draws), so it
/// is neither copied into memory whole nor mapped (the kernel maps a mapped file's neighbouring
/// pages too: most of the glyph table). Large reads (a table FreeType keeps) go straight to the
/// file; small ones (a glyph, a metric, read again by every size) come from kilobyte blocks read
/// once and kept.
class FaceBytes {
public:
    FaceBytes(int fd, Sint64 size) : fd_(fd), size_(size) {}
    [[nodiscard]] Sint64 size() const { return size_; }

    /// Up to `n` bytes at `at` into `out`; how many there were.
    size_t Read(char* out, size_t n, Sint64 at) {
        if (at < 0 || at >= size_) return 0;
        n = size_t(std::min<Sint64>(Sint64(n), size_ - at));
        if (n >= kDirect) return ReadFile(out, n, at);
        size_t got = 0;
        while (got < n) {
            const Sint64 pos = at + Sint64(got);
            const Block& b = BlockAt(pos / kBlock);
            const size_t from = size_t(pos % kBlock);
            if (from >= b.length) break;
            const size_t k = std::min(n - got, b.length - from);
            std::memcpy(out + got, b.bytes.data() + from, k);
            got += k;
        }
        return got;
    }

private:
    static constexpr Sint64 kBlock = 1024;
    static constexpr size_t kDirect = 4096;
    struct Block {
        std::array<char, kBlock> bytes;
        size_t length = 0;
    };

    size_t ReadFile(char* out, size_t n, Sint64 at) const {
        size_t got = 0;
        while (got < n) {
            const ssize_t r = ::pread(fd_, out + got, n - got, off_t(at) + off_t(got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += size_t(r);
        }
        return got;
    }

    const Block& BlockAt(Sint64 index) {
        auto [it, added] = blocks_.try_emplace(index);
        if (added) it->second.length = ReadFile(it->second.bytes.data(), size_t(kBlock), index * kBlock);
        return it->second;
    }

    int fd_;
    Sint64 size_;
    std::unordered_map<Sint64, Block> blocks_;
};

FaceBytes* OpenFile(const std::string& path) {
    static std::map<std::string, std::optional<FaceBytes>> files;  // open for the whole run
    auto it = files.find(path);
    if (it == files.end()) {
        std::optional<FaceBytes> file;
        // Without blocking, and only a regular file: never a FIFO or a device in a font's place.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) file.emplace(fd, st.st_size);
        else if (fd >= 0) ::close(fd);
        it = files.emplace(path, std::move(file)).first;
    }
    return it->second ? &*it->second : nullptr;
}

/// A reader of one open font at its own position (SDL_ttf keeps one per size).
struct FaceReader {
    FaceBytes* file;
    Sint64 at = 0;
};

FaceReader& ReaderOf(SDL_RWops* rw) { return *static_cast<FaceReader*>(rw->hidden.unknown.data1); }

SDL_RWops* OpenFace(const std::string& path) {
    FaceBytes* file = OpenFile(path);
    if (!file) return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new FaceReader{file};
    rw->size = [](SDL_RWops* c) -> Sint64 { return ReaderOf(c).file->size(); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        FaceReader& r = ReaderOf(c);
        const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? r.at : r.file->size();
        if (from + offset < 0) return SDL_SetError("seek before the start of a font file");
        return r.at = from + offset;
    };
    rw->read = [](SDL_RWops* c, void* ptr, size_t size, size_t maxnum) -> size_t {
        FaceReader& r = ReaderOf(c);
        if (size == 0) return 0;
        const size_t got = r.file->Read(static_cast<char*>(ptr), size * maxnum, r.at);
        r.at += Sint64(got);
        return got / size;
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* c) -> int {
        delete &ReaderOf(c);  // the file stays open for the other sizes
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}
#endif

FontHandle Open(const FaceFile& f, int size, bool bold) {
    if (f.path.empty()) return nullptr;
    FontHandle font;
    if (SDL_RWops* rw = OpenFace(f.path)) font.reset(TTF_OpenFontIndexRW(rw, 1, size, f.index));  // closes `rw`
    if (!font) font.reset(TTF_OpenFontIndex(f.path.c_str(), size, f.index));
    if (!font) return nullptr;
    if (bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return font;
}

/// The one face of `f` for the process, opened at `size` the first time; nullptr (asked again next
/// time) when the file does not open.
Font::SharedFace* FaceOf(const FaceFile& f, int size) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font::SharedFace>> faces;
    if (f.path.empty()) return nullptr;
    auto& face = faces[{f.path, f.index}];
    if (!face) {
        FontHandle font = Open(f, size, false);
        if (!font) return nullptr;
        face = std::make_unique<Font::SharedFace>(Font::SharedFace{std::move(font), size, TTF_STYLE_NORMAL});
    }
    return face.get();
}

// Covers more than Chinese: kana, Hangul syllables and full-width forms are also in these ranges,
// and WrapLines() may break on either side of them.
bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// The lead byte tells the length and each later byte carries 6 bits: U+4E2D becomes E4 B8 AD.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Font::FindFile(const std::string& pattern) { return Match(pattern).path; }

Font* Font::Get(int pixelSize, bool bold) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;
    static bool reported = false;
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reported) Log::Error("the text system cannot start: {}", TTF_GetError());
        reported = true;
        return nullptr;
    }
    const FontFiles& files = Files();
    auto f = std::unique_ptr<Font>(new Font);
    f->size_ = pixelSize;
    f->bold_ = bold;
    f->primary_ = FaceOf(files.primary, pixelSize);
    f->fallback_ = FaceOf(files.fallback, pixelSize);
    if (!f->primary_) std::swap(f->primary_, f->fallback_);
    TTF_Font* primary = f->primary_ ? f->Use(f->primary_) : nullptr;
    if (!primary) {
        if (!reported) Log::Error("no font found for text (looked for a sans-serif and 'WenQuanYi Micro Hei')");
        reported = true;
        return nullptr;
    }
    f->lineHeight_ = TTF_FontLineSkip(primary);
    f->ascent_ = TTF_FontAscent(primary);
    Font* raw = f.get();
    fonts[key] = std::move(f);
    return raw;
}

int Font::lineHeight() const { return lineHeight_; }
int Font::ascent() const { return ascent_; }

TTF_Font* Font::Use(SharedFace* face) const {
    TTF_Font* font = face->font.get();
    if (face->size != size_) {
        if (TTF_SetFontSize(font, size_) != 0) {
            Log::Error("the font cannot be set to {} pixels: {}", size_, TTF_GetError());
            return nullptr;
        }
        face->size = size_;
    }
    const int style = bold_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (face->style != style) {
        TTF_SetFontStyle(font, style);
        face->style = style;
    }
    return font;
}

// Needs i < s.size(). It moves i forward by at least one byte even on bad input, so loops over the
// text end.
uint32_t Font::NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The high bits of the lead byte give the length: 0xE4 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        // Skips just the lead byte, so the byte that broke the sequence is decoded afresh and a
        // valid character there is kept.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return cp;
}

const Font::Glyph& Font::GlyphOf(uint32_t cp) const {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    SharedFace* face = primary_;
    if (fallback_ && !TTF_GlyphIsProvided32(primary_->font.get(), cp) &&
        TTF_GlyphIsProvided32(fallback_->font.get(), cp))
        face = fallback_;
    int adv = 0;
    TTF_Font* font = Use(face);
    if (!font || TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
    return glyphs_.emplace(cp, Glyph{adv, face->font.get()}).first->second;
}

TTF_Font* Font::FaceFor(uint32_t cp) const {
    if (!fallback_ || cp < 0x80) return Use(primary_);
    TTF_Font* face = GlyphOf(cp).face;
    return face == fallback_->font.get() ? Use(fallback_) : Use(primary_);
}

int Font::Advance(uint32_t cp) const {
    if (cp < 0x80 && !asciiAdvance_.empty() && asciiAdvance_[cp] >= 0) return asciiAdvance_[cp];
    if (cp >= 0x80) return GlyphOf(cp).advance;
    int adv = 0;
    TTF_Font* font = Use(primary_);
    if (!font || TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
    if (asciiAdvance_.empty()) asciiAdvance_.assign(128, -1);
    asciiAdvance_[cp] = adv;
    return adv;
}

std::vector<Font::Run> Font::Runs(std::string_view utf8) const {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        uint32_t cp = NextCodePoint(utf8, i);
        TTF_Font* face = FaceFor(cp);
        std::string piece;
        if (cp == 0xFFFD && utf8.substr(start, 3) != "\xEF\xBF\xBD") AppendUtf8(piece, cp);
        else piece.assign(utf8.substr(start, i - start));
        if (runs.empty() || runs.back().face != face) runs.push_back({std::string{}, face});
        runs.back().text += piece;
    }
    // Both faces at this size and weight, as the runs are drawn.
    for (SharedFace* face : {primary_, fallback_})
        if (face) (void)Use(face);
    return runs;
}

int Font::LineWidth(std::string_view utf8) const {
    int w = 0;
    size_t i = 0;
    while (i < utf8.size()) w += Advance(NextCodePoint(utf8, i));
    // A plain sum of advances, without kerning between neighbours.
    return w;
}

std::vector<std::string> Font::WrapLines(std::string_view text, float wrapWidth) const {
    std::vector<std::string> lines;
    size_t pos = 0;
    // Runs once per newline and once more for the rest, so empty text gives one empty line and
    // "a\n" gives "a" and "".
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrapWidth <= 0) {
            lines.emplace_back(para);
        } else {
            // Greedy: add characters; at the edge, break at the last space or Chinese character
            // boundary (or inside an over-long word when there is none).
            std::string line;
            int width = 0;
            size_t breakAt = std::string::npos;  // byte index in `line` where it may break
            size_t i = 0;
            while (i < para.size()) {
                size_t start = i;
                uint32_t cp = NextCodePoint(para, i);
                int adv = Advance(cp);
                bool cjk = IsCjk(cp);
                // A character that exactly fills the width still fits. One wider than the whole
                // width is put on an empty line anyway, since breaking there would gain nothing.
                if (width + adv > wrapWidth && !line.empty()) {
                    if (cp == ' ') {  // a space at the edge ends the line and is dropped
                        while (!line.empty() && line.back() == ' ') line.pop_back();
                        lines.push_back(line);
                        line.clear();
                        width = 0;
                        breakAt = std::string::npos;
                        continue;
                    }
                    // The whole line goes out when the break falls at its end, or when there is no
                    // earlier place to break.
                    if (cjk || breakAt == std::string::npos || breakAt >= line.size()) {
                        while (!line.empty() && line.back() == ' ') line.pop_back();
                        lines.push_back(line);
                        line.clear();
                    } else {
                        // With "hello wor" and an "l" that no longer fits, breakAt is 6: "hello"
                        // goes out and "wor" starts the next line.
                        std::string head = line.substr(0, breakAt);
                        while (!head.empty() && head.back() == ' ') head.pop_back();
                        lines.push_back(head);
                        size_t k = breakAt;
                        while (k < line.size() && line[k] == ' ') ++k;
                        line = line.substr(k);
                    }
                    // The carried-over text has to be measured again, since width still counts the
                    // part just sent out.
                    width = LineWidth(line);
                    breakAt = std::string::npos;
                }
                // Allows a break between a Latin word and the character after it, without a space.
                if (cjk && !line.empty()) breakAt = line.size();
                line.append(para.substr(start, i - start));
                width += adv;
                if (cp == ' ' || cjk) breakAt = line.size();
            }
            // Also pushed when empty, so blank lines in the text are kept.
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

}  // namespace engine
