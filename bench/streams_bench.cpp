#include "measure.h"

#include <dostal/lock_bytes.h>
#include <incpriv/com_ptr.h>

#include <vector>

namespace {

constexpr ULONG kPiece = 4096;
constexpr ULONG kTotal = 16 * 1024 * 1024;

// The time to write the whole in pieces, and to read it back the same way.
double WriteAndRead(IStream* stream)
{
    std::vector<BYTE> piece(kPiece, 0x5A);
    return Seconds([&] {
        for (ULONG written = 0; written < kTotal; written += kPiece)
            stream->Write(piece.data(), kPiece, nullptr);
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
        for (ULONG read = 0; read < kTotal; read += kPiece)
            stream->Read(piece.data(), kPiece, nullptr);
    });
}

double Ours()
{
    return Best([] {
        ComPtr<IStream> stream;
        CreateStreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC, nullptr, stream.Put());
        return WriteAndRead(stream);
    });
}

double Systems()
{
    return Best([] {
        ComPtr<IStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
        return WriteAndRead(stream);
    });
}

} // namespace

int main()
{
    CoInitialize(nullptr);
    Report("Writing and reading 16 MB in 4 KB pieces: CreateStreamOnMemory / CreateStreamOnHGlobal", Ours() / Systems(),
           1.5);
}
