#include "engine/scene/Object.h"

#include <atomic>

namespace Engine {

namespace {
// Process-wide so ids stay unique across scenes and are never handed out twice.
std::atomic<InstanceId> g_nextInstanceId{1};
} // namespace

Object::Object() : _instanceId(g_nextInstanceId.fetch_add(1)) {}

Object::Object(const Object&) : enable_shared_from_this(), _instanceId(g_nextInstanceId.fetch_add(1)) {}

} // namespace Engine
