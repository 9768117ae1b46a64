#include "platform/io/OutsideWorld.h"

#include <algorithm>
#include <cstring>

namespace engine {

void OutsideWorld::Read(Source source, std::span<unsigned char> answer,
                        const std::function<void(std::span<unsigned char>)>& ask) {
    if (!(replay && replay(source, answer))) ask(answer);
    if (record) record(source, answer);
}

std::string OutsideWorld::ReadText(Source source, const std::function<std::string()>& ask) {
    // A text longer than this is cut (nothing asked this way says more than a line).
    constexpr uint32_t kLongest = 4096;
    std::string text;
    bool asked = false;
    auto askOnce = [&] {
        if (!asked) {
            text = ask();
            asked = true;
        }
        if (text.size() > kLongest) text.resize(kLongest);
    };
    uint32_t size = 0;
    Read(source, std::span(reinterpret_cast<unsigned char*>(&size), sizeof size), [&](std::span<unsigned char> bytes) {
        askOnce();
        size = uint32_t(text.size());
        std::memcpy(bytes.data(), &size, sizeof size);
    });
    size = std::min(size, kLongest);
    std::string answer(size, '\0');
    if (size > 0)
        Read(source, std::span(reinterpret_cast<unsigned char*>(answer.data()), size),
             [&](std::span<unsigned char> bytes) {
                 askOnce();  // a recording that held the length but not the text: the real source, cut to fit
                 text.resize(bytes.size());
                 std::memcpy(bytes.data(), text.data(), bytes.size());
             });
    return answer;
}

}  // namespace engine
