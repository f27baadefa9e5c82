// A cheap check that bytes read back are the bytes written: FNV-1a, continued
// across pieces by passing the value so far back in.
#pragma once
#include <cstddef>
#include <cstdint>

namespace bw {

inline constexpr uint32_t kChecksumStart = 2166136261u;

inline uint32_t checksum(const char* data, size_t size, uint32_t sum = kChecksumStart) {
    for (size_t i = 0; i < size; ++i) {
        sum ^= static_cast<uint8_t>(data[i]);
        sum *= 16777619u;
    }
    return sum;
}

} // namespace bw
