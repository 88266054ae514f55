// Writes the EDID that the simulated generator's HDMI/DVI OUT holds at start to the file
// named on the command line: the example EDID the package ships, made by this project.
// usage: example_edid OUT.bin

#include <cstdio>

#include "default_edid.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: example_edid OUT.bin\n", stderr);
        return 2;
    }
    const velmar::sim::EdidBytes edid = velmar::sim::default_edid(velmar::sim::Connector::HdmiOut);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(edid.data(), 1, edid.size(), out) == edid.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
