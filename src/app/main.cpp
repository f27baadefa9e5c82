// brackwell: the Qt program.
#include "shell/app_main.h"

int main(int argc, char** argv) {
    return bw::app::runProgram(argc, argv);
}
