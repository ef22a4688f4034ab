#include "measure.h"

#include <brenvik/circular_buffer.h>
#include <incpriv/owner.h>

#include <algorithm>

namespace {

// Not a multiple of the piece, so that pieces also wrap round the end of the ring.
constexpr UINT kCapacity = 1000;
constexpr UINT kPiece = 16;
constexpr int kPairs = 200'000;

// A ratio that misses any target, for a buffer that does not work.
constexpr double kFailed = std::numeric_limits<double>::infinity();

// The least a thread-safe ring does: copies in and out under a critical section.
class PlainRing {
public:
    PlainRing() { InitializeCriticalSection(&section); }
    PlainRing(const PlainRing&) = delete;
    ~PlainRing() { DeleteCriticalSection(&section); }

    bool Append(const BYTE* data, UINT count)
    {
        EnterCriticalSection(&section);
        const bool fits = count <= kCapacity - used;
        for (UINT done = 0; fits && done < count;) {
            const UINT at = (start + used) % kCapacity;
            const UINT piece = std::min(count - done, kCapacity - at);
            std::copy_n(data + done, piece, bytes + at);
            done += piece;
            used += piece;
        }
        LeaveCriticalSection(&section);
        return fits;
    }

    bool Read(BYTE* destination, UINT count)
    {
        EnterCriticalSection(&section);
        const bool there = count <= used;
        for (UINT done = 0; there && done < count;) {
            const UINT piece = std::min(count - done, kCapacity - start);
            std::copy_n(bytes + start, piece, destination + done);
            done += piece;
            used -= piece;
            start = (start + piece) % kCapacity;
        }
        LeaveCriticalSection(&section);
        return there;
    }

private:
    CRITICAL_SECTION section;
    BYTE bytes[kCapacity];
    UINT start = 0;
    UINT used = 0;
};

// An append and a read of one piece through the buffer, against the same through the plain ring.
double PairAgainstPlainRing()
{
    HCIRCBUFFER handle = nullptr;
    if (CircBuffer_Create(kCapacity, kCapacity, 0, &handle, nullptr) != HCStatus_NoError)
        return kFailed;
    const Owner<HCIRCBUFFER, CircBuffer_Destroy> buffer{handle};
    PlainRing plain;
    BYTE in[kPiece] = {1, 2, 3};
    BYTE out[kPiece];
    int failures = 0;
    const double ratio = BestRatio(
        [&] {
            return Seconds([&] {
                for (int i = 0; i < kPairs; ++i) {
                    failures += CircBuffer_Append(buffer, kPiece, in) != HCStatus_NoError;
                    failures += CircBuffer_Read(buffer, kPiece, out, nullptr) != HCStatus_NoError;
                }
            });
        },
        [&] {
            return Seconds([&] {
                for (int i = 0; i < kPairs; ++i) {
                    failures += !plain.Append(in, kPiece);
                    failures += !plain.Read(out, kPiece);
                }
            });
        });
    return failures ? kFailed : ratio;
}

} // namespace

int main()
{
    Report("CircBuffer_Append and CircBuffer_Read of 16 bytes / the same through a plain locked ring",
           PairAgainstPlainRing(), 6);
}
