/*
 * Walks the machine's interface addresses and reports no network only when none of them could lead
 * out.
 */
#include "engine/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine::Device::NetworkReachability {

bool IsNotReachable() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> held(list, &::freeifaddrs);
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An entry may come without an address, and its family cannot be read then.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        // One IPv4 or IPv6 address on an interface that is up, running and not loopback settles
        // the answer.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return false;
    }
    return true;
}

} // namespace Engine::Device::NetworkReachability
