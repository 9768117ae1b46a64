/*
 * Turns a recorded run into bytes and back. The Append functions each add one record to a string,
 * so a writer can call them as the run goes on; Encode uses the same ones to write a finished
 * Recording. Load reads a file and hands its bytes to Parse, which checks the two text lines and
 * then walks the binary records with a Cursor, filling frames, events and per-source answer
 * queues. AppendEvent and ReadEvent are two halves of one layout: a field added, dropped or
 * reordered in one must change in the other. Print and Describe give the readable listing.
 */
#include "platform/app/Recording.h"

#include "platform/io/FileIO.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Seven bits a byte, lowest first, with the top bit set on every byte but the last. 300 is written
// as AC 02: the low seven bits 2C with the top bit added, then 300 >> 7 = 2.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(char(0x80 | (v & 0x7f)));
        v >>= 7;
    }
    out.push_back(char(v));
}
// Zigzag: the sign moves into the lowest bit, so small negative numbers stay short too. 0, -1, 1,
// -2 become 0, 1, 2, 3; without this, -1 would take the full ten bytes of a varint.
void PutSigned(std::string& out, int64_t v) { PutVarint(out, (uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
// Copies the value's bytes as they lie in memory, so a double comes back bit for bit and a
// replayed time step is exactly the recorded one.
template <class T>
void PutRaw(std::string& out, T v) {  // the machines we build for are little-endian
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    out.append(bytes, sizeof(T));
}
// The length goes first, so the data may hold any byte, zeros and line breaks included.
// Cursor::Bytes reads this form.
void PutBytes(std::string& out, const void* data, std::size_t size) {
    PutVarint(out, size);
    out.append(static_cast<const char*>(data), size);
}

/// Reads records from the bytes after the header; each Get fails (false) at the end of the data.
class Cursor {
public:
    // `at` may equal the data's size (a file that ends with its header), but not exceed it. Each
    // reader checks before it advances, so at_ stays within the size and the subtractions from it
    // below cannot wrap.
    Cursor(const std::string& data, std::size_t at) : data_(data), at_(at) {}
    [[nodiscard]] bool AtEnd() const { return at_ >= data_.size(); }
    [[nodiscard]] std::size_t offset() const { return at_; }
    bool Byte(unsigned char& b) {
        if (at_ >= data_.size()) return false;
        b = static_cast<unsigned char>(data_[at_++]);
        return true;
    }
    // A 64-bit value needs at most ten bytes (shifts 0 to 63). If the tenth still has its top bit
    // set the number is refused, which bounds the loop on damaged data.
    bool Varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            unsigned char b;
            if (!Byte(b)) return false;
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    // Undoes PutSigned: 3 gives (3 >> 1) ^ -1 = 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
    bool Signed(int64_t& v) {
        uint64_t u;
        if (!Varint(u)) return false;
        v = int64_t(u >> 1) ^ -int64_t(u & 1);
        return true;
    }
    template <class T>
    bool Raw(T& v) {
        if (data_.size() - at_ < sizeof(T) || at_ > data_.size()) return false;
        std::memcpy(&v, data_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    // The length is checked against the limit (16 MiB by default) and the bytes left before
    // anything is copied, so a damaged length cannot cause a huge allocation. After a failure the
    // cursor may already stand past the length; Parse stops there and does not try again.
    bool Bytes(std::string& out, uint64_t limit = 1u << 24) {
        uint64_t n;
        if (!Varint(n) || n > limit || data_.size() - at_ < n) return false;
        out.assign(data_, at_, std::size_t(n));
        at_ += std::size_t(n);
        return true;
    }

private:
    // A reference, not a copy: the string must outlive the cursor.
    const std::string& data_;
    std::size_t at_;
};

// Damaged bytes can decode to NaN or infinity, which would otherwise reach the game as a position.
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Reads what AppendEvent writes after the record's type byte. False means either that the data ran
// out or that a field is out of range; Parse treats both as the end of the run.
bool ReadEvent(Cursor& c, InputEvent& e) {
    unsigned char kind;
    if (!c.Byte(kind) || kind < 1 || kind > InputEvent::kKinds) return false;
    // Starts from a fresh event, so fields this kind does not store hold their defaults and not
    // leftovers.
    e = InputEvent{};
    e.kind = Kind(kind);
    int64_t id = 0;
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            if (!c.Signed(id) || !c.Raw(e.position.x) || !c.Raw(e.position.y) || !Finite(e.position)) return false;
            if (id < 0 || id > 1000) return false;  // pointer ids count fingers
            e.id = int(id);
            return true;
        case Kind::MouseButton: {
            unsigned char button, down;
            if (!c.Byte(button) || !c.Byte(down)) return false;
            e.id = button;
            e.down = down != 0;
            return true;
        }
        case Kind::Key: {
            int32_t key;
            unsigned char flags;
            if (!c.Raw(key) || !c.Byte(flags)) return false;
            e.key = key;
            e.down = flags & 1;
            e.repeat = flags & 2;
            return true;
        }
        case Kind::Text: return c.Bytes(e.text);
        case Kind::Composition:
            // The id is checked against the int range before it is narrowed, as the varint can
            // carry any 64-bit value.
            if (!c.Signed(id) || !c.Bytes(e.text) || id < INT32_MIN || id > INT32_MAX) return false;
            e.id = int(id);
            return true;
        case Kind::Wheel:
        case Kind::Resize: return c.Raw(e.position.x) && c.Raw(e.position.y) && Finite(e.position);
        case Kind::FocusLost:
        case Kind::FocusGained:
        case Kind::Quit: return true;
    }
    return false;
}

const char* SourceName(int source) {
    switch (OutsideWorld::Source(source)) {
        case OutsideWorld::Source::Clock: return "clock";
        case OutsideWorld::Source::Seed: return "seed";
        case OutsideWorld::Source::Entropy: return "random bytes";
        case OutsideWorld::Source::SoundDevice: return "sound device";
    }
    return "?";
}

constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes make 24 bits, written as four characters of six bits. A short last group is padded
// with '=': "Man" gives "TWFu", "Ma" gives "TWE=" and "M" gives "TQ==". Empty input gives an empty
// string.
std::string EncodeBase64(const std::string& in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = uint32_t(static_cast<unsigned char>(in[i])) << 16;
        if (i + 1 < in.size()) n |= uint32_t(static_cast<unsigned char>(in[i + 1])) << 8;
        if (i + 2 < in.size()) n |= uint32_t(static_cast<unsigned char>(in[i + 2]));
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out.push_back(i + 1 < in.size() ? kBase64[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < in.size() ? kBase64[n & 63] : '=');
    }
    return out;
}

// Collects six bits a character and gives out a byte whenever eight are there. For "TQ==": T is 19
// and Q is 16, so n = 19 * 64 + 16 = 1232 with 12 bits held; 1232 >> 4 = 77 is 'M', and the four
// bits left over are dropped.
std::optional<std::string> DecodeBase64(const std::string& in) {
    if (in.size() % 4 != 0) return std::nullopt;
    std::string out;
    uint32_t n = 0;
    int bits = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '=') {
            // Padding may begin only in the last two places; earlier it means damage.
            if (i + 2 < in.size()) return std::nullopt;
            break;
        }
        const char* at = std::strchr(kBase64, c);
        // strchr also finds the string's closing zero, so a zero byte in the input needs its own
        // test or it would decode as a 65th digit.
        if (!at || !c) return std::nullopt;
        n = (n << 6) | uint32_t(at - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((n >> bits) & 0xff));
        }
    }
    return out;
}

}  // namespace

