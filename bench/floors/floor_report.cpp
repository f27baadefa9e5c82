// The floor of "brackwell-cli --home HOME report build ROSTER 2|4 --date DATE".
#include "floor_main.h"

#include <string>

int main(int argc, char** argv) {
    using namespace bw::floors;
    if (argc != 5) return usage("floor_report HOME ROSTER 2|4 YYYY-MM-DD");
    auto date = parseIsoDate(argv[4]);
    if (!date) return usage("floor_report HOME ROSTER 2|4 YYYY-MM-DD");
    return finishFloor(reportFloor(argv[1], argv[2], std::stoi(argv[3]), *date));
}
