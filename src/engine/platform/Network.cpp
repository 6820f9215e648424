/*
 * One flag for the whole process, true at first; SetReachable writes it, reachable reads it.
 */
#include "engine/platform/Network.h"

namespace eng {

namespace {
bool& Reachable() {
    static bool reachable = true;
    return reachable;
}
}  // namespace

bool Network::reachable() { return Reachable(); }
void Network::SetReachable(bool reachable) { Reachable() = reachable; }

}  // namespace eng
