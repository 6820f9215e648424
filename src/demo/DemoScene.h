#pragma once
// A scene anyone can look at to see the engine work: a board on a lawn, bags thrown onto it and
// through its hole, dust and confetti bursts, the camera director cutting to a chase camera and
// blending back, and a few 2D panels over it all.
namespace demo {

// Builds the scene in the running engine; with a renderer installed it also shows its 2D panels.
void BuildDemoScene();

}  // namespace demo
