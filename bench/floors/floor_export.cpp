// The floor of "brackwell-cli --home HOME export-scores ROSTER --out FILE.csv --all".
#include "floor_main.h"

int main(int argc, char** argv) {
    using namespace bw::floors;
    if (argc != 4) return usage("floor_export HOME ROSTER FILE.csv");
    return finishFloor(exportFloor(argv[1], argv[2], argv[3]));
}
