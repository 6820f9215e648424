/*
 * Splits a text resource into a shared list of names and draws one at random; until Init has
 * filled the list, a draw gives an empty name.
 */
#include "app/NicknameGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/TextResources.h"

namespace Zolvar {

void NicknameGenerator::Init() {
    nicknames.clear();
    auto text = eng::TextResources::Load("nicknames");
    if (!text) {
        eng::Log::Warning("NicknameGenerator - no \"nicknames\" text resource; opponents have no name");
        return;
    }
    size_t start = 0;
    for (size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1)
        nicknames.push_back(text->substr(start, end - start));
    // The text after the last line feed is an entry too, so a closing line feed adds an empty
    // name.
    nicknames.push_back(text->substr(start));
}

std::string NicknameGenerator::GetRandomNickname() {
    if (nicknames.empty()) return {};
    return nicknames[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(nicknames.size())))];
}

}  // namespace Zolvar
