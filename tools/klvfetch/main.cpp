#include <iostream>
#include <string>
#include <vector>

#include "klvfetch/lib/klvfetchcommand.h"

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return kv::klvfetch::RunKlvFetch(args, std::cout, std::cerr);
}
