#include <iostream>
#include <string>
#include <vector>

#include "klvfetch/lib/klvfetchcommand.h"
#include "platform/text/cp932.h"

int main(int argc, char **argv)
{
    if (const std::string problem = kv::text::ConverterProblem(); !problem.empty()) {
        std::cerr << "KlvFetch: " << problem << "\n";
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    return kv::klvfetch::RunKlvFetch(args, std::cout, std::cerr);
}