// Tries the bytes as a JSON string and falls back to base64 when that fails, so text stores stay
// readable in the header and binary ones still survive the trip through JSON.
Json Recording::StoreValue(const std::string& bytes) {
    Json text = bytes;
    try {
        (void)text.dump();  // throws on bytes that are not UTF-8
        return Json{{"text", bytes}};
    } catch (const Json::exception&) { return Json{{"base64", EncodeBase64(bytes)}}; }
}

std::optional<std::string> Recording::StoreBytes(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    if (auto t = value.find("text"); t != value.end() && t->is_string()) return t->get<std::string>();
    if (auto b = value.find("base64"); b != value.end() && b->is_string()) return DecodeBase64(b->get<std::string>());
    return std::nullopt;
}

void Recording::AppendFrame(std::string& out, double timeStep) {
    out.push_back(char(FrameRecord));
    PutRaw(out, timeStep);
}

// Writes just the fields its kind uses, in the order ReadEvent takes them. The event belongs to
// the last frame record before it, so AppendFrame must have been called first.
void Recording::AppendEvent(std::string& out, const InputEvent& e) {
    out.push_back(char(EventRecord));
    out.push_back(char(e.kind));
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            PutSigned(out, e.id);
            PutRaw(out, e.position.x);
            PutRaw(out, e.position.y);
            break;
        case Kind::MouseButton:
            out.push_back(char(e.id));
            out.push_back(char(e.down ? 1 : 0));
            break;
        case Kind::Key:
            PutRaw(out, int32_t(e.key));
            // Bit 0 is down, bit 1 is repeat: a held key that repeats is 3, a release is 0.
            out.push_back(char((e.down ? 1 : 0) | (e.repeat ? 2 : 0)));
            break;
        case Kind::Text: PutBytes(out, e.text.data(), e.text.size()); break;
        case Kind::Composition:
            PutSigned(out, e.id);
            PutBytes(out, e.text.data(), e.text.size());
            break;
        case Kind::Wheel:
        case Kind::Resize:
            PutRaw(out, e.position.x);
            PutRaw(out, e.position.y);
            break;
        case Kind::FocusLost:
        case Kind::FocusGained:
        case Kind::Quit: break;
    }
}

