#pragma once
// Instructions retired by the calling thread, from the kernel's hardware counter. Machines
// without one (many virtual ones) give nothing: a benchmark then leaves the figure out, and its
// goal reads "not measured" (callgrind can count them instead).

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <optional>

namespace Bench {

class ThreadInstructions {
public:
    ThreadInstructions() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof(attr);
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        _fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (_fd >= 0) ioctl(_fd, PERF_EVENT_IOC_ENABLE, 0);
    }
    ~ThreadInstructions() {
        if (_fd >= 0) close(_fd);
    }
    ThreadInstructions(const ThreadInstructions&) = delete;
    ThreadInstructions& operator=(const ThreadInstructions&) = delete;

    // Instructions so far, when the machine counts them.
    std::optional<std::uint64_t> read() const {
        std::uint64_t n = 0;
        if (_fd < 0 || ::read(_fd, &n, sizeof(n)) != static_cast<ssize_t>(sizeof(n))) return std::nullopt;
        return n;
    }

private:
    int _fd = -1;
};

} // namespace Bench
