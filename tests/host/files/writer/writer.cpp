// Writes one file over and over until it is killed, for the tests of what a killed writer leaves.
//
//     picture-writer picture NATIVE_PATH   two pictures in turn, announcing each one that is whole
//                                          (a name ending in ".rows" goes to a format that writes in place)
//     picture-writer scene NATIVE_PATH     a scene
//     picture-writer start                 only starts the host, and ends

#include "tests/host/files/writer/noise.h"
#include "tests/host/files/writer/rowsformat.h"

#include <host/bitmapfiles.h>
#include <host/lifecycle.h>
#include <host/scenefile.h>

#include <cstdio>
#include <string_view>

int main(const int argc, char** argv) {
    HostStandin::startUp();
    if (argc < 3) {
        HostStandin::shutDown();
        return 0;
    }
    const MSTR path = MSTR::FromUTF8(argv[2]);
    const OwnedBitmap pictures[] = {Testing::noise(1), Testing::noise(2)};
    for (unsigned round = 0;; ++round) {
        const bool written = std::string_view(argv[1]) == "scene"
                                 ? (HostStandin::saveScene(path), true)
                                 : HostStandin::saveImage(*pictures[round % 2], BitmapInfo(path));
        std::printf("%s\n", written ? "written" : "failed");
        std::fflush(stdout);
    }
}
