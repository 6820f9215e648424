#pragma once

namespace eng {

// Under the leak checker, keeps the GL driver's libraries loaded until the process ends, so that what
// they still hold at exit is seen as held and their frames keep their names for the suppressions in
// tests/lsan-gl-driver.supp. Without this, the driver is unloaded before the check runs and its
// allocations show as leaks from nameless code. Does nothing in builds without the leak checker.
void PinGlDriverForLeakCheck();

}  // namespace eng
