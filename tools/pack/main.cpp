// The pack tool: builds and inspects the setup program's payload data files.
#include <iostream>

#include "tools/pack/pack_tool.h"

int main(int argc, char** argv) {
    return RunPackTool(argc, argv, std::cout, std::cerr);
}
