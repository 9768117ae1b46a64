/*
 * Finds picture sizes by searching SVG text and reading fixed PNG offsets, without parsing XML or
 * decoding pixels. The functions that take whole SVG text begin with SvgTag; the size readers then
 * pass its result to Attribute and turn the quoted value into numbers. Nothing is kept between
 * calls. The string views handed back point into the caller's text and are valid only while it
 * lives.
 */
#include "platform/render/PictureHeader.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

std::optional<std::string_view> PictureHeader::SvgTag(std::string_view svg) {
    size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    // The view leaves out the ">" and still points into svg, which SvgMayHaveSize needs to work
    // out where the tag ends.
    return svg.substr(open, close - open);
}

std::optional<std::string_view> PictureHeader::Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // With name "width", the hit inside stroke-width="2" follows a "-" and is passed over; the
        // search goes on to one preceded by white space.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t q = at + name.size();
        // The bound comes first because both "=" and the quote after it are read; a space around
        // "=" is not accepted.
        if (q + 1 >= tag.size() || tag[q] != '=' || (tag[q + 1] != '"' && tag[q + 1] != '\'')) continue;
        size_t end = tag.find(tag[q + 1], q + 2);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(q + 2, end - q - 2);
    }
    return std::nullopt;
}

std::optional<double> PictureHeader::SvgLength(std::string_view v) {
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(v);
    char* end = nullptr;
    const double n = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
    // Factors to pixels: "72pt" gives 72 * 96 / 72 = 96, and "25.4mm" gives 96 as well.
    static constexpr std::pair<std::string_view, double> kUnits[] = {
        {"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}};
    for (const auto& [name, factor] : kUnits)
        if (unit == name) return n * factor;
    return std::nullopt;
}

std::optional<std::pair<double, double>> PictureHeader::SvgDeclaredSize(std::string_view svg) {
    const std::optional<std::string_view> tag = SvgTag(svg);
    if (!tag) return std::nullopt;
    const auto w = Attribute(*tag, "width"), h = Attribute(*tag, "height");
    if (w && h) {
        const auto pw = SvgLength(*w), ph = SvgLength(*h);
        // Both must be readable: width="100%" leaves the unit "%", so the viewBox decides instead.
        if (pw && ph) return std::pair{*pw, *ph};
    }
    if (const auto box = Attribute(*tag, "viewBox")) {
        std::string numbers(*box);
        for (char& c : numbers)
            if (c == ',') c = ' ';
        double v[4] = {};
        const char* at = numbers.c_str();
        // Each number is read from where the last one stopped: "0,0,64 32" yields 64 and 32, while
        // fewer than four numbers yield nothing.
        for (double& x : v) {
            char* end = nullptr;
            x = std::strtod(at, &end);
            if (end == at) return std::nullopt;
            at = end;
        }
        return std::pair{v[2], v[3]};
    }
    return std::nullopt;
}

bool PictureHeader::SvgWholePixelSize(std::string_view svg, int& w, int& h) {
    const std::optional<std::string_view> tag = SvgTag(svg);
    if (!tag) return false;
    auto number = [&](std::string_view name, int& out) {
        std::optional<std::string_view> v = Attribute(*tag, name);
        if (!v) return false;
        if (v->size() > 2 && v->substr(v->size() - 2) == "px") v->remove_suffix(2);
        long value = 0;
        bool digits = false;
        for (char c : *v) {  // whole numbers only; anything else is left to the rasteriser
            // Testing value before it grows keeps it at or below 163849, so a long string of
            // digits cannot overflow.
            if (c < '0' || c > '9' || value > 16384) return false;
            value = value * 10 + (c - '0');
            digits = true;
        }
        if (!digits || value < 1 || value > 16384) return false;
        out = int(value);
        return true;
    };
    // w may already be set when the height fails, so the outputs count only when the result is
    // true.
    return number("width", w) && number("height", h);
}

bool PictureHeader::SvgMayHaveSize(std::string_view svg) {
    const std::optional<std::string_view> tag = SvgTag(svg);
    if (!tag) return false;
    if (tag->find("viewBox") != std::string_view::npos) return true;
    if (tag->find("width") != std::string_view::npos && tag->find("height") != std::string_view::npos) return true;
    const size_t close = size_t(tag->data() - svg.data()) + tag->size();
    // Looks for a letter after "<", so "</svg>" and "<!--" do not count as elements.
    for (size_t at = svg.find('<', close); at != std::string_view::npos; at = svg.find('<', at + 1))
        if (at + 1 < svg.size() && std::isalpha(static_cast<unsigned char>(svg[at + 1]))) return true;
    return false;
}

std::optional<std::pair<double, double>> PictureHeader::PngSize(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach the end of the height: signature at 0, chunk name at 12, width at 16, height
    // at 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    // Most significant byte first: 00 00 01 00 reads as 256.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return double(v);
    };
    return std::pair{be32(16), be32(20)};
}

}  // namespace engine
