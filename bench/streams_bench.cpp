#include "measure.h"

#include <dostal/lock_bytes.h>
#include <incpriv/com_ptr.h>

#include <vector>

namespace {

constexpr ULONG kPiece = 4096;
constexpr ULONG kTotal = 16 * 1024 * 1024;

ComPtr<IStream> OurStream()
{
    ComPtr<IStream> stream;
    CreateStreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC, nullptr, stream.Put());
    return stream;
}

ComPtr<IStream> SystemStream()
{
    ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
    return stream;
}

// The time to write the whole in pieces into a new stream, and to read it back the same way.
double WriteAndRead(ComPtr<IStream> (*make)())
{
    return Best([&] {
        const ComPtr<IStream> stream = make();
        std::vector<BYTE> piece(kPiece, 0x5A);
        return Seconds([&] {
            for (ULONG written = 0; written < kTotal; written += kPiece)
                stream->Write(piece.data(), kPiece, nullptr);
            stream->Seek({}, STREAM_SEEK_SET, nullptr);
            for (ULONG read = 0; read < kTotal; read += kPiece)
                stream->Read(piece.data(), kPiece, nullptr);
        });
    });
}

// The time to copy the whole of one stream into another, asked for as the rest of the stream.
double CopyAll(ComPtr<IStream> (*make)())
{
    const ComPtr<IStream> source = make(), destination = make();
    const std::vector<BYTE> contents(kTotal, 0x5A);
    source->Write(contents.data(), kTotal, nullptr);
    return Best([&] {
        return Seconds([&] {
            source->Seek({}, STREAM_SEEK_SET, nullptr);
            destination->Seek({}, STREAM_SEEK_SET, nullptr);
            source->CopyTo(destination, {.QuadPart = ~0ULL}, nullptr, nullptr);
        });
    });
}

} // namespace

int main()
{
    CoInitialize(nullptr);
    Report("Writing and reading 16 MB in 4 KB pieces: CreateStreamOnMemory / CreateStreamOnHGlobal",
           WriteAndRead(OurStream) / WriteAndRead(SystemStream), 1.5);
    Report("Copying all of a 16 MB stream into another: CreateStreamOnMemory / CreateStreamOnHGlobal",
           CopyAll(OurStream) / CopyAll(SystemStream), 1.5);
}
