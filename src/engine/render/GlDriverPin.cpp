#include "engine/render/GlDriverPin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define RINGER_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RINGER_LEAK_CHECK 1
#endif

#if defined(RINGER_LEAK_CHECK) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <array>
#include <string_view>
#endif

namespace eng {

void PinGlDriverForLeakCheck() {
#if defined(RINGER_LEAK_CHECK) && defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The DRI or gallium driver, the compiler it runs for shaders, and the EGL/GLX vendor
            // libraries and dispatch tables that point into them.
            static constexpr std::array<std::string_view, 8> kDriverParts = {
                "_dri.so", "libgallium", "libLLVM", "libEGL", "libGLX", "libGL.so", "libglapi", "libGLdispatch"};
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part : kDriverParts)
                if (name.find(part) != name.npos) {
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace eng