// The answer is kept with its length because the replay compares it with the size asked for. An
// eight-byte answer takes 11 bytes: type, source, length 8, then the data.
void Recording::AppendAnswer(std::string& out, OutsideWorld::Source source, const unsigned char* data,
                             std::size_t size) {
    out.push_back(char(AnswerRecord));
    out.push_back(char(source));
    PutBytes(out, data, size);
}

void Recording::AppendEnd(std::string& out, uint64_t frames, uint64_t sceneHash) {
    out.push_back(char(EndRecord));
    PutVarint(out, frames);
    PutRaw(out, sceneHash);
}

std::optional<Recording> Recording::Load(const std::string& path, std::string& error) {
    FileIO::ReadResult file = FileIO::Read(path);
    if (file.status == FileIO::ReadResult::Status::Missing) return error = "no such file: " + path, std::nullopt;
    if (file.status != FileIO::ReadResult::Status::Read) return error = path + ": " + file.error, std::nullopt;
    return Parse(file.data, path, error);
}

std::string Recording::Encode() const {
    std::string out = std::string(kMagic) + '\n';
    // Without indentation the dump is a single line, and line breaks inside strings are escaped;
    // Parse depends on this, since it takes the next line break as the header's end.
    out += header.dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '\n';
    for (const Frame& f : frames) {
        AppendFrame(out, f.timeStep);
        for (uint32_t k = 0; k < f.eventCount; ++k) AppendEvent(out, events[f.firstEvent + k]);
    }
    // Source numbers start at 1, so slot 0 of the array stays empty. How answers of different
    // sources interleaved is lost here, but the order within a source is kept, and the replay
    // needs no more than that.
    for (int s = 1; s <= OutsideWorld::kSources; ++s)
        for (const std::string& a : answers[std::size_t(s)])
            AppendAnswer(out, OutsideWorld::Source(s), reinterpret_cast<const unsigned char*>(a.data()), a.size());
    if (complete) AppendEnd(out, frames.size(), finalSceneHash.value_or(0));
    return out;
}

