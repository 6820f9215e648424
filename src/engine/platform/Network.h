#pragma once
// Whether the device can reach the network. This machine has no way to tell, so it is a setting:
// reachable unless told otherwise (tests and the command line switch it off to see offline paths).
namespace eng {

class Network {
public:
    static bool reachable();
    static void SetReachable(bool reachable);
};

}  // namespace eng
