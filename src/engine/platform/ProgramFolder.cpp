/*
 * Copies the folder SDL reports, frees SDL's string and trims trailing slashes, keeping a lone
 * "/".
 */
#include "engine/platform/ProgramFolder.h"

#include <SDL.h>

namespace eng {

std::string ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return ".";
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace eng
