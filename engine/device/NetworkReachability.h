#pragma once
// Engine::Device::NetworkReachability: what the machine knows of its way to the internet. It is
// not reachable when no network interface but loopback is up with an address; with one up it may
// be, and a refused or reset connection is then the far side's matter, not the network's.

namespace Engine::Device::NetworkReachability {

// True only when the machine has no way out; false also when the interfaces cannot be listed.
bool IsNotReachable();

} // namespace Engine::Device::NetworkReachability
