// Damaged copies of valid data, for the readers of outside bytes.
#pragma once

#include "debug_output.h"

#include <algorithm>
#include <cstring>
#include <random>

using Bytes = std::vector<BYTE>;

// One to three injuries: a flipped bit, a random byte, an extreme 16- or 32-bit value, a cut, a gap or a repeat.
inline Bytes Mutate(Bytes bytes, std::minstd_rand& random)
{
    constexpr DWORD kExtremes[] = {0, 1, 0x7FFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF0, 0xFFFFFFFF};

    for (int injuries = 1 + random() % 3; injuries && !bytes.empty(); --injuries) {
        const size_t at = random() % bytes.size();
        const size_t rest = bytes.size() - at;
        const auto place = bytes.begin() + at;
        const auto runEnd = place + std::min<size_t>(1 + random() % 8, rest);
        const DWORD extreme = kExtremes[random() % std::size(kExtremes)];
        const Bytes run{place, runEnd};

        switch (random() % 7) {
        case 0: *place ^= 1 << random() % 8; break;
        case 1: *place = static_cast<BYTE>(random()); break;
        case 2: std::memcpy(&*place, &extreme, std::min(sizeof(WORD), rest)); break;
        case 3: std::memcpy(&*place, &extreme, std::min(sizeof(DWORD), rest)); break;
        case 4: bytes.resize(at); break;
        case 5: bytes.erase(place, runEnd); break;
        case 6: bytes.insert(place, run.begin(), run.end()); break;
        }
    }
    return bytes;
}

// Hands `read` the same series of mutations on every run. A failed check names the mutation's number.
template <class Read>
void ForEachMutation(const Bytes& valid, Read&& read, int count = 10'000)
{
    std::minstd_rand random;
    for (int mutation = 0; mutation < count; ++mutation) {
        CAPTURE(mutation);
        read(Mutate(valid, random));
    }
}
