// Build step: turns charts stored in the text form into the binary form the program embeds.
// usage: themechart <text chart> <binary chart> [<text chart> <binary chart> ...]
#include <cstdio>

#include "chart/io/ChartFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 != 1) {
        std::fprintf(stderr, "usage: themechart <text chart> <binary chart> [<text chart> <binary chart> ...]\n");
        return 2;
    }
    for (int i = 1; i < argc; i += 2) {
        try {
            TFileStream source(argv[i], fmOpenRead | fmShareDenyWrite);
            TMemoryStream binary;
            ChartStreamToBinary(source, binary);
            // Written whole only once the conversion succeeded, so a failed step leaves no output.
            TFileStream destination(argv[i + 1], fmCreate);
            binary.SaveToStream(destination);
        } catch (const Exception& e) {
            std::fprintf(stderr, "themechart: %s: %s\n", argv[i], e.Message().c_str());
            return 1;
        }
    }
    return 0;
}
