#include "platform/io/OutsideWorld.h"

namespace engine {

void OutsideWorld::Read(Source source, std::span<unsigned char> answer,
                        const std::function<void(std::span<unsigned char>)>& ask) {
    if (!(replay && replay(source, answer))) ask(answer);
    if (record) record(source, answer);
}

}  // namespace engine
