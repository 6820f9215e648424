#include "engine/core/Object.h"

namespace eng {

namespace {
uint64_t g_nextInstanceId = 1;  // main thread only, like everything in the scene
}

Object::Object() : m_instanceId(g_nextInstanceId++), m_life(std::make_shared<char>(0)) {}

Object::~Object() = default;

}  // namespace eng
