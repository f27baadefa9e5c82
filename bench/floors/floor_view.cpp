// The floor of "brackwell-cli --home HOME view render ROSTER --format tsv|html --out FILE".
#include "floor_main.h"

#include <string>

int main(int argc, char** argv) {
    using namespace bw::floors;
    const std::string format = argc == 5 ? argv[3] : "";
    if (format != "tsv" && format != "html") return usage("floor_view HOME ROSTER tsv|html FILE");
    return finishFloor(viewFloor(argv[1], argv[2], format == "html", argv[4]));
}