std::optional<Recording> Recording::Parse(const std::string& data, const std::string& path, std::string& error) {
    const std::size_t magicEnd = data.find('\n');
    // Compares the whole first line, so a longer one that merely begins with the magic is refused
    // as well.
    if (magicEnd == std::string::npos || data.compare(0, magicEnd, kMagic) != 0)
        return error = path + " is not a tankrank recording", std::nullopt;
    const std::size_t headerEnd = data.find('\n', magicEnd + 1);
    if (headerEnd == std::string::npos) return error = path + ": the recording's header is cut short", std::nullopt;
    Recording r;
    // Parsing without exceptions: bad JSON comes back as a discarded value, tested next.
    r.header = Json::parse(data.begin() + std::ptrdiff_t(magicEnd + 1), data.begin() + std::ptrdiff_t(headerEnd),
                           nullptr, false);
    if (r.header.is_discarded() || !r.header.is_object())
        return error = path + ": the recording's header is not a JSON object", std::nullopt;
    Cursor c(data, headerEnd + 1);
    while (!c.AtEnd()) {
        const std::size_t recordStart = c.offset();
        unsigned char type;
        (void)c.Byte(type);
        bool whole = false;
        if (type == FrameRecord) {
            Frame f;
            if ((whole = c.Raw(f.timeStep))) {
                // Events are appended in file order, so a frame's events are one unbroken run: if
                // the first frame has two events, the second frame starts at index 2.
                f.firstEvent = uint32_t(r.events.size());
                r.frames.push_back(f);
            }
        } else if (type == EventRecord) {
            InputEvent e;
            // An input before any frame has nowhere to belong: it is read past and dropped, and
            // parsing goes on. Answers, in contrast, are kept even before the first frame.
            if ((whole = ReadEvent(c, e)) && !r.frames.empty()) {
                r.events.push_back(std::move(e));
                ++r.frames.back().eventCount;
            }
        } else if (type == AnswerRecord) {
            unsigned char source;
            std::string bytes;
            if ((whole = c.Byte(source) && source >= 1 && source <= OutsideWorld::kSources && c.Bytes(bytes))) {
                r.answers[source].push_back(std::move(bytes));
                ++r.answerCount;
            }
        } else if (type == EndRecord) {
            uint64_t frames, hash;
            // The frame count is read to get to the hash and is not kept.
            if ((whole = c.Varint(frames) && c.Raw(hash))) {
                r.finalSceneHash = hash;
                r.complete = true;
            }
        } else {
            // With at least one frame read, the caller gets a recording and a filled `error`
            // together, so a non-empty `error` alone does not mean failure.
            error = fmt::format("{}: unknown record at byte {}: the file is damaged there", path, recordStart);
            if (r.frames.empty()) return std::nullopt;
            break;  // what came before is still a run
        }
        if (!whole || r.complete) break;  // a record cut short: the run ended there
    }
    return r;
}

std::string Recording::Describe(const InputEvent& e) {
    const auto& p = e.position;
    switch (e.kind) {
        case Kind::PointerDown: return fmt::format("down {} ({}, {})", e.id, p.x, p.y);
        case Kind::PointerMove: return fmt::format("move {} ({}, {})", e.id, p.x, p.y);
        case Kind::PointerUp: return fmt::format("up {} ({}, {})", e.id, p.x, p.y);
        case Kind::MouseButton: return fmt::format("button {} {}", e.id, e.down ? "down" : "up");
        case Kind::Key:
            return fmt::format("key {} {}{}", SDL_GetKeyName(e.key), e.down ? "down" : "up",
                               e.repeat ? " (repeat)" : "");
        case Kind::Text: return fmt::format("text \"{}\"", e.text);
        case Kind::Composition: return fmt::format("composition \"{}\" cursor {}", e.text, e.id);
        case Kind::Wheel: return fmt::format("wheel ({}, {})", p.x, p.y);
        case Kind::Resize: return fmt::format("resize {}x{}", p.x, p.y);
        case Kind::FocusLost: return "focus lost";
        case Kind::FocusGained: return "focus gained";
        case Kind::Quit: return "quit";
    }
    return "?";
}

// Works on a copy of the header in which each well-formed store is replaced by its size or the
// word "binary", so the listing does not spill the stores' contents.
void Recording::Print(std::FILE* out) const {
    Json shown = header;
    if (shown.contains("stores") && shown["stores"].is_object()) {
        for (auto& [name, store] : shown["stores"].items()) {
            if (store.is_object() && store.contains("text") && store["text"].is_string())
                store = fmt::format("{} bytes", store["text"].get_ref<const std::string&>().size());
            else if (store.is_object() && store.contains("base64")) store = "binary";
        }
    }
    std::fprintf(out, "%s\n", shown.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
    std::size_t answersShown = 0;
    double time = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        // The time shown includes the frame's own step: with two steps of 0.016 the second frame
        // is at 0.032 s. Frames are numbered from 1 here, while the replay's index starts at 0.
        time += f.timeStep;
        std::string line = fmt::format("frame {} at {:.3f} s, step {:.6f} s", i + 1, time, f.timeStep);
        for (uint32_t k = 0; k < f.eventCount; ++k) line += (k ? "; " : ": ") + Describe(events[f.firstEvent + k]);
        std::fprintf(out, "%s\n", line.c_str());
    }
    for (int s = 1; s <= OutsideWorld::kSources; ++s) {
        answersShown += answers[std::size_t(s)].size();
        if (!answers[std::size_t(s)].empty())
            std::fprintf(out, "%zu %s answers from outside\n", answers[std::size_t(s)].size(), SourceName(s));
    }
    std::fprintf(out, "%zu frames, %zu inputs, %zu outside answers; %s\n", frames.size(), events.size(), answersShown,
                 complete ? "ended at quit" : "cut short (the run did not reach its quit)");
}

}  // namespace engine
